// Telling the chest's trap, by a member's skill or by the identify spell,
// and the disarm spell. A failed identification shows a random reading in
// the same words as a true one, so the player cannot tell them apart.
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/random.h"
#include "game/labyrinth_state.h"
#include "game/message_pause.h"
#include "game/packed.h"
#include "game/text_cut.h"
#include "labyrinth/floor_map.h"
#include "magic/spells.h"
#include "monsters/chest.h"
#include "monsters/chest_screen.h"
#include "monsters/trap_effects.h"

namespace game {

using con::Ext;
using namespace chest;

namespace {

// "罠は <name> です", or that there is none.
void PrintReading(const Game& g, int shown) {
  if (shown == TrapKind::None)
    con::Print(con::Sjis("罠は仕掛けられていない"));
  else
    con::Print(con::Sjis("罠は ") + g.TrapNames[shown] + con::Sjis(" です"));
}

// The true reading at the cursor, then its note.
void TrueReading(Game& g, FightState& f, int action) {
  const int shown = con::CInt(f.ChestTrap) < TrapKind::None ? con::CInt(f.ChestTrap) : TrapKind::None;
  PrintReading(g, shown);
  ChestTrapNote(g, f, shown, action);
}

struct ChestSpell {
  int spell;             // 7 or 42
  int pointsColumn;      // the current points of its school and level
  const char* question;
};
constexpr ChestSpell kIdentifySpell{7, PointsNowColumn(0, 2), "誰が判別の呪文を唱えますか ?"};
constexpr ChestSpell kDisarmSpell{42, PointsNowColumn(1, 4), "誰が解除の呪文を唱えますか ?"};

bool CanCast(const Game& g, int p, const ChestSpell& s) {
  const int slot = RosterSlotAt(g, p);
  return AbleAt(g, p) && g.MemberStats(slot, s.pointsColumn) >= 1 &&
         SpellDigitAboveZero(g, slot, s.spell);
}

bool SpellsFailHere(const Game& g) {
  const bool sealed = SealSetSinceLastSave(g);
  return OnSpellSealSquare(g) || sealed;
}

// Chooses the caster (position 1 alone for a party of one) and spends the
// point; false when the player went back or a lone member cannot cast.
bool CastOnChest(Game& g, FightState& f, const ChestSpell& s) {
  const int n = PartySize(g);
  for (;;) {
    if (n == 1) {
      f.FightChoice = 1;
    } else {
      Question(con::Sjis(s.question));
      con::Box(423, 132, 483, 168, 15);
      con::BoxFill(424, 133, 482, 167, 1);
      con::DrawText(412, 142, con::Sjis("0  戻る"), 13);
      for (int p = 1; p <= n; ++p) {
        const int i = p - 1;
        con::Box(254, 30 * i + 132, 391, 30 * i + 160, 15);
        con::BoxFill(255, 30 * i + 133, 390, 30 * i + 159, 1);
        con::DrawText(232, 30 * i + 138, " " + std::to_string(p) + "  " + g.MemberNames[RosterSlotAt(g, p)],
                      CanCast(g, p, s) ? 13 : 5);
      }
      f.FightChoice = static_cast<float>(PickMemberAnswer(g, f));
      if (f.FightChoice == 0) return false;
    }
    if (CanCast(g, con::CInt(f.FightChoice), s)) break;
    if (n == 1) return false;
  }
  con::BoxFill(232, 97, 600, 316, 0);
  g.GameState[GameState::CurrentMember] = static_cast<float>(RosterSlotAt(g, con::CInt(f.FightChoice)));
  g.GameState[GameState::SpellCode] = static_cast<float>(s.spell);
  g.GameState[GameState::PowerMultiplier] = 1;
  g.GameState[GameState::CasterSlot] = 0;
  SPU(g, RosterSlotAt(g, con::CInt(f.FightChoice)), s.spell, g.GameState[GameState::PowerMultiplier], 0);
  EraseQuestion();
  return true;
}

}  // namespace

void ChestTrapMisread(Game& g, FightState& f, int action) {
  int shown;
  do shown = static_cast<int>(con::Int(Ext(con::Rnd()) * 15 + 1));
  while (UnusedTrapKind(shown));
  PrintReading(g, shown);
  ChestTrapNote(g, f, shown, action);
}

void ChestTrapNote(Game& g, FightState& f, int shown, int action) {
  const int row = 17 + con::CInt(f.FightChoice);
  Blanks(67, row, 12);
  con::Color(3 + action);
  // The panel's field holds 12 cells; a cut never leaves half a character.
  PrintAt(67, row, shown == TrapKind::None ? con::Sjis("罠は無い") : CutToBytes(g.TrapNames[shown], 12));
  TMWAIT(g);
}

ChestStep ChestIdentifyBySkill(Game& g, FightState& f) {
  const int n = PartySize(g);
  bool someoneLeft = false;
  for (int p = 1; p <= n; ++p)
    if (g.GameState[GameState::SlotWork1 + p - 1] == 0) someoneLeft = true;
  if (!someoneLeft) return ChestStep::Menu;

  int p = 1;
  for (;;) {
    if (n == 1) {
      f.FightChoice = 1;
    } else {
      Question(con::Sjis("誰が罠の判別をしますか ?"));
      f.FightPickMode = 1;
      f.FightChoice = static_cast<float>(PickMember(g, f));
      f.FightPickMode = 0;
      if (f.FightChoice == 0) return ChestStep::Menu;
    }
    p = con::CInt(f.FightChoice);
    g.GameState[GameState::CurrentMember] = static_cast<float>(RosterSlotAt(g, p));
    if (g.GameState[GameState::SlotWork1 + p - 1] != 1 && AbleAt(g, p)) break;
    if (n == 1) return ChestStep::Menu;
  }
  con::BoxFill(232, 97, 600, 316, 0);
  g.GameState[GameState::SlotWork1 + p - 1] = 1;  // the try is spent, whatever it gives
  EraseQuestion();
  const Ext m = TrapSkillWeight(g, RosterSlotAt(g, p), 5, 4, 1);
  con::Locate(30, 9);
  con::Color(6);
  const Ext r = Ext(con::Rnd()) * 110;
  const Ext s = SkillAt(g, p);
  Ext t = 26 - s;
  if (t > 5) t = 5;
  if ((s * m > r) & (r > t))
    TrueReading(g, f, kChestIdentify);
  else
    ChestTrapMisread(g, f, kChestIdentify);
  return ChestStep::Menu;
}

ChestStep ChestIdentifySpell(Game& g, FightState& f) {
  if (!CastOnChest(g, f, kIdentifySpell)) return ChestStep::Menu;
  con::Locate(30, 9);
  con::Color(6);
  if (SpellsFailHere(g)) {
    // The point is spent all the same; the player is told the spell was lost.
    con::Print(con::Sjis("しかし呪文は失われている"));
    TMWAIT(g);
    return ChestStep::Menu;
  }
  ChestSpellReading(g, f);
  return ChestStep::Menu;
}

ChestStep ChestDisarmSpell(Game& g, FightState& f) {
  if (!CastOnChest(g, f, kDisarmSpell)) return ChestStep::Menu;
  return ChestSpellDisarm(g, SpellsFailHere(g));
}

void ChestSpellReading(Game& g, FightState& f) {
  if (Ext(con::Rnd()) * 100 < 95)
    TrueReading(g, f, kChestIdentifySpell);
  else
    ChestTrapMisread(g, f, kChestIdentifySpell);
}

ChestStep ChestSpellDisarm(Game& g, bool sealed) {
  con::Locate(30, 9);
  const Ext d = con::Rnd();
  return ChestDisarmOutcome(g, !((d * 100 > 50) | sealed));
}

}  // namespace game
