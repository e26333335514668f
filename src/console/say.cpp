/*
 * Sends one line to the standard error.
 */
#include "console/say.h"

#include <cstdio>

namespace con::detail {

// The precision bounds the read, as a view need not end in a null.
void Say(std::string_view line) { std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data()); }

}  // namespace con::detail
