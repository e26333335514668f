#pragma once
// The safe replacement of a whole file, for the save file and the data the
// build lays out. Errors are the platform's numbers.
#include <functional>
#include <string>

namespace con {

// Replace `path` by `bytes` so that a failure at any point leaves the old file
// whole: the bytes go to a temporary file in the same folder, are flushed to
// the disk, and only then is the temporary file renamed over `path`.
// `check`, when given, gets the bytes read back from the temporary file
// before the rename; when it says no, the old file stays, the temporary one
// is removed and the result is false.
// Errors: 67 disk full, 73 write-protected or not permitted, 75 other (a
// folder in the way, a file-size limit); the temporary file is removed on an
// error, and what killed writes of `path` left under fresh temporary names
// goes at the next write.
bool ReplaceFileSafely(const std::string& path, const std::string& bytes,
                       const std::function<bool(const std::string&)>& check = {});

}  // namespace con
