/*
 * Words a refusal by a flag set once and never cleared, and runs a function on the calling thread
 * or on a roomier one it waits for.
 */
#include "program/start_shortage.h"

#include <pthread.h>
#include <sys/resource.h>

#include <atomic>
#include <optional>
#include <system_error>
#include <thread>

#include "runtime/shortage.h"

namespace con::detail {

namespace {

std::atomic<bool> begun{false};

constexpr size_t kEnoughStackBytes = size_t{8} << 20;

}  // namespace

void GameBegins() { begun.store(true); }

std::string RefusalLine(const std::exception& e) {
  const std::optional<Shortage> shortage = ShortageBehind(e);
  if (!shortage && dynamic_cast<const std::system_error*>(&e) == nullptr) return "";
  if (begun.load()) return std::string("vorlanis: the game cannot go on: ") + e.what();
  return std::string("vorlanis: the game cannot start: ") + (shortage ? ShortOf(*shortage).what() : e.what());
}

int RunOnEnoughStack(const std::function<int()>& run) {
  rlimit limit{};
  // A limit of exactly 8 MB, none at all, or one that cannot be read runs here; 64 KB goes on to
  // the thread.
  if (::getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= kEnoughStackBytes)
    return run();
  // The threads' size, which the C library took from the limit as the
  // program started.
  pthread_attr_t enough;
  ::pthread_attr_init(&enough);
  ::pthread_attr_setstacksize(&enough, kEnoughStackBytes);
  ::pthread_setattr_default_np(&enough);
  ::pthread_attr_destroy(&enough);
  int rc = 1;
  std::exception_ptr thrown;
  // An exception leaving a thread's function would end the process, so it is carried over in
  // `thrown`; after the join both locals can be read without a lock.
  std::thread([&] {
    try {
      rc = run();
    } catch (...) {
      thrown = std::current_exception();
    }
  }).join();
  if (thrown) std::rethrow_exception(thrown);
  return rc;
}

}  // namespace con::detail
