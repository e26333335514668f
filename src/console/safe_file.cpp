#include "console/safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>

#include "console/safe_file_internal.h"
#include "runtime/errors.h"

namespace con {

detail::WriteFailure detail::writeFailure;

namespace {

int ErrorNumber(int e) {
  switch (e) {
    case ENOSPC:
    case EDQUOT:
      return err::DiskFull;
    case EROFS:
    case EACCES:
    case EPERM:
      return err::WriteProtected;
    default:
      return err::PathAccess;
  }
}

std::string FolderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kTailLength = 8;

// Whether `name` is one of the fresh temporary names of `base`: the base,
// ".new." and a tail of our letters.
bool FreshTemporaryName(const std::string& name, const std::string& base) {
  const std::string prefix = base + ".new.";
  if (name.size() != prefix.size() + kTailLength || name.compare(0, prefix.size(), prefix) != 0) return false;
  for (size_t i = prefix.size(); i < name.size(); ++i)
    if (std::string_view(kLetters).find(name[i]) == std::string_view::npos) return false;
  return true;
}

// A write killed midway leaves its fresh temporary file behind: the next
// write of the same file removes such leftovers. Only regular files are
// ours to remove; a link or a folder under such a name stays, and nothing is
// ever removed through a link.
void RemoveLeftovers(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  DIR* dir = opendir(FolderOf(path).c_str());
  if (!dir) return;
  const int fd = dirfd(dir);
  while (const dirent* entry = readdir(dir)) {
    if (!FreshTemporaryName(entry->d_name, base)) continue;
    struct stat st;
    if (fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
      unlinkat(fd, entry->d_name, 0);
  }
  closedir(dir);
}

// Creates a temporary file for `path` in its folder, exclusively and never
// through a link, and returns its descriptor (the name in `temp`), or -1 with
// errno set. The usual name is `path` + ".new"; a file of that name left by
// an interrupted write goes first. When something else holds that name (a
// folder, say), fresh names with a random tail are tried instead, so no
// leftover name can block the write.
int CreateTemporary(const std::string& path, std::string& temp) {
  constexpr int kFlags = O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  RemoveLeftovers(path);
  temp = path + ".new";
  struct stat st;
  if (lstat(temp.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) unlink(temp.c_str());
  int fd = open(temp.c_str(), kFlags, 0644);
  if (fd >= 0 || errno != EEXIST) return fd;
  std::random_device device;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = path + ".new.";
    for (size_t i = 0; i < kTailLength; ++i) name += kLetters[device() % (sizeof kLetters - 1)];
    fd = open(name.c_str(), kFlags, 0644);
    if (fd >= 0) {
      temp = name;
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}
}  // namespace

bool ReplaceFileSafely(const std::string& path, const std::string& bytes,
                       const std::function<bool(const std::string&)>& check) {
  std::string temp;
  int fd = CreateTemporary(path, temp);
  if (fd < 0) throw RuntimeError(ErrorNumber(errno));
  auto fail = [&](int number) {
    close(fd);
    unlink(temp.c_str());
    throw RuntimeError(number);
  };
  size_t done = 0;
  while (done < bytes.size()) {
    size_t chunk = bytes.size() - done;
    if (detail::WriteFailure& f = detail::writeFailure; f.after >= 0 && f.times != 0) {
      if (done >= static_cast<size_t>(f.after)) {
        if (f.times > 0) --f.times;
        fail(f.error);
      }
      chunk = std::min(chunk, static_cast<size_t>(f.after) - done);
    }
    ssize_t n = write(fd, bytes.data() + done, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(ErrorNumber(errno));
    }
    done += static_cast<size_t>(n);
  }
  if (fsync(fd) != 0) fail(ErrorNumber(errno));
  if (check) {
    std::string back(bytes.size() + 1, '\0');
    size_t got = 0;
    while (got < back.size()) {
      ssize_t n = pread(fd, back.data() + got, back.size() - got, static_cast<off_t>(got));
      if (n < 0) {
        if (errno == EINTR) continue;
        fail(ErrorNumber(errno));
      }
      if (n == 0) break;
      got += static_cast<size_t>(n);
    }
    back.resize(got);
    bool passed = false;
    try {
      passed = check(back);
    } catch (...) {
      // A check that fails in itself leaves no temporary file behind either.
      close(fd);
      unlink(temp.c_str());
      throw;
    }
    if (!passed) {
      close(fd);
      unlink(temp.c_str());
      return false;
    }
  }
  if (close(fd) != 0) {
    unlink(temp.c_str());
    throw RuntimeError(ErrorNumber(errno));
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    int e = errno;
    unlink(temp.c_str());
    throw RuntimeError(ErrorNumber(e));
  }
  // Make the rename itself durable.
  int dir = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

}  // namespace con
