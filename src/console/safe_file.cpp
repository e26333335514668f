#include "console/safe_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "console/errors.h"

namespace con {

namespace {
long failAfter = -1;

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
}  // namespace

namespace testing {
void FailWritesAfter(long bytes) { failAfter = bytes; }
}  // namespace testing

void ReplaceFileSafely(const std::string& path, const std::string& bytes) {
  std::string temp = path + ".new";
  // A temporary name left by an interrupted write goes first; the new one is
  // created afresh and never through a link, so a link placed under that name
  // cannot turn the write onto a file elsewhere.
  unlink(temp.c_str());
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) throw RuntimeError(ErrorNumber(errno));
  auto fail = [&](int number) {
    close(fd);
    unlink(temp.c_str());
    throw RuntimeError(number);
  };
  size_t done = 0;
  while (done < bytes.size()) {
    size_t chunk = bytes.size() - done;
    if (failAfter >= 0) {
      if (done >= static_cast<size_t>(failAfter)) fail(err::DiskFull);
      chunk = std::min(chunk, static_cast<size_t>(failAfter) - done);
    }
    ssize_t n = write(fd, bytes.data() + done, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(ErrorNumber(errno));
    }
    done += static_cast<size_t>(n);
  }
  if (fsync(fd) != 0) fail(ErrorNumber(errno));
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
}

}  // namespace con
