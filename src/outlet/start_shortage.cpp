/*
 * Turns an exception into the line said for it, worded by a flag set once and never cleared.
 */
#include "outlet/start_shortage.h"

#include <atomic>
#include <optional>
#include <system_error>

#include "runtime/shortage.h"

namespace con::detail {

namespace {

std::atomic<bool> begun{false};

}  // namespace

void GameBegins() { begun.store(true); }

std::string RefusalLine(const std::exception& e) {
  const std::optional<Shortage> shortage = ShortageBehind(e);
  // A std::system_error with no shortage behind it still gets a line, in its own words.
  if (!shortage && dynamic_cast<const std::system_error*>(&e) == nullptr) return "";
  if (begun.load()) return std::string("vorlanis: the game cannot go on: ") + e.what();
  return std::string("vorlanis: the game cannot start: ") + (shortage ? ShortOf(*shortage).what() : e.what());
}

}  // namespace con::detail
