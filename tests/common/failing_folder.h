#pragma once
// A game folder that fails as a player's can: a disk that is full (a small
// tmpfs filled up), a read-only disk (a tmpfs mounted again read-only), a
// folder in a file's place, a file-size limit (setrlimit). The two disks need
// a mount. Where the test may not mount (a container without the right),
// Real() is false and the disk's error is played through the writers'
// failure hook instead, which only the whole-file writes meet; the test says
// so on stderr.
#include <sys/mount.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "console/errors.h"
#include "console/safe_file.h"

namespace testing_support {

enum class Fault { FullDisk, ReadOnlyDisk, FolderInPlace, SizeLimit };

inline const char* FaultName(Fault f) {
  switch (f) {
    case Fault::FullDisk: return "full disk";
    case Fault::ReadOnlyDisk: return "read-only disk";
    case Fault::FolderInPlace: return "folder in its place";
    case Fault::SizeLimit: return "size limit";
  }
  return "";
}

// Whether the player can mend the fault by waiting (the disk messages and
// their offer) rather than being told the file cannot be written at all.
inline bool IsDiskTrouble(Fault f) { return f == Fault::FullDisk || f == Fault::ReadOnlyDisk; }

class FailingFolder {
 public:
  // Makes `dir`, empty, with a tmpfs of its own for the disks.
  FailingFolder(const std::filesystem::path& dir, Fault fault) : dir_(dir), fault_(fault) {
    std::filesystem::create_directories(dir_);
    if (!IsDiskTrouble(fault_)) return;
    if (::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=1m,mode=0755") == 0) {
      mounted_ = true;
    } else {
      std::cerr << "no mount possible here (" << std::strerror(errno) << "): the " << FaultName(fault_)
                << " is played by the write-failure hook\n";
    }
  }
  ~FailingFolder() {
    Heal();
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
  }
  FailingFolder(const FailingFolder&) = delete;
  FailingFolder& operator=(const FailingFolder&) = delete;

  bool Real() const { return mounted_ || !IsDiskTrouble(fault_); }

  // The fault, once the folder holds what the test put there; `file` is the
  // name that a folder takes the place of.
  void Break(const std::string& file) {
    broken_ = true;
    switch (fault_) {
      case Fault::FullDisk:
        if (mounted_) {
          Fill();
        } else {
          con::testing::FailWritesAfter(0, con::err::DiskFull);
        }
        break;
      case Fault::ReadOnlyDisk:
        if (mounted_) {
          Remount(MS_RDONLY);
        } else {
          con::testing::FailWritesAfter(0, con::err::WriteProtected);
        }
        break;
      case Fault::FolderInPlace:
        std::filesystem::remove(dir_ / file);
        std::filesystem::create_directory(dir_ / file);
        break;
      case Fault::SizeLimit: {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = 200;  // well below any of the game's files
        setrlimit(RLIMIT_FSIZE, &limit);
        break;
      }
    }
  }

  // The fault taken away again, so that the test can read the folder back.
  void Heal() {
    if (!broken_) return;
    broken_ = false;
    con::testing::FailWritesAfter(-1);
    if (fault_ == Fault::SizeLimit) setrlimit(RLIMIT_FSIZE, &saved_);
    if (fault_ == Fault::ReadOnlyDisk && mounted_) Remount(0);
    if (fault_ == Fault::FullDisk && mounted_) std::filesystem::remove(dir_ / kFiller);
  }

 private:
  static constexpr const char* kFiller = "FILLER";

  // Every block of the tmpfs taken.
  void Fill() {
    const int fd = ::open((dir_ / kFiller).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    static const char block[4096] = {};
    while (::write(fd, block, sizeof block) > 0) {
    }
    ::close(fd);
  }
  void Remount(unsigned long flags) {
    ::mount("tmpfs", dir_.c_str(), "tmpfs", MS_REMOUNT | flags, "size=1m,mode=0755");
  }

  std::filesystem::path dir_;
  Fault fault_;
  bool mounted_ = false;
  bool broken_ = false;
  rlimit saved_{};
};

}  // namespace testing_support
