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

std::function<void(Game&, int)> gPrompt;

}  // namespace

void FloorFileRetryPrompt(Game& g, int error) {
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
      con::Locate(5, 22);
      message = con::NumSingle(static_cast<float>(error));
      break;
  }
  const int messageCol = con::CursorCol(), messageRow = con::CursorRow();
  con::Print(message);
  con::Locate(33, 14);
  con::Print(con::Sjis("準備ができたら"));

  g.GameState[GameState::MouseClicked] = 0;
  con::ClickEvent(true);
  int counter = 0;
  for (;;) {
    if (!con::Inkey().empty()) {
      con::ClickEvent(false);
      break;
    }
    if (g.GameState[GameState::MouseClicked] == 1) break;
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
  con::Color(colour);
}

void SetFloorFileRetryPrompt(std::function<void(Game&, int)> prompt) { gPrompt = std::move(prompt); }

void AskFloorFileRetry(Game& g, int error) {
  if (gPrompt) {
    gPrompt(g, error);
  } else {
    FloorFileRetryPrompt(g, error);
  }
}

void WithFloorFileRetry(Game& g, const std::function<void()>& step) {
  for (;;) {
    try {
      step();
      return;
    } catch (const con::RuntimeError& e) {
      con::FileCloseAll();
      AskFloorFileRetry(g, e.number);
    }
  }
}

}  // namespace game
