#pragma once
// A game folder that fails as a player's can. The faults:
//
//   FullDisk, ReadOnlyDisk   real disks: a small tmpfs mounted on the folder,
//                            filled up, or mounted again read-only. Making
//                            one needs the right to mount (root, outside a
//                            container or in one let to). A test of them
//                            starts with SKIP_UNLESS_REAL_DISKS(), which
//                            skips it with the reason where no tmpfs can be
//                            mounted; a FailingFolder of them fails its test
//                            there, so that no case passes on a stand-in.
//   FullDiskByHook,          the same two errors played through the writers'
//   ReadOnlyDiskByHook       failure hook, which only the whole-file writes
//                            meet: stand-ins that run everywhere.
//   FolderInPlace            a folder where the file should be.
//   SizeLimit                a file-size limit (setrlimit) below any of the
//                            game's files.
//
//   TEST(Saves, OnARealFullDisk) {
//     SKIP_UNLESS_REAL_DISKS();
//     testing_support::FailingFolder folder(dir, testing_support::Fault::FullDisk);
//     ...                          // what the folder holds beforehand
//     folder.Break("VOR95-U.DAT");  // the fault, from here on
//     ...                          // the game's write
//     folder.Heal();               // the folder readable again
//   }
//
// A table of faults keeps the real disks' rows in a test of their own, so
// that the other rows run where they are skipped.
#include <sys/mount.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "runtime/errors.h"
#include "console/console_testing.h"

namespace testing_support {

enum class Fault { FullDisk, ReadOnlyDisk, FullDiskByHook, ReadOnlyDiskByHook, FolderInPlace, SizeLimit };

inline const char* FaultName(Fault f) {
  switch (f) {
    case Fault::FullDisk: return "full disk";
    case Fault::ReadOnlyDisk: return "read-only disk";
    case Fault::FullDiskByHook: return "full disk, played by the write hook";
    case Fault::ReadOnlyDiskByHook: return "read-only disk, played by the write hook";
    case Fault::FolderInPlace: return "folder in its place";
    case Fault::SizeLimit: return "size limit";
  }
  return "";
}

// Whether the player can mend the fault by waiting (the disk messages and
// their offer) rather than being told the file cannot be written at all.
inline bool IsDiskTrouble(Fault f) { return f != Fault::FolderInPlace && f != Fault::SizeLimit; }

// Whether the fault is a real disk, which needs a mount.
inline bool IsRealDisk(Fault f) { return f == Fault::FullDisk || f == Fault::ReadOnlyDisk; }

namespace detail {
inline constexpr const char* kTmpfsOptions = "size=1m,mode=0755";
inline std::string MountFailure(const char* what) {
  return std::string("no real full or read-only disk can be made here: ") + what + " failed (" +
         std::strerror(errno) + ")";
}
// Mounts a tmpfs on an empty folder of its own, mounts it again read-only
// and takes it away: "" when all of that works, else what failed.
inline std::string ProbeRealDisks() {
  std::error_code error;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path(error) / ("vorlanis-mount-probe-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir, error);
  if (error) return "no real full or read-only disk can be made here: no folder to mount on (" + error.message() + ")";
  std::string why;
  if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, kTmpfsOptions) != 0) {
    why = MountFailure("mounting a tmpfs");
  } else {
    if (::mount("tmpfs", dir.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, kTmpfsOptions) != 0)
      why = MountFailure("mounting a tmpfs again read-only");
    ::umount2(dir.c_str(), MNT_DETACH);
  }
  std::filesystem::remove(dir, error);
  return why;
}
}  // namespace detail

// Why no real disk can be made here; "" where one can. Asked of the system
// once.
inline const std::string& WhyNoRealDisks() {
  static const std::string why = detail::ProbeRealDisks();
  return why;
}

// The first line of a test of the real disks.
#define SKIP_UNLESS_REAL_DISKS()                                                                        \
  if (const std::string& why_no_real_disks = ::testing_support::WhyNoRealDisks(); !why_no_real_disks.empty()) \
  GTEST_SKIP() << why_no_real_disks

class FailingFolder {
 public:
  // Makes `dir`, empty, with a tmpfs of its own for a real disk.
  FailingFolder(const std::filesystem::path& dir, Fault fault) : dir_(dir), fault_(fault) {
    std::filesystem::create_directories(dir_);
    if (!IsRealDisk(fault_)) return;
    if (!WhyNoRealDisks().empty()) {
      ADD_FAILURE() << "a " << FaultName(fault_) << " in a test that does not start with SKIP_UNLESS_REAL_DISKS(): "
                    << WhyNoRealDisks();
    } else if (::mount("tmpfs", dir_.c_str(), "tmpfs", 0, detail::kTmpfsOptions) == 0) {
      mounted_ = true;
    } else {
      ADD_FAILURE() << detail::MountFailure("mounting a tmpfs on the test's folder");
    }
  }
  ~FailingFolder() {
    Heal();
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
  }
  FailingFolder(const FailingFolder&) = delete;
  FailingFolder& operator=(const FailingFolder&) = delete;

  // The fault, once the folder holds what the test put there; `file` is the
  // name that a folder takes the place of.
  void Break(const std::string& file) {
    broken_ = true;
    switch (fault_) {
      case Fault::FullDisk:
        if (mounted_) Fill();
        break;
      case Fault::ReadOnlyDisk:
        if (mounted_) Remount(MS_RDONLY);
        break;
      case Fault::FullDiskByHook:
        con::testing::FailWritesAfter(0, con::err::DiskFull);
        break;
      case Fault::ReadOnlyDiskByHook:
        con::testing::FailWritesAfter(0, con::err::WriteProtected);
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
    ::mount("tmpfs", dir_.c_str(), "tmpfs", MS_REMOUNT | flags, detail::kTmpfsOptions);
  }

  std::filesystem::path dir_;
  Fault fault_;
  bool mounted_ = false;
  bool broken_ = false;
  rlimit saved_{};
};

}  // namespace testing_support
