// Disarming the chest: the member names the trap, from the list or typed,
// and a right name is tried on the member's skill, a wrong one on its luck.
#include <string>
#include <vector>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/random.h"
#include "runtime/val.h"
#include "game/chest_traps.h"
#include "game/choices.h"
#include "game/message_pause.h"
#include "game/mouse.h"
#include "monsters/chest.h"
#include "monsters/chest_screen.h"
#include "monsters/trap_effects.h"

namespace game {

using con::Ext;
using namespace chest;

namespace {

// The trap kinds of the list's twelve entries, six to a column.

// What the player answered: back to the menu, or a named kind.
struct Naming {
  bool back = false;
  int kind = 0;
};

// A kind that is surely not the chest's, for a typed text that names no trap.
int WrongKind(const FightState& f) {
  return f.ChestTrap == TrapKind::PartyGrazed ? TrapKind::SomePoisoned : TrapKind::PartyGrazed;
}

constexpr int kBack = -1;

// The list's twelve traps in two columns of six, valued by trap kind, with
// the key that stands left of each box; then the back button. A click
// between the columns or on the line between two rows names no trap.
std::vector<Choice> ListChoices() {
  static constexpr const char* kKeys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "Aa/", "Bb*", "Cc-"};
  std::vector<Choice> choices;
  for (int i = 0; i < 12; ++i) {
    const int c = i / 6, r = i % 6;
    choices.push_back({.box = {227 + 154 * c, 114 + 30 * r, 347 + 154 * c, 142 + 30 * r}, .keys = kKeys[i],
                       .value = kTrapKinds[i]});
  }
  choices.push_back({.box = {454, 40, 535, 84}, .keys = "0", .value = kBack});
  return choices;
}

void DrawList(const Game& g) {
  const std::vector<Choice> choices = ListChoices();
  for (int i = 0; i < 12; ++i) {
    const int c = i / 6, r = i % 6;
    DrawButton(choices[static_cast<size_t>(i)]);
    // The key stands left of the box: " 1" to " 9", then " A" to " C".
    const char key = i < 9 ? static_cast<char>('1' + i) : static_cast<char>(i + 56);
    con::DrawText(207 + 154 * c, 120 + 30 * r, std::string(" ") + key + "  " + g.TrapNames[kTrapKinds[i]], 13);
  }
  con::DrawText(504, 210, "(/)", 13);
  con::DrawText(504, 240, "(*)", 13);
  con::DrawText(504, 270, "(-)", 13);
}

Naming NameFromList(Game& g, int victim) {
  DrawList(g);
  PrintAt(30, 2, g.MemberNames[RosterSlotAt(g, victim)] + con::Sjis(" は"));
  PrintAt(30, 3, con::Sjis("どの罠を解除しますか ?"));
  const std::vector<Choice> choices = ListChoices();
  DrawButton(choices.back());
  con::Color(6);
  PrintAt(55, 3, con::Sjis("0    戻る"));
  for (;;) {
    const std::string key = KeyOrClick(g);
    const int kind = g.GameState[GameState::MouseClicked] != 0
                         ? ChoiceOfClick(choices, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY], -2)
                         : ChoiceOfKey(choices, key, -2);
    if (kind == kBack) return Naming{true, 0};
    if (kind < 0) continue;
    Naming n;
    n.kind = kind;
    BlankRows(4, 0, 3, 70);
    con::BoxFill(0, 0, 639, 310, 0);
    return n;
  }
}

// An empty line or "0" is the way back, as "0" is in the list.
Naming NameByTyping(Game& g, const FightState& f, int victim) {
  PrintAt(33, 9, g.MemberNames[RosterSlotAt(g, victim)] + con::Sjis(" は"));
  con::Locate(31, 11);
  const std::string typed = con::LineInput(con::Sjis("何の罠を解除しますか ?  "));
  if (typed.empty() || typed == "0") return Naming{true, 0};
  for (int k = 0; k < 15; ++k)
    if (!UnusedTrapKind(k) && g.TrapNames[k] == typed) return Naming{false, k};
  return Naming{false, WrongKind(f)};
}

}  // namespace

ChestStep ChestDisarmOutcome(Game& g, bool disarmed) {
  con::Print(con::Sjis(disarmed ? "罠の解除に成功した" : "罠は解除できなかった"));
  TMWAIT(g);
  return disarmed ? ChestStep::Opening : ChestStep::Menu;
}

ChestStep ChestDisarmByName(Game& g, FightState& f) {
  int victim = 1;
  if (PartySize(g) != 1) {
    for (;;) {
      Question(con::Sjis("誰が罠を解除しますか ?"));
      f.FightPickMode = 0;
      f.FightChoice = static_cast<float>(PickMember(g, f));
      if (f.FightChoice == 0) return ChestStep::Menu;
      if (AbleAt(g, con::CInt(f.FightChoice))) break;
    }
    victim = con::CInt(f.FightChoice);
    con::BoxFill(232, 97, 600, 316, 0);
    EraseQuestion();
  } else {
    f.FightChoice = 1;
  }
  f.ChestMember = static_cast<float>(victim);

  const Naming n = TypedChoice(g) ? NameByTyping(g, f, victim) : NameFromList(g, victim);
  if (n.back) return ChestStep::Menu;
  const int named = n.kind;

  BlankRows(4, 0, 14, 70);
  con::BoxFill(195, 97, 600, 316, 0);
  con::Locate(26, 9);
  if (f.ChestTrap == TrapKind::None) {
    con::Print(con::Sjis("宝箱に罠は無かった"));
    TMWAIT(g);
    return ChestStep::Opening;
  }
  const Ext m = TrapSkillWeight(g, RosterSlotAt(g, victim), 10, 9, 2);
  if (named == con::CInt(f.ChestTrap)) {
    const Ext a = Ext(con::Rnd()) * 215;
    const Ext b = Ext(con::Rnd()) * 100;
    return ChestDisarmOutcome(g, (SkillAt(g, victim) * m > a) & (b > 3));
  }
  // The same words as a failed try: the player is not told the name was wrong.
  if (LuckAt(g, victim) > Ext(con::Rnd()) * 110) return ChestDisarmOutcome(g, false);
  const std::string& name = g.TrapNames[con::CInt(f.ChestTrap)];
  con::Print(con::Sjis("罠は ") + name + con::Sjis(" だった"));
  TMWAIT(g);
  PrintAt(26, 9, name + con::Sjis(" の罠が作動してしまった !"));
  con::Wait(100);
  TMWAIT(g);
  TrapEffect(g, f);
  return ChestStep::Opening;
}

}  // namespace game
