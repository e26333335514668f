// Weak stand-ins for the routines of routines.h whose owners are not built
// yet; the real definition, wherever it is, takes the stand-in's place.
#include "game/routines.h"

#include <string>

#include "combat/fight_arrays.h"
#include "console/console.h"
#include "console/cp932.h"
#include "console/numeric.h"
#include "console/random.h"
#include "game/mouse.h"
#include "console/numform.h"
#include "game/procedures.h"
#include "game/scene_music.h"

#define STAND_IN __attribute__((weak))

namespace game {

// ---- Start-up, game data and town hub --------------------------------------------
// ---- Labyrinth exploration -----------------------------------------------------------
// ---- Monsters and treasure ---------------------------------------------------------
// Until the monsters are built a group is two plain monsters of the species.
STAND_IN void GenerateMonster(Game& g, FightState& f, int group) {
  const float id = f.FightMonsterLevel;
  g.MonsterId[group] = id;
  for (int c = 0; c < 37; ++c) g.MonsterGroupStats(group, c) = 0;
  g.MonsterGroupStats(group, MonsterGroupStats::Exp) = 30 + id;
  g.MonsterGroupStats(group, MonsterGroupStats::Level) = 1 + con::Int(id / 10);
  g.MonsterGroupStats(group, MonsterGroupStats::AC) = 10;
  g.MonsterGroupStats(group, 5) = 4;
  g.MonsterGroupStats(group, 6) = 1;
  g.MonsterGroupStats(group, 7) = 2;
  g.MonsterGroupStats(group, MonsterGroupStats::GroupSize) = 2;
  g.MonsterGroupStats(group, MonsterGroupStats::SpeedCode) = 5;
  g.MonsterGroupStats(group, MonsterGroupStats::MagicCode) = 1;
  g.MonsterGroupStats(group, 13) = 1;
  g.MonsterGroupStats(group, 14) = 4;
  const std::string word = g.MonsterNameParts[con::CInt(con::Mod(id, 50))];
  g.GroupNames(group, 0) = word.empty() ? std::string("MONSTER") : word;
  g.GroupNames(group, 1) = g.GroupNames(group, 0);
}
STAND_IN void MirrorGroups(Game& g, FightState&, int group) {
  for (int c = 0; c < 37; ++c) g.MonsterGroupStats(group, c) = 0;
  g.MonsterId[group] = -1;
}
STAND_IN void DuelMonster(Game& g, FightState&) {
  for (int k = 0; k < 4; ++k) {
    for (int c = 0; c < 37; ++c) g.MonsterGroupStats(k, c) = 0;
    g.MonsterId[k] = -1;
  }
  const int p = con::CInt(g.GameState[GameState::MadMember]);
  g.MonsterId[0] = static_cast<float>(p);
  g.MonsterGroupStats(0, MonsterGroupStats::GroupSize) = 1;
  g.MonsterGroupStats(0, MonsterGroupStats::Level) = 1;
  g.GroupNames(0, 0) = g.MemberNames[con::CInt(g.PartyState[p]) - 1];
  g.GroupNames(0, 1) = g.GroupNames(0, 0);
}
STAND_IN void TreasureChest(Game&, FightState&) {}
STAND_IN void PickMember(Game& g, FightState& f) {
  const int n = con::CInt(g.PartyState[PartyState::Count]);
  con::Box(423, 132, 483, 168, 15);
  con::BoxFill(424, 133, 482, 167, 1);
  con::DrawText(412, 142, con::Sjis("0  戻る"), 13);
  for (int i = 0; i < n; ++i) {
    con::Box(254, 30 * i + 132, 391, 30 * i + 160, 15);
    con::BoxFill(255, 30 * i + 133, 390, 30 * i + 159, 1);
    con::DrawText(232, 30 * i + 138, " " + std::to_string(i + 1) + "  " + g.MemberNames[con::CInt(g.PartyState[i + 1]) - 1], 13);
  }
  for (;;) {
    ArmClick(g);
    std::string key;
    do {
      key = con::Inkey();
      con::Wait(1);
    } while (key.empty() && g.GameState[GameState::MouseClicked] == 0);
    if (g.GameState[GameState::MouseClicked] != 0) {
      f.FightChoiceByKey = 0;
      const float x = g.GameState[GameState::MouseX], y = g.GameState[GameState::MouseY];
      if (x > 422 && x < 484 && y > 131 && y < 169) { f.FightChoice = 0; return; }
      if (x < 254 || x > 391 || y < 132 || y > n * 30 + 130) continue;
      for (int k = 0; k < n; ++k)
        if (y > 30 * k + 131 && y < 30 * k + 161) { f.FightChoice = static_cast<float>(k + 1); return; }
      continue;
    }
    con::ClickEvent(false);
    f.FightChoiceByKey = 1;
    if (key == "0") { f.FightChoice = 0; return; }
    if (key[0] >= '1' && key[0] <= '0' + n) { f.FightChoice = static_cast<float>(key[0] - '0'); return; }
  }
}
STAND_IN void RollGroupSize(Game& g, FightState& f, int group) {
  if (con::Rnd() * 60 < 2 * f.FightTopKnowledge && g.GameState[GameState::Affliction] != 3) {
    g.GroupUnidentified[group] = 0;
    if (f.FightGroupOrigin[group] > -1) f.FightGroupSeen[con::CInt(f.FightGroupOrigin[group])] = 1;
  }
  const con::Ext code = g.MonsterGroupStats(group, MonsterGroupStats::GroupSize);
  con::Ext n = con::Mod(code, 10);
  for (int i = 0; i < con::Mod(con::Int(code / 10), 10); ++i)
    n += con::Int(con::Rnd() * con::Mod(con::Int(code / 100), 10) + 1);
  g.GroupAlive[group] = static_cast<float>(n > 9 ? 9 : n);
}
STAND_IN void SetupGroupMonsters(Game& g, FightState& f, int group) {
  f.FightGroupIndex = static_cast<float>(group);
  con::Color(7);
  con::Locate(10, group + 1);
  con::Print(con::Sjis(std::to_string(group + 1)));
  con::Color(6);
  con::Locate(14, group + 1);
  con::Print(g.GroupNames(group, con::CInt(g.GroupUnidentified[group])));
  for (int m = 0; m < con::CInt(g.GroupAlive[group]); ++m) {
    g.MonsterSpeed(group, m) = g.MonsterGroupStats(group, MonsterGroupStats::SpeedCode);
    con::Ext hp = g.MonsterGroupStats(group, 7);
    for (int d = 0; d < con::CInt(g.MonsterGroupStats(group, 6)); ++d)
      hp += con::Int(con::Rnd() * g.MonsterGroupStats(group, 5)) + 1;
    g.MonsterState(group, m, MonsterState::MaxHP) = static_cast<float>(hp);
    g.MonsterState(group, m, MonsterState::HP) = static_cast<float>(hp);
    g.MonsterState(group, m, MonsterState::Armour) = g.MonsterGroupStats(group, MonsterGroupStats::AC);
  }
}
STAND_IN void SetupMemberOpponent(Game& g, FightState&, int group) { g.GroupAlive[group] = 0; }
STAND_IN void SetupMadMemberGroup(Game& g, FightState&) {
  const int r = con::CInt(g.PartyState[con::CInt(g.GameState[GameState::MadMember])]) - 1;
  g.MonsterState(0, 0, MonsterState::MaxHP) = static_cast<float>(g.MemberValues(r, MemberValues::MaxHP));
  g.MonsterState(0, 0, MonsterState::HP) = static_cast<float>(g.MemberValues(r, MemberValues::HP));
}
STAND_IN void FightExit(Game& g, FightState& f) {
  for (int p = 1; p <= con::CInt(g.PartyState[PartyState::Count]); ++p) {
    con::Locate(56, 17 + p);
    con::Print(con::NumDouble(g.MemberValues(con::CInt(g.PartyState[p]) - 1, MemberValues::MaxHP)));
    for (int c = 24; c <= 34; ++c) g.PartyCombat(p - 1, c) = 0;
  }
  CloseSceneMusic(g);
  con::Cls();
  g.GameState[GameState::FightEndFlag] = 0;
  f.GroupTablesHeld = false;
}
// ---- Combat ----------------------------------------------------------------------------
STAND_IN void ShowGroupPicture(Game&, FightState& f) { f.FightPictureState = 0; }
STAND_IN void ChangeFightMessageTime(Game& g, FightState& f) {
  TCH(g);
  if (g.GameState[GameState::MonsterPicturesOff] > 0) return;
  for (int k = 0; k < 4; ++k) {
    f.FightGroupIndex = static_cast<float>(k);
    ShowGroupPicture(g, f);
  }
}
// Until the melee is built a blow of 1 to 8 lands every time.
STAND_IN void PrepareWeaponAttack(Game& g, FightState& f) {
  const int s = con::CInt(f.FightSlot), r = con::CInt(f.FightAttacker);
  const int t = con::CInt(g.PartyCombat(s, 0 + 1));
  const int gr = t / 10, m = t % 10;
  con::Locate(24, 7);
  con::Print(g.MemberNames[r] + con::Sjis(" は "));
  con::Locate(24, 9);
  con::Print(g.GroupNames(gr, con::CInt(g.GroupUnidentified[gr])) + con::Sjis(" を"));
  const float damage = static_cast<float>(con::Int(con::Rnd() * 8) + 1);
  float& hp = g.MonsterState(gr, m, MonsterState::HP);
  hp -= damage;
  if (hp <= 0) {
    hp = 0;
    con::Locate(24, 15);
    con::Print(g.GroupNames(gr, con::CInt(g.GroupUnidentified[gr])) + con::Sjis(" は倒れた"));
    g.GameValues[GameValues::FightExperience] += g.MonsterGroupStats(gr, MonsterGroupStats::Exp);
    if (g.GroupAlive[gr] > 0) g.GroupAlive[gr] -= 1;
  }
  TMWAIT(g);
  con::Color(6);
  g.PartyCombat(s, 0) = 0;
}
STAND_IN FightGo MemberNonMeleeAction(Game& g, FightState& f) {
  g.PartyCombat(con::CInt(f.FightSlot), 0) = 0;
  return FightGo::On;
}
STAND_IN void MonsterTurn(Game&, FightState&) {}
// Until the end of the round is built: fallen monsters leave, a party that
// cannot act or a field without monsters ends the fight.
STAND_IN FightGo ScheduleDone(Game& g, FightState&) {
  bool monsters = false;
  for (int k = 0; k < 4; ++k) {
    int to = 0;
    for (int m = 0; m < 9; ++m) {
      if (g.MonsterState(k, m, MonsterState::HP) < 1) continue;
      for (int c = 0; c < 12; ++c) g.MonsterState(k, to, c) = g.MonsterState(k, m, c);
      g.MonsterSpeed(k, to) = g.MonsterSpeed(k, m);
      ++to;
    }
    for (int m = to; m < 9; ++m)
      for (int c = 0; c < 12; ++c) g.MonsterState(k, m, c) = 0;
    g.GroupAlive[k] = static_cast<float>(to);
    if (to == 0) g.MonsterId[k] = -1;
    monsters = monsters || to > 0;
  }
  bool standing = false;
  for (int p = 1; p <= con::CInt(g.PartyState[PartyState::Count]); ++p) {
    const float w = g.MemberStats(con::CInt(g.PartyState[p]) - 1, MemberStats::Condition);
    standing = standing || w < 100 || w == 1001;
  }
  CCHEC4(g);
  if (g.GameState[GameState::ScreenMode] == 2) g.GameState[GameState::ScreenMode] = 5;
  CCHEC2(g);
  return monsters && standing ? FightGo::On : FightGo::Exit;
}
STAND_IN void SettleDrainedLevels(Game& g, FightState& f) {
  CCHEC4(g);
  if (g.GameState[GameState::ScreenMode] == 2) g.GameState[GameState::ScreenMode] = 5;
  CCHEC2(g);
  if (g.GameState[GameState::GuardianFight] == 0) ClearFightLair(g, f);
}
STAND_IN void ClearFightLair(Game&, FightState&) {}
STAND_IN void FightErrorHandler(Game&, FightState&, const con::RuntimeError& e) { throw e; }
// ---- Magic -------------------------------------------------------------------------------
STAND_IN bool CastSpellFromSheet(Game& g, int) {
  LOOK(g);
  return false;
}
// ---- Character sheet and items ---------------------------------------------------------
// ---- Training ground -----------------------------------------------------------------
// ---- Town facilities -------------------------------------------------------------------
// ---- Settings, sound, help and records ---------------------------------------------

}  // namespace game
