/*
 * Repeats a step on a floor-group file until it succeeds or the player gives it up, asking between
 * tries through gPrompt or, when that is empty, the screen prompt.
 */
#include "labyrinth/floor_file_retry.h"

#include "runtime/errors.h"
#include "console/files.h"
#include "game/file_retry.h"

namespace game {

namespace {

std::function<bool(Game&, int, bool)> gPrompt;

// The squares walked since the group's file was last written are what a
// player who goes on loses.
constexpr RetryOffer kFloorOffer = {
    {kGoOnWithoutWriting.lines[0], "（前回の記録のあとに歩いた所は 地図から失われます）"}, nullptr};

}  // namespace

bool FloorFileRetryPrompt(Game& g, int error, const std::string& name, bool mayGoOn) {
  return FileRetryPrompt(g, error, name, mayGoOn ? &kFloorOffer : nullptr);
}

void SetFloorFileRetryPrompt(std::function<bool(Game&, int, bool)> prompt) { gPrompt = std::move(prompt); }

bool AskFloorFileRetry(Game& g, int error, const std::string& name, bool mayGoOn) {
  const bool goOn = gPrompt ? gPrompt(g, error, mayGoOn) : FloorFileRetryPrompt(g, error, name, mayGoOn);
  // A replaced prompt may answer true at any time; without mayGoOn that still means another try.
  return mayGoOn && goOn;
}

void WithFloorFileRetry(Game& g, const std::string& name, const std::function<void()>& step) {
  for (int failures = 1;; ++failures) {
    try {
      step();
      return;
    } catch (const con::RuntimeError& e) {
      // The failed step may have left its file open, so files are closed before the prompt and the
      // next try.
      con::FileCloseAll();
      if (AskFloorFileRetry(g, e.number, name, failures > 1)) return;
    }
  }
}

}  // namespace game
