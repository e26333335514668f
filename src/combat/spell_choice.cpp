// The spell command: a spell picked from the member's list or typed by
// name, and the question for a spell that costs levels.
#include <string>
#include <vector>

#include "combat/command_steps.h"
#include "combat/fight_util.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/using.h"
#include "game/choices.h"
#include "game/packed.h"
#include "magic/spell_list.h"
#include "magic/spells.h"

namespace game {

using namespace fight;

namespace {

CmdStep LeaveSpells(Game& g, FightState& f) {
  con::BoxFill(0, 102, 639, 315, 0);
  Blanks(69, 17 + Member(f), 10);
  RedrawGroupPictures(g, f);
  return CmdStep::Prompt;
}

// The effect types above 16 work only outside a fight.
bool CastInFight(const Game& g, int s) { return g.SpellTable(s, SpellTable::Effect) <= 16; }

// Roster slot r's list position n of `school`: the spell, or 0 when refused.
int CheckPosition(const Game& g, int r, int school, int n) {
  const int s = CastableSpellAt(g, r, school, n);
  if (s < 1 || s > 60) return 0;
  if (!CastInFight(g, s)) return 0;
  return s;
}

// The list's cells from text row 8, and its back button.
constexpr int kListTop = 8;
constexpr Rect kBack = {248, 102, 312, 128};

// Enter with ten spells or more listed: two digits name the position.
// 0 leaves, -1 a refused position, else the spell.
int TwoDigitEntry(Game& g, int r, int school, int count) {
  magic::ShowTwoDigitNumbers(kListTop, count);
  con::DrawText(100, 296, con::Sjis("マウスは使えません　（選択には１０以上の数字を入力してください）"), 13);
  const int position = magic::ReadTwoDigitPosition();
  if (position == 0) return 0;
  con::BoxFill(100, 296, 630, 315, 0);
  const int s = CheckPosition(g, r, school, position);
  return s == 0 ? -1 : s;
}

// The typed name: the spell, or 0 for an empty line.
int TypedSpell(Game& g, FightState& f, int r) {
  for (;;) {
    Blanks(19, 9, 42);
    con::Color(6);
    PrintAt(16, 12, con::Sjis("中止のときは何も入力せずに Enter Key を押す"));
    con::Color(7);
    con::Locate(19, 9);
    const std::string line = con::LineInput(con::Sjis("何の呪文を唱えますか ?  "));
    if (line.empty()) return 0;
    f.FightChoiceByKey = 1;
    const int s = magic::SpellNamed(g, line);
    if (!SpellCastableBy(g, r, s) || !CastInFight(g, s)) continue;
    return s;
  }
}

}  // namespace

CmdStep SpellChoice(Game& g, FightState& f) {
  const int r = RosterSlotAt(g, Member(f));
  g.GameState[GameState::CurrentMember] = static_cast<float>(r);
  if (!TypedChoice(g)) return CmdStep::SpellList;
  const int s = TypedSpell(g, f, r);
  if (s == 0) return CmdStep::Prompt;
  f.FightChosenSpell = static_cast<float>(s);
  return CmdStep::LevelCost;
}

CmdStep SpellList(Game& g, FightState& f) {
  const int r = RosterSlotAt(g, Member(f));
  g.GameState[GameState::SpellSchool] = 10;
  g.GameState[GameState::SpellListCount] = 9;
  con::BoxFill(1, 100, 102, 310, 0);
  con::BoxFill(537, 100, 639, 310, 0);
  SPS(g);
  if (g.GameState[GameState::SpellSchool] == 9) return LeaveSpells(g, f);
  const int school = con::CInt(g.GameState[GameState::SpellSchool]);
  const int count = con::CInt(g.GameState[GameState::SpellListCount]);
  f.FightListCount = static_cast<float>(count);
  con::Color(7);
  for (int level = 1; level <= 8; ++level)
    PrintAt(40 + 5 * (level - 1), 6, con::Using("####", {g.MemberStats(r, PointsNowColumn(school, level))}));
  const std::vector<Choice> choices = magic::SpellListChoices(kListTop, kBack);
  for (;;) {
    DrawButton(choices.front());
    con::Color(6);
    PrintAt(29, 6, con::Sjis("0   戻る"));
    con::Color(7);
    PrintAt(3, 6, con::Sjis("どの呪文を唱えますか ?"));
    int s = 0;
    while (s == 0) {
      const std::string key = KeyOrClick(g);
      const bool click = g.GameState[GameState::MouseClicked] != 0;
      f.FightChoiceByKey = click ? 0 : 1;
      if (key == "\r" && count > 9) {
        const int picked = TwoDigitEntry(g, r, school, count);
        if (picked == 0) return LeaveSpells(g, f);
        if (picked < 0) break;
        s = picked;
        continue;
      }
      const int n = click ? ChoiceOfClick(choices, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY])
                          : ChoiceOfKey(choices, key);
      if (n == 0) return LeaveSpells(g, f);
      if (n < 0) continue;
      s = CheckPosition(g, r, school, n);
      if (s == 0) break;
    }
    if (s == 0) continue;
    con::BoxFill(1, 102, 639, 287, 0);
    f.FightChosenSpell = static_cast<float>(s);
    return CmdStep::LevelCost;
  }
}

CmdStep LevelCostQuestion(Game& g, FightState& f) {
  const int s = con::CInt(f.FightChosenSpell);
  if (g.SpellTable(s, SpellTable::Flags) < 10000) return CmdStep::SpellTarget;
  for (int row = 6; row <= 15; ++row) Blanks(0, row, 80);
  return AskLevelCost(g) ? CmdStep::SpellTarget : CmdStep::SpellList;
}

}  // namespace game
