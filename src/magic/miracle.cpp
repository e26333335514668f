// The effect of one miracle code, from a miracle spell or a miracle
// ring. It reports nothing: every call ends by clearing the middle of the
// screen and letting CCHEC2 put the party in order.
#include <string>
#include <vector>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numform.h"
#include "runtime/random.h"
#include "game/choices.h"
#include "game/fight_arrays.h"
#include "game/labyrinth_state.h"
#include "game/member_caps.h"
#include "game/monster_group.h"
#include "game/packed.h"
#include "game/party_combat.h"
#include "game/spell_exit.h"
#include "game/upkeep.h"
#include "labyrinth/floor_map.h"
#include "labyrinth/flread.h"
#include "magic/spell_rules.h"
#include "magic/spells.h"

namespace game {

using con::Ext;

namespace {

void AllMonstersDie(Game& g) {
  // The hundreds of CasterTarget name the member credited with the kills: 305 gives 3.
  const int caster = con::CInt(con::Int(Ext(g.GameState[GameState::CasterTarget]) / 100));
  for (int grp = 0; grp < kMonsterGroups; ++grp) {
    for (int mon = 0; mon < kMonstersPerGroup; ++mon) {
      // Monsters already down are passed over, so none is counted or paid for a second time.
      if (g.MonsterState(grp, mon, MonsterState::HP) < 1) continue;
      g.MonsterState(grp, mon, MonsterState::HP) = 0;
      g.MonsterState(grp, mon, MonsterState::Action) = MonsterAction::Nothing;
      CountKill(g, caster);
      double& pool = g.GameValues[GameValues::FightExperience];
      pool = con::Dbl(Ext(pool) + g.MonsterGroupStats(grp, MonsterGroupStats::Exp) +
                            10000 * Ext(g.MonsterGroupStats(grp, MonsterGroupStats::ExpHigh)));
    }
    // Set once for each group after its monsters, in step with the hit points that are now all
    // below 1.
    g.GroupAlive[grp] = 0;
  }
}

void SealMonsterSpells(Game& g) {
  for (int grp = 0; grp < kMonsterGroups; ++grp) {
    for (int mon = 0; mon < kMonstersPerGroup; ++mon) {
      // Only standing monsters are sealed; the seals of the fallen stay as they were.
      if (g.MonsterState(grp, mon, MonsterState::HP) <= 0) continue;
      float& seals = g.MonsterState(grp, mon, MonsterState::Seals);
      seals = WithSpellsSealed(seals);
    }
  }
}

// The party's buttons, valued by position, and the back button (-1).
std::vector<Choice> RevivalChoices(int size) {
  // The back button is element 0 and position i is element i. ReviveOne relies on this order:
  // back() of a list made for size i is the button of position i, and front() is the back button
  // even for size 0. Position 1 spans y 192 to 221, and each further one lies 36 lower.
  std::vector<Choice> choices{{.box = {480, 113, 544, 156}, .value = -1}};
  for (int i = 1; i <= size; ++i) choices.push_back({.box = {212, 156 + 36 * i, 396, 185 + 36 * i}, .value = i});
  return choices;
}

// The chooser of the dead member to revive.
void ReviveOne(Game& g) {
  // Every member gets a button, in colour 6 if revivable and colour 2 if not. With no candidate
  // nobody is changed, a single candidate is revived without asking, and two or more open the
  // prompt.
  for (int row = 6; row <= 23; ++row) Blanks(0, row, 79);
  con::BoxFill(0, 320, 639, 431, 0);
  const int size = PartySize(g);
  int candidates = 0;
  int last = 0;
  for (int i = 1; i <= size; ++i) {
    if (Revivable(ConditionAt(g, i))) {
      con::Color(6);
      ++candidates;
      last = i;
    } else {
      con::Color(2);
    }
    DrawButton(RevivalChoices(i).back());
    con::Locate(24, 2 * i + 9);
    con::Print(con::NumSingle(static_cast<float>(i)) + "     " + g.MemberNames[RosterSlotAt(g, i)]);
  }
  con::Color(6);
  if (candidates == 0) return;

  int p = last;
  if (candidates > 1) {
    DrawButton(RevivalChoices(0).front());
    con::DrawText(464, 126, con::Sjis("0   戻る"), 13);
    con::Color(7);
    PrintAt(23, 7, con::Sjis("だれを生き返らせますか ?"));
    for (;;) {
      const std::string key = KeyOrClick(g);
      p = 0;
      if (key.empty()) {
        // An empty key stands for a mouse click. The result is -1 for the back button, 0 when no
        // button was hit, which waits for the next input, or else a party position.
        p = ChoiceOfClick(RevivalChoices(size), g.GameState[GameState::MouseX], g.GameState[GameState::MouseY], 0);
        if (p < 0) return;
        if (p == 0) continue;
      } else {
        if (key == "0") {
          con::BoxFill(464, 113, 544, 156, 0);
          return;
        }
        p = KeyDigit(key);
        // The range is checked before the position is used to look up a condition, so a digit
        // beyond the party's size is ignored.
        if (p < 1 || p > size) continue;
        con::BoxFill(464, 113, 544, 156, 0);
      }
      if (Revivable(ConditionAt(g, p))) break;
    }
  }
  // At this point p is a revivable position, either the only candidate or the one the loop
  // accepted. The member comes back with a single hit point.
  ConditionAt(g, p) = Cond::Normal;
  g.MemberValues(RosterSlotAt(g, p), MemberValues::HP) = 1.0;
}

void BackToTown(Game& g) {
  g.GameState[GameState::LeftFloor] = g.PartyState[PartyState::Floor];
  KIKAN(g);
  SetSpellExit(g, SpellExit::Town);
}

void OneFloorUp(Game& g) {
  // There is no floor above the first, so from there the miracle is the same as the return to
  // town.
  if (g.PartyState[PartyState::Floor] == 1) {
    BackToTown(g);
    return;
  }
  g.PartyState[PartyState::PreviousFloor] = g.PartyState[PartyState::Floor];
  g.PartyState[PartyState::PreviousPosition] = g.PartyState[PartyState::Position];
  g.GameState[GameState::LeftFloor] = g.PartyState[PartyState::Floor];
  con::Color(4);
  // The flag is up only while FLREAD runs, and the floor number is lowered before that call.
  g.GameState[GameState::TeleportBuild] = 1;
  g.PartyState[PartyState::Floor] = con::Sng(Ext(g.PartyState[PartyState::Floor]) - 1);
  FLREAD(g);
  g.GameState[GameState::TeleportBuild] = 0;
  LiftSpellSeal(g);
  // Any square but rock; the builder leaves row and column 19 free of it.
  const int facing = PositionFacing(g.PartyState[PartyState::Position]);
  for (;;) {
    // Each coordinate falls in 0..19: a draw of 0.99 gives INT(19.8) = 19. The facing is kept from
    // before the move, and both coordinates are drawn again after a hit on rock.
    const int x = static_cast<int>(con::Int(Ext(con::Rnd()) * 20));
    const int y = static_cast<int>(con::Int(Ext(con::Rnd()) * 20));
    g.PartyState[PartyState::Position] = MakePosition(facing, x, y);
    if (SquareAt(g, x, y) != SquareCode::Rock) break;
  }
  // The previous place, noted above as the floor being left, is now overwritten with the arrival
  // square, so that previous and current agree once the party has landed.
  g.PartyState[PartyState::PreviousPosition] = g.PartyState[PartyState::Position];
  g.PartyState[PartyState::PreviousFloor] = g.PartyState[PartyState::Floor];
  SetSpellExit(g, SpellExit::RandomSquare);
}

// The roster slot of the ring's wearer at party position p; nobody when the
// position is not one of the party's (a spell passes 0).
int WearerSlot(const Game& g, int p) {
  if (p < 1 || p > PartySize(g)) return -1;
  return RosterSlotAt(g, p);
}

void RaiseMaxHP(Game& g, int wearer) {
  const int m = WearerSlot(g, wearer);
  if (m < 0) return;
  double& most = g.MemberValues(m, MemberValues::MaxHP);
  // The gain is 10 to 20: a draw of 0.5 adds 10 + INT(5.5) = 15. Only the maximum grows; the
  // current hit points are not touched.
  most = con::Dbl(Ext(most) + 10 + con::Int(Ext(con::Rnd()) * 11));
}

void ChangeClass(Game& g, int code, int wearer) {
  // Code 19 is class 0 and code 26 is class 7; higher codes are turned away below, before they can
  // index ClassTable.
  const int k = code - 19;
  const int m = WearerSlot(g, wearer);
  if (m < 0 || k > 7) return;
  float& cls = g.MemberStats(m, MemberStats::ClassCode);
  cls = WithClass(cls, k);
  // All eight item slots lose their equipped mark, whether or not the new class could use the
  // item.
  for (int n = 1; n <= 8; ++n) {
    float& v = g.MemberStats(m, MemberStats::SlotFlagsColumn(n));
    v = WithEquipped(v, false);
  }
  // A class without spells is finished here. For the others SPM runs with the member in
  // CurrentMember and SpellPick reset to 0.
  if (!CastsSpells(g.ClassTable(k, ClassTable::Abilities))) return;
  g.GameState[GameState::CurrentMember] = static_cast<float>(m);
  g.GameState[GameState::SpellPick] = 0;
  SPM(g);
}

void CommonEnd(Game& g) {
  for (int row = 7; row <= 21; ++row) Blanks(20, row, 50);
  // Wipes the column of buttons that ReviveOne may have left; the box ends at 401 because the
  // button of position 6 does, at 185 + 36 * 6.
  con::BoxFill(212, 192, 396, 401, 0);
  if (g.GameState[GameState::ScreenMode] == 2) g.GameState[GameState::ScreenMode] = 5;
  CCHEC2(g);
}

void RunEffect(Game& g, int code, int wearer) {
  const int size = PartySize(g);
  switch (code) {
    case 1: AllMonstersDie(g); break;
    case 2:
      for (int i = 1; i <= size; ++i) {
        float& ac = g.PartyCombat(i - 1, PartyCombat::ArmourClass);
        // Lowers the value by 50 for each position; PartyCombat counts party slots from 0, hence i
        // - 1.
        ac = con::Sng(Ext(ac) - 50);
      }
      break;
    case 3:
      for (int i = 1; i <= size; ++i) {
        // Members who do not count as alive keep their condition, so this miracle does not raise
        // the dead; that is left to code 7.
        if (CountsAlive(ConditionAt(g, i))) ConditionAt(g, i) = Cond::Normal;
      }
      break;
    case 4:
      for (int i = 1; i <= size; ++i) {
        const int m = RosterSlotAt(g, i);
        if (CountsAlive(ConditionAt(g, i))) g.MemberValues(m, MemberValues::HP) = g.MemberValues(m, MemberValues::MaxHP);
      }
      break;
    case 5:
      for (int i = 1; i <= size; ++i) {
        const int m = RosterSlotAt(g, i);
        for (int l = 1; l <= 8; ++l) {
          // Refills both schools, 0 and 1, on all eight spell levels, whatever the member's
          // condition.
          magic::PointsNow(g, m, 0, l) = magic::PointsMax(g, m, 0, l);
          magic::PointsNow(g, m, 1, l) = magic::PointsMax(g, m, 1, l);
        }
      }
      break;
    case 6: SealMonsterSpells(g); break;
    case 7: ReviveOne(g); break;
    case 8: OneFloorUp(g); break;
    case 9: BackToTown(g); break;
    case 10: RaiseMaxHP(g, wearer); break;
    default: break;
  }
}

}  // namespace

bool MiracleIdleOutsideFight(const Game& g, int code) {
  // These codes act on monsters or on the party's fight values, so the floor does not matter;
  // codes 8 and 9 are idle only in town, where the floor is below 1.
  if (code == 1 || code == 2 || code == 6) return true;
  return g.PartyState[PartyState::Floor] < 1 && (code == 8 || code == 9);
}

void WorkMiracle(Game& g, int wearer) {
  const int code = con::CInt(g.GameState[GameState::CellOrMiracle]);
  const bool inTown = g.PartyState[PartyState::Floor] < 1;
  // In town codes 3, 4, 5, 7, 10 and those from 19 on still work. Codes 11 to 18 do nothing
  // anywhere.
  if (inTown && (code < 3 || code == 6 || code == 8 || code == 9)) {
    // Refused in town: only the common end.
  } else if (code > 10) {
    if (code >= 19) ChangeClass(g, code, wearer);
  } else {
    RunEffect(g, code, wearer);
  }
  // Runs on every path, including a refusal and a revival that was called off.
  CommonEnd(g);
}

}  // namespace game
