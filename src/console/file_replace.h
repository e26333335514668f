#pragma once
// Putting a freshly written file in place of an old one in one step, so that
// a failed write never leaves a half-written file under the old name.
#include <string_view>

namespace con {

// Flushes file `from` to the disk and renames it to `to`, replacing any file
// of that name. Errors are runtime errors with the platform's numbers (63 when
// `from` is missing, 67 disk full, 73 write-protected, 60/72 disk not ready,
// 75 otherwise).
void FileReplace(std::string_view from, std::string_view to);

}  // namespace con
