/*
 * Placeholder front ends that print a notice and return exit code 1.
 */
#include <cstdio>

#include "console/frontend.h"

namespace con {
int RunWindow(int, char**, const std::function<int()>&) { std::puts("vorlanis: window front end not built yet"); return 1; }
// `gameMain` is left unnamed and never called.
int RunHeadless(int, char**, const std::function<int()>&) { std::puts("vorlanis: headless front end not built yet"); return 1; }
}  // namespace con
