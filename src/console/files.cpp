#include "console/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "console/backend.h"
#include "runtime/cp932.h"
#include "runtime/errors.h"
#include "runtime/numform.h"
#include "runtime/val.h"

namespace con {

namespace {

constexpr char kEndMark = 0x1A;

// The platform's number for a failed system call.
int ErrorFor(int e, bool writing) {
  switch (e) {
    case ENOENT: case ENOTDIR: case ENAMETOOLONG: case ELOOP:
      return err::FileNotFound;
    case EEXIST:
      return err::FileExists;
    case ENOSPC: case EDQUOT:
      return err::DiskFull;
    case EROFS:
      return err::WriteProtected;
    case EACCES: case EPERM: case ETXTBSY:
      return writing ? err::WriteProtected : err::PathAccess;
    case ENOMEDIUM: case ENXIO: case ENODEV: case EBUSY:
      return err::DiskNotReady2;
    case EIO:
      return err::DiskNotReady;
    case ENOMEM:
      return err::OutOfMemory;
    default:
      return err::PathAccess;
  }
}

[[noreturn]] void Fail(bool writing) { throw RuntimeError(ErrorFor(errno, writing)); }

// File number 1.
struct OpenFile {
  int fd = -1;
  FileMode mode = FileMode::Input;
  // Input: bytes read ahead, the unread ones from `pos`.
  std::vector<char> buf;
  size_t pos = 0;
  bool atEof = false;
  // Append: the lines written, kept until the close puts them on the disk
  // after the file's old length, over its end mark when it ends in one.
  std::string appended;
  off_t oldLength = 0;
  bool overMark = false;
};
OpenFile gFile;

void Release() {
  if (gFile.fd >= 0) ::close(gFile.fd);
  gFile = OpenFile{};
}

// The byte `ahead` places after the read position, or -1 past the end.
int Peek(size_t ahead) {
  while (gFile.buf.size() - gFile.pos <= ahead && !gFile.atEof) {
    if (gFile.pos > 0) {
      gFile.buf.erase(gFile.buf.begin(), gFile.buf.begin() + gFile.pos);
      gFile.pos = 0;
    }
    char chunk[65536];
    ssize_t n = ::read(gFile.fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(false);
    }
    if (n == 0) gFile.atEof = true;
    gFile.buf.insert(gFile.buf.end(), chunk, chunk + n);
  }
  if (gFile.buf.size() - gFile.pos <= ahead) return -1;
  return static_cast<unsigned char>(gFile.buf[gFile.pos + ahead]);
}

void Take() { ++gFile.pos; }
bool AtEnd() { return Peek(0) < 0; }
bool AtEndMark() { return Peek(0) == kEndMark && Peek(1) < 0; }

OpenFile& Reading() {
  if (gFile.fd < 0 || gFile.mode != FileMode::Input) throw RuntimeError(err::BadFileNumber);
  return gFile;
}

void WriteAll(std::string_view data) {
  if (gFile.fd < 0 || gFile.mode == FileMode::Input) throw RuntimeError(err::BadFileNumber);
  if (gFile.mode == FileMode::Append) {
    gFile.appended += data;
    return;
  }
  while (!data.empty()) {
    ssize_t n = ::write(gFile.fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(true);
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
}

// `data` written at `at`; 0, or the number of the write that failed.
int WriteAt(int fd, std::string_view data, off_t at) {
  while (!data.empty()) {
    const ssize_t n = ::pwrite(fd, data.data(), data.size(), at);
    if (n < 0) {
      if (errno == EINTR) continue;
      return ErrorFor(errno, true);
    }
    data.remove_prefix(static_cast<size_t>(n));
    at += n;
  }
  return 0;
}

// An append goes on the disk whole or not at all. The bytes after the old
// end go first and the end mark they replace last, so a write that a full
// disk or a size limit cuts short only ever added to the file, and cutting
// it back to its old length leaves it as it was, mark and all: a retry then
// writes each line once. A file that cannot be cut back is not as it was,
// and its error says nothing of the kind (a disk that is not ready).
int WriteAppended() {
  std::string bytes = std::move(gFile.appended);
  bytes += kEndMark;
  const std::string_view all = bytes;
  const off_t end = gFile.oldLength;
  int failure = gFile.overMark ? WriteAt(gFile.fd, all.substr(1), end) : WriteAt(gFile.fd, all, end);
  if (failure == 0 && gFile.overMark) failure = WriteAt(gFile.fd, all.substr(0, 1), end - 1);
  if (failure == 0) return 0;
  int cut;
  do cut = ::ftruncate(gFile.fd, end);
  while (cut != 0 && errno == EINTR);
  return cut == 0 ? failure : err::DiskNotReady;
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// A directory entry whose name equals `name` but for the case of its
// letters; empty when there is none.
std::string FindIgnoringCase(const std::string& folder, const std::string& name) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return {};
  std::string found;
  while (dirent* e = ::readdir(dir)) {
    if (::strcasecmp(e->d_name, name.c_str()) == 0) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

// The path with each part that is missing as written replaced by an entry
// that differs only in case; parts after the first one not found stay as
// they are.
std::string Resolve(const std::string& path) {
  if (path.empty() || Exists(path)) return path;
  std::string out = path[0] == '/' ? "/" : "";
  size_t i = 0;
  bool lost = false;
  while (i <= path.size()) {
    size_t slash = path.find('/', i);
    if (slash == std::string::npos) slash = path.size();
    std::string part = path.substr(i, slash - i);
    i = slash + 1;
    if (part.empty()) continue;
    if (!lost && !Exists(out + part)) {
      std::string other = FindIgnoringCase(out, part);
      if (other.empty()) lost = true;
      else part = other;
    }
    out += part;
    if (slash < path.size()) out += '/';
  }
  return out;
}

// One UTF-8 character's length from its first byte.
size_t CharLength(unsigned char c) {
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// "*" any run, "?" one character; letters in either case.
bool WildMatch(std::string_view pat, std::string_view name) {
  size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pat.size() && pat[p] == '*') {
      starP = ++p;
      starN = n;
    } else if (p < pat.size() && pat[p] == '?') {
      ++p;
      n += CharLength(name[n]);
    } else if (p < pat.size() && Lower(pat[p]) == Lower(name[n])) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      p = starP;
      n = starN += CharLength(name[starN]);
    } else {
      return false;
    }
  }
  while (p < pat.size() && pat[p] == '*') ++p;
  return p == pat.size();
}

}  // namespace

std::string HostPath(std::string_view name) {
  std::string s = ToUtf8(name);
  if (s.size() >= 2 && s[1] == ':' && ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'))) s.erase(0, 2);
  size_t lead = 0;
  while (lead < s.size() && s[lead] == '\\') ++lead;
  s.erase(0, lead);
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

std::string FoundPath(std::string_view name) { return Resolve(HostPath(name)); }

void FileOpen(std::string_view name, FileMode mode) {
  if (gFile.fd >= 0) throw RuntimeError(err::FileAlreadyOpen);
  std::string path = FoundPath(name);
  OpenFile f;
  f.mode = mode;
  switch (mode) {
    case FileMode::Input:
      f.fd = detail::OpenFd(path, O_RDONLY, false);
      break;
    case FileMode::Output:
      f.fd = detail::OpenFd(path, O_WRONLY | O_CREAT | O_TRUNC, true);
      break;
    case FileMode::Append: {
      f.fd = detail::OpenFd(path, O_RDWR | O_CREAT, true);
      const off_t size = ::lseek(f.fd, 0, SEEK_END);
      if (size < 0) {
        const int e = errno;
        ::close(f.fd);
        throw RuntimeError(ErrorFor(e, true));
      }
      char last = 0;
      f.oldLength = size;
      f.overMark = size > 0 && ::pread(f.fd, &last, 1, size - 1) == 1 && last == kEndMark;
      break;
    }
  }
  gFile = std::move(f);
}

void FileClose() {
  if (gFile.fd < 0) return;
  int failure = 0;
  if (gFile.mode == FileMode::Append) {
    failure = WriteAppended();
  } else if (gFile.mode == FileMode::Output) {
    try {
      WriteAll(std::string_view(&kEndMark, 1));
    } catch (const RuntimeError& e) {
      failure = e.number;
    }
  }
  if (::close(gFile.fd) != 0 && failure == 0 && errno != EINTR) failure = ErrorFor(errno, gFile.mode != FileMode::Input);
  gFile = OpenFile{};
  if (failure != 0) throw RuntimeError(failure);
}

void FileCloseAll() noexcept {
  try {
    FileClose();
  } catch (...) {
    Release();
  }
}

bool FileIsOpen() { return gFile.fd >= 0; }

void FileWriteLine(std::string_view text) {
  std::string line(text);
  line += "\r\n";
  WriteAll(line);
}

void FileWriteSingle(float v) { FileWriteLine(NumSingle(v)); }
void FileWriteDouble(double v) { FileWriteLine(NumDouble(v)); }

double FileReadNumber() {
  Reading();
  for (int c = Peek(0); c == ' ' || c == '\t' || c == '\r' || c == '\n'; c = Peek(0)) Take();
  if (AtEnd() || AtEndMark()) throw RuntimeError(err::InputPastEnd);

  std::string field;
  int c = Peek(0);
  while (c >= 0 && c != ',' && c != ':' && c != '\r' && c != '\n' && c != ' ' && c != '\t' && !AtEndMark()) {
    field += static_cast<char>(c);
    Take();
    c = Peek(0);
  }
  // The delimiter belongs to the field: blanks after the number, then one
  // comma, colon or line end.
  while (c == ' ' || c == '\t') {
    Take();
    c = Peek(0);
  }
  if (c == ',' || c == ':' || c == '\n') {
    Take();
  } else if (c == '\r') {
    Take();
    if (Peek(0) == '\n') Take();
  }
  return Val(field);
}

std::string FileReadLine() {
  Reading();
  if (AtEnd()) throw RuntimeError(err::InputPastEnd);
  std::string line;
  for (;;) {
    int c = Peek(0);
    if (c < 0) break;
    if (c == kEndMark && Peek(1) < 0) {
      Take();
      break;
    }
    Take();
    if (c == '\r') {
      if (Peek(0) == '\n') Take();
      break;
    }
    if (c == '\n') break;
    line += static_cast<char>(c);
  }
  return line;
}

void FileKill(std::string_view name) {
  std::string path = FoundPath(name);
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) throw RuntimeError(err::PathAccess);
  if (::unlink(path.c_str()) != 0) Fail(true);
}

bool FileExists(std::string_view name) {
  if (name.size() > kLongestSearchName) throw RuntimeError(err::IllegalCall);
  std::string path = HostPath(name);
  size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string pattern = slash == std::string::npos ? path : path.substr(slash + 1);
  if (pattern.empty() || folder.find_first_of("*?") != std::string::npos) return false;
  folder = Resolve(folder);
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return false;
  bool found = false;
  while (dirent* e = ::readdir(dir)) {
    std::string_view entry = e->d_name;
    if (entry == "." || entry == "..") continue;
    if (WildMatch(pattern, entry)) {
      found = true;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

int detail::OpenFd(const std::string& path, int flags, bool writing) {
  int fd;
  do fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) Fail(writing);
  // Only plain files: a folder, a device or a pipe would hang or make no
  // sense as a file of the game.
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw RuntimeError(err::PathAccess);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

std::FILE* detail::OpenToRead(const std::string& path) {
  const int fd = OpenFd(path, O_RDONLY, false);
  std::FILE* f = ::fdopen(fd, "rb");
  if (!f) {
    ::close(fd);
    throw RuntimeError(err::OutOfMemory);
  }
  return f;
}

void detail::IgnoreFileSizeSignal() {
  // Past a file-size limit a write then fails with an error, which the game
  // reports like any failed write, instead of the signal ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace con
