// The spell command: a spell picked from the member's list or typed by
// name, and the question for a spell that costs levels.
#include <string>

#include "combat/command_steps.h"
#include "combat/fight_util.h"
#include "console/console.h"
#include "console/cp932.h"
#include "console/numeric.h"
#include "console/using.h"
#include "game/packed.h"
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

// The list position a letter names: "A" 10 to "U" 30, either case; 0 none.
int LetterPosition(const std::string& key) {
  if (key.size() != 1) return 0;
  const char c = key[0];
  if (c >= 'A' && c <= 'U') return c - 'A' + 10;
  if (c >= 'a' && c <= 'u') return c - 'a' + 10;
  return 0;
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

// Enter with ten spells or more listed: two digits name the position.
// 0 leaves, -1 a refused position, else the spell.
int TwoDigitEntry(Game& g, int r, int school, int count) {
  con::Color(6);
  for (int n = 1; n <= count; ++n) {
    const int c = (n - 1) / 8, k = (n - 1) % 8;
    PrintAt(20 * c, 8 + k, n <= 9 ? std::string(2, ' ') : con::Using("##", {n}));
  }
  con::DrawText(100, 296, con::Sjis("マウスは使えません　（選択には１０以上の数字を入力してください）"), 13);
  auto key = [] {
    std::string k;
    while ((k = con::Inkey()).empty()) con::Wait(1);
    return k;
  };
  const int t = KeyValue(key());
  if (t == 0 || t > 3) return 0;
  const int position = 10 * t + KeyValue(key());
  if (position > 30) return 0;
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
    int s = 0;
    for (int k = 1; k <= 60 && s == 0; ++k)
      if (g.SpellNames[k] == line) s = k;
    if (!SpellCastableBy(g, r, s) || !CastInFight(g, s)) continue;
    return s;
  }
}

}  // namespace

CmdStep SpellChoice(Game& g, FightState& f) {
  const int r = RosterSlotAt(g, Member(f));
  g.GameState[GameState::CurrentMember] = static_cast<float>(r);
  if (con::CInt(con::Mod(g.DefeatedMonsters[DefeatedMonsters::SettingsWord], 10)) != 1) return CmdStep::SpellList;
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
  for (;;) {
    Button(248, 102, 312, 128);
    con::Color(6);
    PrintAt(29, 6, con::Sjis("0   戻る"));
    con::Color(7);
    PrintAt(3, 6, con::Sjis("どの呪文を唱えますか ?"));
    int s = 0;
    while (s == 0) {
      const std::string key = KeyOrClick(g);
      int n = 0;
      if (g.GameState[GameState::MouseClicked] != 0) {
        f.FightChoiceByKey = 0;
        const float x = g.GameState[GameState::MouseX], y = g.GameState[GameState::MouseY];
        if (x > 247 && x < 313 && y > 101 && y < 129) return LeaveSpells(g, f);
        if (x < 20 || x > 630 || y < 144 || y > 287) continue;
        for (int q = 1; q <= 30 && n == 0; ++q) {
          const int c = (q - 1) / 8, k = (q - 1) % 8;
          if (x > 160 * c + 20 && x < 160 * c + 151 && y > 18 * k + 143 && y < 18 * k + 161) n = q;
        }
        if (n == 0) continue;
      } else {
        f.FightChoiceByKey = 1;
        if (key == "0") return LeaveSpells(g, f);
        if (key == "\r" && count > 9) {
          const int picked = TwoDigitEntry(g, r, school, count);
          if (picked == 0) return LeaveSpells(g, f);
          if (picked < 0) break;
          s = picked;
          continue;
        }
        n = LetterPosition(key);
        if (n == 0) n = KeyValue(key);
        if (n == 0) continue;
      }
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
