#pragma once
// Sequential text files: always file number 1, one open file at a time.
//
// Names are CP932 and relative to the current folder. "\" separates folders;
// a drive ("E:") and the root "\" have no meaning here, so a name is taken
// from the game folder, whatever drive it names ("E:\RPGBGM\M-CITY.MID" is
// RPGBGM/M-CITY.MID). A name that is not found as written is looked for
// again with the case of its letters ignored.
//
// Every line ends with CR LF. Closing a file opened for output or appending
// writes one Ctrl+Z (0x1A) after the last line; appending to a file that ends
// in one writes over it. The lines appended reach the file at the close, all
// of them or, when the close fails, none: the file keeps its old length and
// bytes (error 60 when it could not be put back so). Errors are runtime
// errors with the platform's numbers: 63 not found, 67 disk full, 73
// write-protected, 60/72 disk not ready, 75 not a file, past a file-size
// limit or any other failure, 54 reading past the end, 55 a file is already
// open, 52 no file open for that use.
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "runtime/numeric.h"

namespace con {

enum class FileMode { Input, Output, Append };

// Input: the file must exist. Output: created or emptied. Append: created
// when missing.
void FileOpen(std::string_view name, FileMode mode);
// Close file 1 (nothing happens when none is open). The file is closed even
// when writing its end mark fails; the error is raised afterwards.
void FileClose();
// Close file 1 for an error handler: never raises.
void FileCloseAll() noexcept;
// Whether file 1 is open. The game never asks; the platform keeps the call,
// as it keeps the number writers below and FileKill.
bool FileIsOpen();

// One line: the text unchanged, or a number in its printed form (" 123 ").
void FileWriteLine(std::string_view text);
void FileWriteSingle(float v);
void FileWriteDouble(double v);

// A number field: leading blanks and line ends skipped; the field ends at a
// comma, a colon, a line end, a blank after the number or the end of the
// file, and the delimiter is taken with it. Its text is converted like Val.
// Error 54 when no field is left.
double FileReadNumber();
// A whole line, up to CR (the LF after it dropped; a lone LF also ends a
// line). A Ctrl+Z that is the file's last byte ends the line and is taken,
// so the end mark alone reads as one empty line. Error 54 at the very end.
std::string FileReadLine();

// Delete a file: 63 when it does not exist.
void FileKill(std::string_view name);
// The directory search: true when an entry of any kind matches the name,
// whose last part may hold "*" and "?". A folder that does not exist, or one
// with "*" or "?" in it, finds nothing. Error 5 for a name over
// kLongestSearchName bytes.
inline constexpr size_t kLongestSearchName = 260;
bool FileExists(std::string_view name);

// The name as the host's file system sees it (UTF-8, "/" between folders).
std::string HostPath(std::string_view name);
// The path of the game's file of that name as it lies on the disk: the host
// path with each folder or file that is not there as written replaced by the
// entry that differs from it only in the case of its letters. Every opener of
// a game file, the text files' and the music's, finds it through this.
std::string FoundPath(std::string_view name);

namespace detail {
// The one way the platform opens a file of the game, whatever it is for (the
// text files, the music, the pictures): `path` (host form) with the open(2)
// `flags`, never waiting on the way (a FIFO, a device), and only a regular
// file. Errors as above, `writing` choosing between 73 and 75 for a refusal:
// 63 for a file that is missing or a link that leads nowhere or round in a
// loop; 75 for anything else in its place (a folder, a device, a FIFO opened
// to read or to append), but 72 where the system finds no device behind the
// name (a FIFO opened to write that nothing reads, a socket). The descriptor
// is close-on-exec and blocks again once open (a regular file never waits).
// The one opener of the console's files and of the sound engine's (a piece,
// the sound font).
int OpenFd(const std::string& path, int flags, bool writing);
// The same, opened to read as a stream the caller closes.
std::FILE* OpenToRead(const std::string& path);
}  // namespace detail

}  // namespace con
