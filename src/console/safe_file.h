#pragma once
// Whole-file reading and the safe replacement of a file, for the save file and
// the data the build lays out. Errors are the platform's numbers.
#include <string>
#include <vector>

namespace con {

// The lines of a text file: each ends at CR LF (or a lone LF, dropped); a
// Ctrl+Z byte ends the file. Error 53 when the file is missing, 75 when it
// cannot be read.
std::vector<std::string> ReadTextLines(const std::string& path);

// Replace `path` by `bytes` so that a failure at any point leaves the old file
// whole: the bytes go to a temporary file in the same folder, are flushed to
// the disk, and only then is the temporary file renamed over `path`.
// Errors: 67 disk full, 73 write-protected or not permitted, 75 other; the
// temporary file is removed on an error.
void ReplaceFileSafely(const std::string& path, const std::string& bytes);

namespace testing {
// Make the next writes of ReplaceFileSafely fail (error 67) once this many
// bytes have been written; a negative value switches the failure off.
void FailWritesAfter(long bytes);
}  // namespace testing

}  // namespace con
