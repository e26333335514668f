#pragma once
// The game's own lines on the standard error. Internal to console/.
#include <string_view>

namespace con::detail {

void Say(std::string_view line);

}  // namespace con::detail
