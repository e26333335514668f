// The encounter: the opening, the monster level the floor allows, the
// encounter pictures, the groups and the fight's starting state.
#include "combat/fight.h"
#include "combat/fight_util.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "console/files.h"
#include "runtime/numeric.h"
#include "runtime/random.h"
#include "game/fight_arrays.h"
#include "game/monster_group.h"
#include "game/packed.h"
#include "game/party_combat.h"
#include "game/scene_music.h"
#include "labyrinth/floor_map.h"
#include "monsters/generate.h"
#include "monsters/group_setup.h"
#include "monsters/mirror.h"

namespace game {

using namespace fight;
using con::Ext;
using con::Int;

// Prepares a fight in separate steps that hand results on through FightState. The opening draws
// the message and notes whether the encounter music exists, which later decides if pictures are
// shown and how long the pauses last. MonsterLevelRoll leaves a level and a cap; EncounterPictures
// must read the level before GroupGeneration overwrites it for the further groups, which are
// rolled under the cap. FightStateReset finds the party's best level, so it has to run before
// EncounterKindAdjust and FirstGroupCount, which ease the encounter for a weak party.
void EncounterOpening(Game& g, FightState& f) {
  // The generator moves on by the party's level and the clock, so no two
  // encounters roll alike.
  const int first = con::CInt(con::Mod(f.FightEntryLevel, 29)) + 3;
  // An entry level of 30 leaves a remainder of 1, so four numbers are drawn here; the clock below
  // adds at least two more.
  for (int i = 0; i < first; ++i) con::Rnd();
  const int seconds = con::ClockSeconds();
  for (int i = 0; i < seconds + 2; ++i) con::Rnd();

  Blanks(0, 1, 78);
  f.FightFloor = g.PartyState[PartyState::Floor];
  g.GameState[GameState::ShopApproach] += 30;
  con::Box(118, 118, 522, 242, 7);
  con::Box(119, 119, 521, 241, 7);
  con::Box(120, 120, 520, 240, 7);
  const int mad = MadPosition(g);
  if (mad > 0) {
    con::DrawText(160, 162, g.MemberNames[RosterSlotAt(g, mad)] + con::Sjis("が狂った"), 5, 2, 2);
    con::Wait(150);
  } else {
    con::DrawText(160, 162, con::Sjis("モンスターと遭遇した"), 5, 2, 2);
  }

  // Kept in the state and not just used here, since EncounterPictures tests it again.
  f.FightEncounterFileFound = MusicFileExists(SceneMusicFile(g, "ENCOUN")) ? 1 : 0;
  if (f.FightEncounterFileFound == 1 && g.GameState[GameState::MusicState] <= 0) {
    PlaySceneMusic(g, "ENCOUN");
    con::Wait(70);
  }

  g.GameValues[GameValues::FightExperience] = 0;
  f.GroupTablesHeld = true;
  // No group has an id or has been seen yet, and each starts as its own origin.
  for (int k = 0; k < kMonsterGroups; ++k) {
    f.FightGroupIds[k] = 0;
    f.FightGroupSeen[k] = 0;
    f.FightGroupOrigin[k] = static_cast<float>(k);
  }
}

namespace {

// The cap of floors from 21 on.
Ext DeepFloorCap(Game& g, FightState& f, Ext floor) {
  // Each thousand floors loosens the three rolls below a little. Below floor 1000 k is 0, and the
  // second and third come up about once in 200 and once in 100.
  const Ext k = Int(floor / 1000);
  Ext c = Int(floor / 2) + 17;
  if (g.GameState[GameState::ExpertMode] != 0) {
    // Expert mode adds 50 for each success in a row, up to six. The chance falls from 60% to 10%,
    // and the first miss ends it.
    for (int n = 0; n < 6 && con::Rnd() * 10 > 4 + n; ++n) c += 50;
  }
  bool topped = false;
  // Each pass draws all three numbers whether or not the floor lets them count, and goes on only
  // while the third succeeds. The first needs k of at least 5, so floor 5000; the others need
  // floors 500 and 100. From floor 21 to 99 nothing is added here.
  for (;;) {
    const Ext r1 = con::Rnd();
    if (r1 * 2000 > 2004 - k && c < 20000) c += 10000;
    const Ext r2 = con::Rnd();
    if (r2 * 200 > 199 - k && floor > 499 && c < 29000) c += 1000;
    const Ext r3 = con::Rnd();
    if (!(r3 * 100 > 99 - k && floor > 99 && c < 29900)) break;
    c += 100;
    if (c > 29998) {
      c = 29999;
      topped = true;
      break;
    }
  }
  // A cap that hit the ceiling above skips both the slow climb and the limit of ten times the
  // floor.
  if (!topped) {
    for (;;) {
      const bool creep = floor <= 35 ? con::Rnd() * 10 > 9 : con::Rnd() * 6 > 5;
      if (!creep) break;
      c += Int(con::Rnd() * 5) + 1;
      if (c > 29998) break;
      // Both numbers are drawn before either is tested. The cap is held to 5 * floor unless both
      // miss, about once in 100000.
      const bool a = con::Rnd() * 100 > 1;
      const bool b = con::Rnd() * 1000 < 999;
      if (c > 5 * floor && (a || b)) {
        c = 5 * floor;
        break;
      }
      if (c >= 29995) break;
    }
    if (c > 10 * floor) c = 10 * floor;
    if (c > 29998) c = 29999;
  }
  // Above floor 100 a weak party is held back: entry level 3 allows at most 24, though floor 21
  // starts from 27.
  if (c > 8 * static_cast<Ext>(f.FightEntryLevel) && floor < 100) c = Int(8 * static_cast<Ext>(f.FightEntryLevel));
  const float p = g.PartyState[PartyState::Position];
  const int x = PositionX(p), y = PositionY(p);
  // Away from a former lair a fifth is taken off, rounded down: 27 becomes 21. The cap never falls
  // below 1.
  if (!WasLairAt(g, x, y)) {
    c = Int(c * 4 / 5);
    if (c < 1) c = 1;
  }
  return c;
}

}  // namespace

void MonsterLevelRoll(Game& g, FightState& f) {
  const Ext floor = g.PartyState[PartyState::Floor];
  const Ext bonus = g.GameState[GameState::BonusFloor];
  Ext cap, level;
  // A bonus floor replaces the real one. With 30 the cap is 20 and the level 14 to 19; a small
  // bonus is lifted to a cap of 10 and a level of 5.
  if (bonus > 0) {
    cap = Int(bonus * 2 / 3);
    if (cap < 10) cap = 10;
    level = Int(bonus * 7 / 15);
    level += Int(con::Rnd() * Int(bonus / 5));
    if (level < 5) level = 5;
  } else if (floor < 4) {
    // Floor 1 gives a cap of 4 and levels 0 to 4, floor 3 a cap of 10 and levels 2 to 10.
    cap = 3 * floor + 1;
    level = Int(con::Rnd() * (2 * floor + 3)) + floor - 1;
  } else if (floor < 21) {
    cap = floor + 7;
    level = Int(con::Rnd() * 9) + floor - 1;
  } else {
    cap = DeepFloorCap(g, f, floor);
    // The level comes from the upper half: a cap of 27 gives h = 14 and levels 14 to 27.
    const Ext h = Int(cap / 2) + 1;
    level = Int(con::Rnd() * h) + h;
  }
  f.FightLevelCap = con::Sng(cap);
  f.FightMonsterLevel = con::Sng(level);
  // Folds the level into pictures 1 to 50: level 73 gives 24.
  f.FightSpeciesPicture = con::Sng(con::Mod(level, 50) + 1);
}

namespace {

// A picture that will not load: the species picture stands in for the
// monster's own, and when that fails too the pictures are skipped.
bool PictureFailed(FightState& f) {
  // The load may have stopped halfway, so the file and picture are let go before the next try.
  // State 77 means the monster's own picture is being tried, 78 the species picture, 0 that both
  // failed; in any other state the error is not ours and the caller throws it on.
  con::FileCloseAll();
  con::FreePicture();
  if (f.FightPictureState == 77) {
    f.FightPictureState = 78;
    return true;
  }
  if (f.FightPictureState == 78) {
    f.FightPictureState = 0;
    return true;
  }
  return false;
}

// Where one of the encounter's two pictures goes, and the box cleared under it.
struct PicturePlace {
  int x, y, size;
  int clearX1, clearY1, clearX2, clearY2;
};
constexpr PicturePlace kSmallPicture{272, 128, 96, 118, 118, 522, 242};
// Both pictures are centred on pixel 320, 176. The area cleared for this one is the place of the
// small picture, which it covers.
constexpr PicturePlace kLargePicture{224, 80, 192, 272, 128, 370, 228};

// Shows the picture; false when it would not load, with the species picture
// put in its place while that has not failed too.
bool PictureShown(FightState& f, float& picture, const PicturePlace& p) {
  try {
    con::LoadPicture(PictureFile(con::CInt(picture)));
    // Cleared only once the load has succeeded, so a failed one leaves the message on the screen.
    con::BoxFill(p.clearX1, p.clearY1, p.clearX2, p.clearY2, 0);
    con::DrawPicture(p.x, p.y, p.x + p.size - 1, p.y + p.size - 1);
    con::FileCloseAll();
    con::FreePicture();
    return true;
  } catch (const con::RuntimeError&) {
    if (!PictureFailed(f)) throw;
    // The caller's own number changes through the reference, so its next try loads the species
    // picture.
    if (f.FightPictureState == 78) picture = f.FightSpeciesPicture;
    return false;
  }
}

}  // namespace

void EncounterPictures(Game& g, FightState& f) {
  const bool off = g.GameState[GameState::MonsterPicturesOff] == 1 || g.GameState[GameState::GuardianFight] > 0;
  const bool shown = g.GameState[GameState::MadMember] <= 0 && f.FightEncounterFileFound == 1 &&
                     g.GameState[GameState::MusicState] <= 0;
  // With the pictures off only the first pause is kept; when nothing is to be shown, that is
  // skipped as well.
  enum { Small, FirstPause, Large, LastPause } step = off ? FirstPause : Small;
  if (!shown) step = LastPause;
  float picture = f.FightMonsterLevel + 1;
  if (step == Small) f.FightPictureState = 77;
  while (step != LastPause) {
    switch (step) {
      case Small:
        // The species picture is tried in the same place.
        if (PictureShown(f, picture, kSmallPicture) || f.FightPictureState != 78) step = FirstPause;
        break;
      case FirstPause:
        con::Wait(70);
        if (f.FightPictureState == 0 || off) {
          step = LastPause;
          break;
        }
        if (f.FightPictureState == 78) picture = f.FightSpeciesPicture;
        step = Large;
        break;
      case Large:
        // The species picture starts again from the small one.
        if (PictureShown(f, picture, kLargePicture))
          step = LastPause;
        else
          step = f.FightPictureState == 78 ? Small : FirstPause;
        break;
      case LastPause:
        break;
    }
  }
  // Done loading: a later error is no failure of these pictures.
  f.FightPictureState = 0;
  con::Wait(f.FightEncounterFileFound == 1 ? 100 : 60);
  // Covers the message's frame as well as the large picture, which reaches above and below it.
  con::BoxFill(118, 80, 522, 274, 0);
}

void GroupGeneration(Game& g, FightState& f) {
  if (g.GameState[GameState::MadMember] > 0) {
    DuelMonster(g, f);
  } else if (g.GameState[GameState::GuardianFight] != 0) {
    for (int k = 0; k < kMonsterGroups; ++k) MirrorGroups(g, f, k);
  } else {
    GenerateMonster(g, f, 0);
    static const int kChance[4] = {0, 95, 90, 85};
    for (int k = 1; k < kMonsterGroups; ++k) {
      // Drawn even when the floor already ends the groups. Floors 1 to 3 hold at most that many
      // groups; deeper down a fourth comes about 73% of the time, since one refusal also ends all
      // later groups.
      const bool refused = con::Rnd() * 100 > kChance[k];
      if (f.FightFloor == k || refused) {
        for (int j = k; j < kMonsterGroups; ++j) {
          g.MonsterId[j] = -1;
          g.GroupAlive[j] = 0;
        }
        break;
      }
      Ext level;
      do {
        // Past floor 7 a level below half the cap is rolled again: a cap of 17 leaves 9 to 16.
        // Higher up the first roll stands.
        level = Int(con::Rnd() * f.FightLevelCap);
      } while (level < static_cast<Ext>(f.FightLevelCap) / 2 && g.PartyState[PartyState::Floor] > 7);
      f.FightMonsterLevel = con::Sng(level);
      GenerateMonster(g, f, k);
    }
  }
  for (int k = 0; k < kMonsterGroups; ++k) f.FightGroupIds[k] = g.MonsterId[k];
}

void FightStateReset(Game& g, FightState& f) {
  g.ActionOrder.fill(0);
  g.MonsterSpeed.fill(0);
  for (int k = 0; k < kMonsterGroups; ++k) {
    g.GroupAlive[k] = 0;
    g.GroupUnidentified[k] = 1;
  }
  // Must follow the loop above, which marks every group unidentified.
  if (g.PartyState[PartyState::IdentifySpell] != 0 && g.GameState[GameState::Affliction] != 3) {
    for (int k = 0; k < kMonsterGroups; ++k) {
      g.GroupUnidentified[k] = 0;
      f.FightGroupSeen[k] = 1;
    }
  }
  for (int s = 0; s < 6; ++s) {
    g.MarchOrder[s] = g.PartyState[s + 1];
    for (int c : {21, 22, 23, 34}) g.PartyCombat(s, c) = 0;
  }
  g.MonsterState.fill(0);

  // The best of the whole party counts, with no look at condition, so a dead member's level still
  // raises it.
  f.FightTopLevel = 0;
  f.FightTopKnowledge = 0;
  f.FightTopLuck = 0;
  for (int p = 1; p <= PartySize(g); ++p) {
    const double level = g.MemberValues(RosterSlotAt(g, p), MemberValues::Level);
    if (level > f.FightTopLevel) f.FightTopLevel = level;
    const float knowledge = g.PartyCombat(p - 1, PartyCombat::EffectiveStatColumn(Stat::Knowledge));
    const float luck = g.PartyCombat(p - 1, PartyCombat::EffectiveStatColumn(Stat::Luck));
    if (knowledge > f.FightTopKnowledge) f.FightTopKnowledge = knowledge;
    if (luck > f.FightTopLuck) f.FightTopLuck = luck;
  }
  RoundSquare(g, f);
}

void EncounterKindAdjust(Game& g, FightState& f) {
  // A kind above Lair is settled here and returns, so a weak party does not soften it.
  if (f.FightEncounterKind > Encounter::Lair) {
    f.FightEncounterKind = Encounter::Lair;
    return;
  }
  const double top = f.FightTopLevel, floor = f.FightFloor;
  // On floor 5 a best level of 8 turns a kind above Random into MarkedSquare, and 6 makes it
  // Random. The guardian test comes last so that it overrides both.
  if (top < floor + 4 && f.FightEncounterKind > Encounter::Random) f.FightEncounterKind = Encounter::MarkedSquare;
  if (top < floor + 2) f.FightEncounterKind = Encounter::Random;
  if (g.GameState[GameState::GuardianFight] == 1) f.FightEncounterKind = Encounter::Lair;
}

void FirstGroupCount(Game& g, FightState& f) {
  f.FightSlot = 0;
  if (g.GameState[GameState::MadMember] > 0) {
    RollGroupSize(g, f, 0);
    g.GroupUnidentified[0] = 0;
    return;
  }
  if (g.GameState[GameState::GuardianFight] == 0) RollGroupSize(g, f, 0);
  const double top = f.FightTopLevel, floor = f.FightFloor;
  const int n = PartySize(g);
  // Halves rounding up: 5 becomes 3 and 4 becomes 2.
  auto halve = [&](int k) { g.GroupAlive[k] = con::Sng(Int((static_cast<Ext>(g.GroupAlive[k]) + 1) / 2)); };
  if (floor == 1 && top < n + 1 && g.GroupAlive[0] > 3) halve(0);
  // On floor 1 the first group can be halved twice, since the loop's test is then the same: 9
  // becomes 5, then 3. On floor 3 six members count as weak below level 19.
  for (int k = 0; k < kMonsterGroups; ++k)
    if (floor < 5 && top < floor * n + 1 && g.GroupAlive[k] > 3) halve(k);
}

void FightFrame(Game& g, FightState& f) {
  RedrawGroupPictures(g, f);
  con::Box(200, 140, 440, 260, 0);
  Blanks(29, 10, 20);
  con::Box(50, 14, 600, 93, 15);
  con::Box(0, 320, 639, 431, 15);
  con::Line(1, 376, 638, 376, 14);
  if (g.GameState[GameState::ScreenMode] == 2) g.GameState[GameState::ScreenMode] = 5;
}

}  // namespace game
