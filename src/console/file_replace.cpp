/*
 * Flushes the source file, then renames it over the target; a failed open or flush throws before
 * the target is touched.
 */
#include "console/file_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "console/errors.h"
#include "console/files.h"

namespace con {

namespace {

// EFBIG counts as a full disk here, while files.cpp lets it fall through to PathAccess.
int ErrorFor(int e) {
  switch (e) {
    case ENOENT: case ENOTDIR: case ENAMETOOLONG: case ELOOP:
      return err::FileNotFound;
    case ENOSPC: case EDQUOT: case EFBIG:
      return err::DiskFull;
    case EROFS: case EACCES: case EPERM: case ETXTBSY:
      return err::WriteProtected;
    case ENOMEDIUM: case ENXIO: case ENODEV: case EBUSY:
      return err::DiskNotReady2;
    case EIO:
      return err::DiskNotReady;
    default:
      return err::PathAccess;
  }
}

}  // namespace

void FileReplace(std::string_view from, std::string_view to) {
  // HostPath only converts the name; there is no search for an entry in another letter case, as
  // FoundPath makes.
  const std::string source = HostPath(from);
  const std::string target = HostPath(to);
  int fd;
  do fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) throw RuntimeError(ErrorFor(errno));
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;  // EINVAL: a file system without sync
  // Saved before the close, which may overwrite errno; used only when the flush failed.
  const int syncError = errno;
  ::close(fd);
  if (!synced) throw RuntimeError(ErrorFor(syncError));
  // A rename that fails leaves the old target in place.
  if (std::rename(source.c_str(), target.c_str()) != 0) throw RuntimeError(ErrorFor(errno));
}

}  // namespace con
