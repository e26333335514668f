#include "runtime/shortage.h"

#include <malloc.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <system_error>

namespace con {

namespace {

// What a failed step may have wanted at once: a display's connection takes
// two descriptors, a library's module one; a library's module or a thread's
// stack a few megabytes. With less than this left the game would not get far
// anyway, so a shortage is named before an absence.
constexpr int kProbeDescriptors = 4;
constexpr size_t kProbeBytes = size_t{32} << 20;

// Whether `n` more descriptors can be had now. An eventfd needs neither a
// path nor a descriptor to copy.
bool DescriptorsLeft(int n) {
  int fds[kProbeDescriptors];
  int got = 0;
  bool left = true;
  while (got < n && got < kProbeDescriptors) {
    const int fd = ::eventfd(0, EFD_CLOEXEC);
    if (fd < 0) {
      left = errno != EMFILE && errno != ENFILE;
      break;
    }
    fds[got++] = fd;
  }
  for (int i = 0; i < got; ++i) ::close(fds[i]);
  return left;
}

// Address space, not memory: a mapping that can never be touched costs the
// system nothing, and a limit on the address space counts it all the same.
bool RoomFor(size_t bytes) {
  void* p = ::mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (p == MAP_FAILED) return false;
  ::munmap(p, bytes);
  return true;
}

}  // namespace

const char* ShortOf::what() const noexcept {
  switch (shortage_) {
    case Shortage::Files:
      return "too many open files";
    case Shortage::Memory:
      return "out of memory";
    case Shortage::Threads:
      break;
  }
  return "too many threads";
}

void ThrowIfShort(int error) {
  if (error == EMFILE || error == ENFILE || !DescriptorsLeft(kProbeDescriptors)) throw ShortOf(Shortage::Files);
  if (error == ENOMEM || !RoomFor(kProbeBytes)) throw ShortOf(Shortage::Memory);
}

void NeedRoom(size_t bytes) {
  if (!RoomFor(bytes)) throw ShortOf(Shortage::Memory);
}

void ShareOneArenaUnderALimit() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) ::mallopt(M_ARENA_MAX, 1);
}

std::optional<Shortage> ShortageBehind(const std::exception& e) {
  if (const auto* shortage = dynamic_cast<const ShortOf*>(&e)) return shortage->shortage();
  if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr) return Shortage::Memory;
  const auto* refused = dynamic_cast<const std::system_error*>(&e);
  if (refused == nullptr || (refused->code().category() != std::generic_category() &&
                             refused->code().category() != std::system_category()))
    return std::nullopt;
  switch (refused->code().value()) {
    case EMFILE:
    case ENFILE:
      return Shortage::Files;
    case ENOMEM:
      return Shortage::Memory;
    case EAGAIN:
      // A thread refused: the system gives no stack where the room is gone,
      // and past that keeps a limit on threads.
      return RoomFor(kProbeBytes) ? Shortage::Threads : Shortage::Memory;
    default:
      return std::nullopt;
  }
}

}  // namespace con
