#pragma once
// Failures a person can read. The game keeps its text as CP932 bytes, which
// GoogleTest prints escaped ("\x82\xCD\x82\xB8...") and a message streams
// raw, unreadable on a UTF-8 terminal. The test program passes every failure
// through ReadableFailure before it is printed (common/test_main.cpp), so no
// test has to decode its own text:
//   - CP932 streamed raw into a message or a trace is decoded in place;
//   - a string printed escaped that holds CP932 is followed by an "As text:"
//     line with the string decoded (a string of several lines as lines of
//     their own), and a diff of such strings by the diff decoded;
//   - a failure after drawpin::StateFor names the draws the generator was
//     set for (common/draw_pins.h).
// Figures print exactly (common/exact_figures.h), and a screen compared with
// GridIs names its first differing cell (common/grid_text.h).
#include <string>
#include <string_view>

namespace testing_support {

// The message with its game text decoded, as described above.
std::string ReadableFailure(std::string_view message);

// Puts the failure printer in place of GoogleTest's own, with the above.
void InstallReadableFailures();

}  // namespace testing_support
