#include "program/program.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <functional>
#include <string>

#include "outlet/outlet.h"
#include "program/start_shortage.h"
#include "runtime/shortage.h"

namespace con {

void OpenStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor: this one.
    const int null = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (null >= 0 && null != fd) {
      ::dup2(null, fd);
      ::close(null);
    }
  }
}

int RunProgram(const std::function<int()>& frontEnd) {
  OpenStandardDescriptors();
  ShareOneArenaUnderALimit();
  int rc = 1;
  try {
    rc = detail::RunOnEnoughStack([&] {
      detail::StartOutlet();
      return frontEnd();
    });
  } catch (const std::exception& e) {
    // The system refused the game something it cannot go without: a
    // descriptor, memory, a thread.
    const std::string line = detail::RefusalLine(e);
    if (line.empty()) throw;
    detail::Say(line);
  }
  detail::StopOutlet();
  return rc;
}

}  // namespace con
