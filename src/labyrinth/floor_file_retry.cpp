#include "labyrinth/floor_file_retry.h"

#include "console/errors.h"
#include "console/files.h"
#include "game/file_retry.h"

namespace game {

namespace {

std::function<bool(Game&, int, bool)> gPrompt;

// The squares walked since the group's file was last written are what a
// player who goes on loses.
constexpr RetryOffer kFloorOffer = {{kGoOnWithoutWriting.lines[0], "（前回の記録のあとに歩いた所は 地図から失われます）"}};

}  // namespace

bool FloorFileRetryPrompt(Game& g, int error, bool mayGoOn) {
  return FileRetryPrompt(g, error, mayGoOn ? &kFloorOffer : nullptr);
}

void SetFloorFileRetryPrompt(std::function<bool(Game&, int, bool)> prompt) { gPrompt = std::move(prompt); }

bool AskFloorFileRetry(Game& g, int error, bool mayGoOn) {
  const bool goOn = gPrompt ? gPrompt(g, error, mayGoOn) : FloorFileRetryPrompt(g, error, mayGoOn);
  return mayGoOn && goOn;
}

void WithFloorFileRetry(Game& g, const std::function<void()>& step) {
  for (int failures = 1;; ++failures) {
    try {
      step();
      return;
    } catch (const con::RuntimeError& e) {
      con::FileCloseAll();
      if (AskFloorFileRetry(g, e.number, failures > 1)) return;
    }
  }
}

}  // namespace game
