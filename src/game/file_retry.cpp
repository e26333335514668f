#include "game/file_retry.h"

#include <array>
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/errors.h"
#include "game/choices.h"
#include "game/message_pause.h"
#include "game/mouse.h"
#include "game/screen_text.h"

namespace game {

namespace {

// Each disk trouble's message, by its error number.
struct DiskTroubleMessage {
  int error;
  const char* message;  // UTF-8
};
constexpr DiskTroubleMessage kDiskMessages[] = {
    {con::err::DiskNotReady, "ＤＩＳＫがセットされてません"},
    {con::err::DiskNotReady2, "ＤＩＳＫがセットされてません"},
    {con::err::DiskFull, "ＤＩＳＫにスペースがないです"},
    {con::err::WriteProtected, "ＤＩＳＫが書き込み禁止です　"},
};

const DiskTroubleMessage* DiskTroubleOf(int error) {
  for (const DiskTroubleMessage& d : kDiskMessages)
    if (d.error == error) return &d;
  return nullptr;
}

int CentredColumn(const std::string& text) { return 40 - static_cast<int>(text.size()) / 2; }

constexpr int kOfferTaken = 1;

// The offer as a choice: its first line, as printed (no button drawn),
// answers a click on any of its cells, and "N" in either case takes it too.
std::array<Choice, 1> OfferChoice(const std::string& firstLine) {
  const int left = CentredColumn(firstLine) * 8, top = kOfferRow * 18;
  const Rect line = {left, top, left + static_cast<int>(firstLine.size()) * 8 - 1, top + 17};
  return {{{.box = line, .keys = "Nn", .value = kOfferTaken}}};
}

}  // namespace

bool DiskTrouble(int error) { return DiskTroubleOf(error) != nullptr; }

std::string DiskMessage(int error) {
  const DiskTroubleMessage* d = DiskTroubleOf(error);
  return d ? con::Sjis(d->message) : std::string();
}

std::string UnwrittenText(const std::string& name) {
  return name + con::Sjis(" に書き込めませんでした（前のままです）");
}

int PrintOnBlack(int col, int row, const std::string& text) {
  if (col < 0) col = CentredColumn(text);
  con::BoxFill(col * 8, row * 18, (col + static_cast<int>(text.size())) * 8 - 1, row * 18 + 17, 0);
  con::Locate(col, row);
  con::Print(text);
  return col;
}

bool FileRetryPrompt(Game& g, int error, const std::string& name, const RetryOffer* offer) {
  const int colour = con::TextColour();
  con::Color(6);
  // Anything but disk trouble (a folder in the file's place, a size limit)
  // is said in words, in a row of its own above the ready prompt rather than
  // over the party rows.
  const bool ownRow = !DiskTrouble(error);
  const std::string message = ownRow ? UnwrittenText(name) : DiskMessage(error);
  const int messageRow = ownRow ? 13 : 23;
  int messageCol = 22;
  if (ownRow) {
    messageCol = PrintOnBlack(-1, messageRow, message);
  } else {
    con::Locate(messageCol, messageRow);
    con::Print(message);
  }
  con::Locate(33, 14);
  con::Print(con::Sjis("準備ができたら"));
  std::string lines[2];
  if (offer) {
    for (int i = 0; i < 2; ++i) {
      if (!offer->lines[i]) continue;
      lines[i] = con::Sjis(offer->lines[i]);
      // The offer stands on black, whatever the screen drew under it.
      PrintOnBlack(-1, kOfferRow + i, lines[i]);
    }
  }

  ArmClick(g);
  float counter = 0;
  const std::string key = BlinkWait(g, 32, 15, kHitAnyKey, kClickLeftButton, counter);
  // A player with only the mouse takes the offer on its line; without an
  // offer every key and click tries again.
  const auto offerChoice = OfferChoice(lines[0]);
  const ChoiceTable choices = offer ? ChoiceTable(offerChoice) : ChoiceTable();
  const float x = g.GameState[GameState::MouseX], y = g.GameState[GameState::MouseY];
  const bool takes = (key.empty() ? ChoiceOfClick(choices, x, y, 0) : ChoiceOfKey(choices, key, 0)) == kOfferTaken;
  Blanks(messageCol, messageRow, static_cast<int>(message.size()));
  Blanks(33, 14, 14);
  Blanks(32, 15, 17);
  for (int i = 0; i < 2; ++i)
    if (!lines[i].empty()) Blanks(CentredColumn(lines[i]), kOfferRow + i, static_cast<int>(lines[i].size()));
  con::Color(colour);
  return takes;
}

}  // namespace game
