// Giving money: all of it, or a typed amount, to another member.
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "game/choices.h"
#include "runtime/errors.h"
#include "runtime/numeric.h"
#include "runtime/val.h"
#include "game/member_caps.h"
#include "game/member_menu.h"
#include "game/party.h"
#include "sheet/actions.h"
#include "sheet/look.h"

namespace game {

namespace {

// The receiver's purse after a gift. A gift that would take it past the cap
// is refused whole, either way of giving: none of it is lost, as what a sale
// or a chest's share brings past the cap is.
con::Ext PurseAfterGift(double purse, double gift) { return static_cast<con::Ext>(purse) + gift; }
bool GiftPassesCap(double purse, double gift) { return PurseAfterGift(purse, gift) > kGoldCap; }

}  // namespace

Giver StartGiving(Game& g, const CharaLocals& c) {
  for (int row = 10; row <= 20; ++row) Blanks(0, row, 80);
  return {con::CInt(g.GameState[GameState::CurrentMember]), c.sheetMemberRow + 1};
}

SheetNext GiveGold(Game& g, CharaLocals& c) {
  const auto [giverSlot, giver] = StartGiving(g, c);
  const int size = PartySize(g);

  int position;
  if (size == 2) {
    position = OtherOfTwo(giver);
  } else {
    con::Color(7);
    PrintAt(23, 13, con::Sjis("誰に渡しますか ?"));
    do {
      g.GameState[GameState::PanelPos] = 300;
      g.GameState[GameState::MarkedMember] = static_cast<float>(giver);
      HYOJI2(g);
      position = con::CInt(g.GameState[GameState::PanelPos]);
      if (position == 0) {
        LOOK(g);
        return SheetNext::Menu;
      }
    } while (position == giver);
  }
  const int toSlot = RosterSlotAt(g, position);
  double& giverGold = g.MemberValues(giverSlot, MemberValues::Gold);
  double& toGold = g.MemberValues(toSlot, MemberValues::Gold);
  const double G = giverGold, R = toGold;

  Blanks(0, 13, 80);
  con::BoxFill(100, 280, 610, 431, 0);
  con::Color(7);
  PrintAt(23, 14, con::Sjis("どちらにしますか ?"));
  con::Color(6);
  PrintAt(23, 17, g.MemberNames[toSlot] + con::Sjis("に"));
  // The two buttons share the band between them, cut at y 375/376.
  static constexpr Choice kWays[] = {
      {.box = {162, 332, 350, 370}, .keys = "1", .value = 1, .hit = {162, 332, 350, 375}},
      {.box = {162, 386, 350, 424}, .keys = "2", .value = 2, .hit = {162, 376, 350, 424}},
  };
  DrawButton(kWays[0]);
  DrawButton(kWays[1]);
  PrintAt(19, 19, con::Sjis("1   所持金の全額を渡す"));
  PrintAt(19, 22, con::Sjis("2   渡す金額を指定する"));

  bool amount;
  for (;;) {
    const std::string key = ReadKeyOrClick(g);
    const int way = key.empty() ? ChoiceOfClick(kWays, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY])
                                : ChoiceOfKey(kWays, key);
    if (way < 0) continue;
    amount = way == 2;
    if (amount) break;
    if (GiftPassesCap(R, G)) continue;
    toGold = con::Dbl(PurseAfterGift(R, G));
    giverGold = 0;
    LOOK(g);
    return SheetNext::Menu;
  }

  for (;;) {
    for (const int row : {14, 17, 19, 22}) Blanks(0, row, 79);
    con::Color(7);
    con::BoxFill(100, 280, 610, 430, 0);
    con::Locate(21, 16);
    const std::string line = con::LineInput(con::Sjis("いくら渡しますか ?  "));
    double A;
    try {
      // Gold is handed over in whole pieces: a fraction would not share out
      // cleanly when the party pools its gold, so a typed one is dropped.
      A = con::Dbl(con::Int(con::Val(line)));
    } catch (const con::RuntimeError& e) {
      if (e.number != con::err::Overflow) throw;
      continue;  // a number beyond a double's range is asked for again
    }
    if (A < 0 || A > G) continue;
    if (GiftPassesCap(R, A)) continue;
    toGold = con::Dbl(PurseAfterGift(R, A));
    giverGold = con::Dbl(static_cast<con::Ext>(G) - A);
    break;
  }
  LOOK(g);
  return SheetNext::Menu;
}

}  // namespace game
