#include "labyrinth/floor_file_retry.h"

#include <string>

#include "console/console.h"
#include "console/cp932.h"
#include "console/errors.h"
#include "console/files.h"
#include "console/numform.h"
#include "game/screen_text.h"

namespace game {

namespace {

std::function<bool(Game&, int, bool)> gPrompt;

// The offer to go on, under the ready prompt and above the party rows.
constexpr int kOfferRow = 16;
const char* const kOffer[] = {"Ｎ を押すか この行をクリックすると 記録せずに先へ進みます",
                              "（前回の記録のあとに歩いた所は 地図から失われます）"};

int CentredColumn(const std::string& text) { return 40 - static_cast<int>(text.size()) / 2; }

}  // namespace

bool FloorFileRetryPrompt(Game& g, int error, bool mayGoOn) {
  const int colour = con::TextColour();
  con::Color(6);
  con::Locate(22, 23);
  std::string message;
  switch (error) {
    case con::err::DiskNotReady:
    case con::err::DiskNotReady2: message = con::Sjis("ＤＩＳＫがセットされてません"); break;
    case con::err::DiskFull: message = con::Sjis("ＤＩＳＫにスペースがないです"); break;
    case con::err::WriteProtected: message = con::Sjis("ＤＩＳＫが書き込み禁止です　"); break;
    default:
      // Any other number, in a row of its own above the ready prompt rather
      // than over the party rows.
      message = con::NumSingle(static_cast<float>(error));
      con::Locate(CentredColumn(message), 13);
      break;
  }
  const int messageCol = con::CursorCol(), messageRow = con::CursorRow();
  con::Print(message);
  con::Locate(33, 14);
  con::Print(con::Sjis("準備ができたら"));
  if (mayGoOn) {
    for (int i = 0; i < 2; ++i) {
      const std::string line = con::Sjis(kOffer[i]);
      con::Locate(CentredColumn(line), kOfferRow + i);
      con::Print(line);
    }
  }

  g.GameState[GameState::MouseClicked] = 0;
  con::ClickEvent(true);
  int counter = 0;
  bool goOn = false;
  for (;;) {
    const std::string key = con::Inkey();
    if (!key.empty()) {
      con::ClickEvent(false);
      goOn = mayGoOn && (key == "N" || key == "n");
      break;
    }
    if (g.GameState[GameState::MouseClicked] == 1) {
      // A player with only the mouse takes the offer on its line.
      const std::string line = con::Sjis(kOffer[0]);
      const float x = g.GameState[GameState::MouseX], y = g.GameState[GameState::MouseY];
      const int left = CentredColumn(line) * 8, right = left + static_cast<int>(line.size()) * 8;
      goOn = mayGoOn && x >= left && x < right && y >= kOfferRow * 18 && y < kOfferRow * 18 + 18;
      break;
    }
    ++counter;
    con::Wait(1);
    if (counter > 100) counter = 0;
    if (counter == 1 || counter == 51) {
      con::Locate(32, 15);
      con::Print(counter == 1 ? "   Hit Any Key   " : "Click Left Button");
    }
  }
  Blanks(messageCol, messageRow, static_cast<int>(message.size()));
  Blanks(33, 14, 14);
  Blanks(32, 15, 17);
  if (mayGoOn) {
    for (int i = 0; i < 2; ++i) {
      const std::string line = con::Sjis(kOffer[i]);
      Blanks(CentredColumn(line), kOfferRow + i, static_cast<int>(line.size()));
    }
  }
  con::Color(colour);
  return goOn;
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
