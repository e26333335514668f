// Surprise either way, the monsters' offer to negotiate, and the set-up of
// the groups after the first.
#include <string>

#include "combat/fight.h"
#include "combat/fight_util.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/random.h"
#include "game/choices.h"
#include "game/fight_arrays.h"
#include "game/items.h"
#include "game/message_pause.h"
#include "game/monster_group.h"
#include "game/packed.h"
#include "game/party_combat.h"
#include "game/rare_items.h"
#include "game/scene_music.h"
#include "game/upkeep.h"
#include "monsters/group_setup.h"

namespace game {

using namespace fight;
using con::Ext;

// True as soon as one member who can act carries, in any of the eight item slots, an item whose
// mark covers monsterType. Items held by members unable to act give no protection.
bool AmbushGuarded(Game& g, int monsterType) {
  for (int p = 1; p <= PartySize(g); ++p) {
    const int r = RosterSlotAt(g, p);
    if (!CanAct(g.MemberStats(r, MemberStats::Condition))) continue;
    for (int k = 1; k <= 8; ++k) {
      const float item = SlotItem(g, r, k);
      if (item == 0) continue;
      if (CarriesSlayMark(ItemPropsOf(item), monsterType)) return true;
    }
  }
  return false;
}

namespace {

// FightSurprise becomes 1 when the monsters have not noticed the party and 2 when they ambush it;
// SurpriseAndNegotiation uses 0 for neither.
void SurpriseMessage(Game& g, FightState& f, const char* text, float surprise) {
  con::Color(6);
  PrintAt(24, 10, ShownGroupName(g, 0) + con::Sjis(text));
  TMWAIT(g);
  f.FightSurprise = surprise;
}

void SetAlignment(Game& g, int roster, int alignment) {
  // The alignment is part of the class code, so the reference lets the changed code be written
  // back in place.
  float& code = g.MemberStats(roster, MemberStats::ClassCode);
  code = WithAlignment(code, alignment);
}

// Each member of alignment `from` turns to `to` three times in twenty.
void TurnAlignments(Game& g, int from, int to) {
  for (int p = 1; p <= PartySize(g); ++p) {
    const int r = RosterSlotAt(g, p);
    // The roll is drawn for every member, matching or not, so the count of random numbers used
    // depends on the party's size alone. A member turns on a roll below 0.15.
    const Ext roll = con::Rnd();
    if (AlignmentOf(g.MemberStats(r, MemberStats::ClassCode)) == from && roll * 20 < 3) SetAlignment(g, r, to);
  }
}

void ClearOffer() {
  for (int row = 8; row <= 10; ++row) Blanks(14, row, 50);
}

// The offer: true when the party chose to negotiate.
bool AskNegotiation(Game& g) {
  PrintAt(24, 8, ShownGroupName(g, 0) + con::Sjis(" は交渉を求めています"));
  Blanks(24, 10, 50);
  con::Color(7);
  PrintAt(31, 10, con::Sjis("どうしますか ?"));
  con::Color(6);
  // The pair is cut at x 305, the gap between the boxes split between them.
  static constexpr Choice kAnswers[] = {
      {.box = {180, 220, 296, 276}, .keys = "1", .value = 1, .hit = {180, 220, 304, 276}},
      {.box = {334, 220, 450, 276}, .keys = "2", .value = 2, .hit = {305, 220, 450, 276}},
  };
  DrawButton(kAnswers[0]);
  con::DrawText(166, 239, "1", 13);
  con::DrawText(206, 230, con::Sjis("戦う"), 13, 2, 2);
  DrawButton(kAnswers[1]);
  con::DrawText(320, 239, con::Sjis("2    交渉する"), 13);
  for (;;) {
    const std::string key = KeyOrClick(g);
    const int answer = g.GameState[GameState::MouseClicked] != 0
                           ? ChoiceOfClick(kAnswers, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY])
                           : ChoiceOfKey(kAnswers, key);
    // A negative answer means nothing was chosen and the loop asks again; 1 returns false for
    // fighting, 2 true for negotiating.
    if (answer >= 0) return answer == 2;
  }
}

}  // namespace

// Group 0 is set up first because its type and name are needed for the surprise and the offer. The
// other groups wait until the talks are over, since a successful one leaves with Exit before they
// are needed.
FightGo SurpriseAndNegotiation(Game& g, FightState& f) {
  CCHEC2(g);
  f.FightSlot = 0;
  if (g.GameState[GameState::GuardianFight] == 0)
    SetupGroupMonsters(g, f, 0);
  else
    SetupMemberOpponent(g, f, 0);
  f.FightSurprise = 0;
  const int type = MonsterTypeOf(g.MonsterGroupStats(0, MonsterGroupStats::TypeCode));

  bool negotiate = false;
  // With this stone power the party surprises the monsters without a roll, and no offer can follow
  // because negotiate stays false.
  if (StonePowerNow(g) == StonePower::Unnoticed) {
    SurpriseMessage(g, f, " はまだ気づかない", 1);
  } else {
    const Ext first = con::Rnd();
    // Surprise is considered only on a first roll of at most 0.10, and not against guardians or a
    // mad member.
    if (!(first * 100 > 10 || g.GameState[GameState::GuardianFight] > 0 || g.GameState[GameState::MadMember] > 0)) {
      // The monsters win when the roll exceeds 260 + 3 * luck out of 600. Luck 10 gives 290, so
      // they win a little over half the time; from luck 114 the bound passes 600 and the party
      // always has the surprise.
      if (con::Rnd() * 600 > 300 + 3 * static_cast<Ext>(f.FightTopLuck) - 40) {
        if (!AmbushGuarded(g, type)) SurpriseMessage(g, f, " に不意討ちされた", 2);
        // The offer stays possible even when a guarding item has prevented the ambush.
        negotiate = true;
      } else {
        SurpriseMessage(g, f, " はまだ気づかない", 1);
      }
    }
  }

  if (negotiate && g.MonsterGroupStats(0, MonsterGroupStats::NoNegotiationFlag) <= 9999) {
    int lean = 0;
    // Alignments 1, 2 and 3 add -1, 0 and 1, so a positive lean makes an offer less likely.
    for (int p = 1; p <= PartySize(g); ++p) lean += AlignmentOf(g.MemberStats(RosterSlotAt(g, p), MemberStats::ClassCode)) - 2;
    // Six members of alignment 1 give lean -6 and a bound of 32 out of 50, or 64 percent; six of
    // alignment 3 give 20, or 40 percent.
    if (!(con::Rnd() * 50 > 26 - lean)) {
      // An offer cancels the ambush, whichever answer the party gives.
      f.FightSurprise = 0;
      if (!AskNegotiation(g)) {
        con::BoxFill(180, 220, 450, 276, 0);
        ClearOffer();
        TurnAlignments(g, 1, 3);
      } else {
        ClearOffer();
        con::BoxFill(180, 220, 450, 276, 0);
        // Members may turn for having agreed to talk, before it is known whether the talks
        // succeed. Failure, about one time in twenty, leads on to the fight.
        TurnAlignments(g, 3, 1);
        if (!(con::Rnd() * 100 > 95)) {
          PrintAt(24, 10, con::Sjis("交渉がうまくいった     "));
          TMWAIT(g);
          return FightGo::Exit;
        }
      }
    }
  }

  if (g.GameState[GameState::MadMember] > 0) {
    SetupMadMemberGroup(g, f);
  } else if (g.GameState[GameState::GuardianFight] > 0) {
    for (int k = 1; k < kMonsterGroups; ++k) {
      // Group k faces the party position k + 1, so a party of three fills groups 0 to 2 and leaves
      // the rest alone.
      if (k >= PartySize(g)) continue;
      f.FightSlot = static_cast<float>(k);
      SetupMemberOpponent(g, f, k);
    }
  } else {
    for (int k = 1; k < kMonsterGroups; ++k) {
      // An id of -1 or less marks an empty group, which is neither sized nor filled.
      if (g.MonsterId[k] <= -1) continue;
      f.FightSlot = static_cast<float>(k);
      RollGroupSize(g, f, k);
      SetupGroupMonsters(g, f, k);
    }
  }
  // Empty groups get level 0 so that no level from earlier remains.
  for (int k = 0; k < kMonsterGroups; ++k)
    g.GroupLevel[k] = g.MonsterId[k] > -1 ? g.MonsterGroupStats(k, MonsterGroupStats::Level) : 0;
  CCHEC3(g);
  CloseSceneMusic(g);
  return FightGo::On;
}

}  // namespace game
