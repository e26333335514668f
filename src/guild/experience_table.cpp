/*
 * Builds a grid of experience figures, a column per class and a row per level, then waits for a
 * key or a click. The figures grow by the class's factor up to level 14 and by a constant step
 * after it.
 */
#include "guild/experience_table.h"

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/using.h"
#include "game/message_pause.h"
#include "game/mouse.h"
#include "game/packed.h"
#include "game/screen_text.h"
#include "guild/train.h"

namespace game::guild {
namespace {

// The level-2 figure multiplied by the class's factor `times` times, back to
// a whole number after each multiplication.
int32_t Grown(const Game& g, int c, int times) {
  int32_t b = con::StoreLong(g.ClassTable(c, ClassTable::ExpForLevel2));
  for (int i = 0; i < times; ++i)
    b = con::StoreLong(static_cast<con::Ext>(b) * static_cast<con::Ext>(g.ExpFactor[c]));
  return b;
}

}  // namespace

// The gap between level 13 (11 multiplications) and level 14 (12), so the straight part goes on
// with the curve's last step.
int32_t TableIncrement(const Game& g, int c) { return Grown(g, c, 12) - Grown(g, c, 11); }

int32_t TableExperience(const Game& g, int c, int level) {
  // Level 2 is multiplied zero times; level 16 is the level 14 figure plus two increments.
  if (level <= 14) return Grown(g, c, level - 2);
  return Grown(g, c, 12) + TableIncrement(g, c) * (level - 14);
}

Place ExperienceTable(Game& g, TrainLocals& t) {
  con::Cls();
  con::Color(7);
  PrintAt(1, 0, "LEVEL");
  for (int c = 0; c <= 7; ++c) {
    con::Color(7);
    PrintAt(9 * c + (c == CharClass::Scout || c == CharClass::Sage ? 10 : 9), 0, g.ClassNames[c]);
    for (int level = 2; level <= 20; ++level) {
      con::Color(7);
      PrintAt(2, level, con::Using("##", {level}));
      con::Color(6);
      // The remainder keeps the figure within the nine-digit field: 1234567890 would show as
      // 234567890.
      PrintAt(9 * c + 6, level, con::Using("#########", {TableExperience(g, c, level) % 1000000000}));
    }
    con::Color(7);
    PrintAt(0, 21, con::Sjis("21以降"));
    con::Color(6);
    const int32_t d = TableIncrement(g, c);
    // Both forms end in the same column; this one has room for one digit less.
    if (c == CharClass::Swordsman || c == CharClass::Scout)
      PrintAt(9 * c + 9, 21, con::Using("@#####", {"+", d}));
    else
      PrintAt(9 * c + 8, 21, con::Using("@######", {"+", d}));
  }

  con::Color(4);
  float counter = 0;
  ArmClick(g);
  t.TrainKey = BlinkWait(g, 32, 22, kHitAnyKey, kClickLeftButton, counter);
  return Place::GuildMenu;
}

}  // namespace game::guild
