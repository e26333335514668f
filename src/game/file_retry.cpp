#include "game/file_retry.h"

#include <string>

#include "console/console.h"
#include "console/cp932.h"
#include "console/errors.h"
#include "console/numform.h"
#include "game/message_pause.h"
#include "game/mouse.h"
#include "game/screen_text.h"

namespace game {

namespace {

// The offer, under the ready prompt and above the party rows.
constexpr int kOfferRow = 16;

int CentredColumn(const std::string& text) { return 40 - static_cast<int>(text.size()) / 2; }

}  // namespace

bool FileRetryPrompt(Game& g, int error, const RetryOffer* offer) {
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
  std::string lines[2];
  if (offer) {
    for (int i = 0; i < 2; ++i) {
      if (!offer->lines[i]) continue;
      lines[i] = con::Sjis(offer->lines[i]);
      // The offer stands on black, whatever the screen drew under it.
      const int col = CentredColumn(lines[i]), y = (kOfferRow + i) * 18;
      con::BoxFill(col * 8, y, (col + static_cast<int>(lines[i].size())) * 8 - 1, y + 17, 0);
      con::Locate(col, kOfferRow + i);
      con::Print(lines[i]);
    }
  }

  ArmClick(g);
  float counter = 0;
  const std::string key = BlinkWait(g, 32, 15, kHitAnyKey, kClickLeftButton, counter);
  bool takes = false;
  if (!key.empty()) {
    takes = offer && (key == "N" || key == "n");
  } else {
    // A player with only the mouse takes the offer on its line.
    const float x = g.GameState[GameState::MouseX], y = g.GameState[GameState::MouseY];
    const int left = CentredColumn(lines[0]) * 8, right = left + static_cast<int>(lines[0].size()) * 8;
    takes = offer && x >= left && x < right && y >= kOfferRow * 18 && y < kOfferRow * 18 + 18;
  }
  Blanks(messageCol, messageRow, static_cast<int>(message.size()));
  Blanks(33, 14, 14);
  Blanks(32, 15, 17);
  for (int i = 0; i < 2; ++i)
    if (!lines[i].empty()) Blanks(CentredColumn(lines[i]), kOfferRow + i, static_cast<int>(lines[i].size()));
  con::Color(colour);
  return takes;
}

}  // namespace game
