// The detail page of one defeated monster: its picture and full name and a
// profile computed from the monster id by the generator's own rules, showing
// the lowest and highest where the generator rolls dice.
#include <algorithm>
#include <cstdio>

#include "console/console.h"
#include "runtime/cp932.h"
#include "console/files.h"
#include "runtime/numform.h"
#include "game/message_pause.h"
#include "game/monster_group.h"
#include "game/mouse.h"
#include "game/save_file.h"
#include "game/screen_text.h"
#include "monsters/bestiary.h"
#include "monsters/generate.h"
#include "monsters/kind_table.h"
#include "monsters/mname.h"

namespace game {

namespace {

using con::Sjis;

std::string Num(long long v) { return con::NumExpr(v); }
std::string YesNo(bool set) { return Sjis(set ? "Ｙｅｓ" : "Ｎｏ"); }
std::string Range(long long low, long long high) { return Num(low) + Sjis(" ～ ") + Num(high); }

// The tests run from the highest threshold down, so the first match gives the tightest floor.
// 12000 fails e > 99999, passes e > 9999 and reads "１００００以上". A new band has to keep this order.
std::string ExpBand(long long e) {
  if (e > 99999) return Sjis("１０００００以上");
  if (e > 9999) return Sjis("１００００以上");
  if (e > 999) return Sjis("１０００以上");
  return Sjis("１０００未満");
}
// The same ladder turned downward: -150 fails the first two tests, passes a < -99 and reads
// "－１００以下". Zero and every positive value fall through to the last text.
std::string ArmourBand(long long a) {
  if (a < -9999) return Sjis("－１００００以下");
  if (a < -999) return Sjis("－１０００以下");
  if (a < -99) return Sjis("－１００以下");
  if (a < -9) return Sjis("－１０以下");
  return Sjis("－９以上");
}
std::string LevelBand(long long v) {
  if (v > 9999) return Sjis("１００００以上");
  if (v > 999) return Sjis("１０００以上");
  if (v > 99) return Sjis("１００以上");
  if (v > 9) return Sjis("１０以上");
  return Sjis("１０未満");
}
// A spell school: "Ｎｏ", "Ｙｅｓ" at the low stages, else its level.
std::string School(int level, int stage) {
  if (level == 0) return YesNo(false);
  return stage <= 2 ? YesNo(true) : Sjis("レベル") + Num(level);
}

}  // namespace

// Compares the deepest floor with the monster id by cross-multiplying, so no ratio is ever divided
// or rounded. The three ladders set a rising minimum: 0 at first, 1 beyond depth 1024 and 2 beyond
// 6400. Stage 6 comes only from bottomReached. With depth 10 and id 12, the tests 10 > 24, 20 > 36
// and 10 > 12 fail and 31 > 12 holds, giving stage 2.
int RevealStage(float deepest, int id, bool bottomReached) {
  if (bottomReached) return 6;
  const double D = deepest, m = id;
  if (D > 6400) {
    if (2 * D > m) return 5;
    if (3 * D > m) return 4;
    if (4 * D > m) return 3;
    return 2;
  }
  if (D > 1024) {
    if (D > m) return 5;
    if (3 * D > 2 * m) return 4;
    if (2 * D > m) return 3;
    if (4 * D > m) return 2;
    return 1;
  }
  if (D > 2 * m) return 5;
  if (2 * D > 3 * m) return 4;
  if (D > m) return 3;
  // The added 1 and 2 matter near the start, where the products are small. At depth 0, id 0 still
  // gets stage 2 (1 > 0), id 1 gets stage 1 (2 > 1) and id 2 gets 0.
  if (3 * D + 1 > m) return 2;
  if (5 * D + 2 > m) return 1;
  return 0;
}

// Works out all 24 values first and masks them at the end, so a hidden row costs the same as a
// shown one. The page calls it with stages 1 to 6; at stage 0 even the rows with hiddenUpTo 0
// would turn to "？".
void BestiaryProfile(const Game& g, int id, int stage, ProfileLine (&lines)[24]) {
  namespace C = MonsterGroupStats;
  const MonsterFigures m = FiguresFor(id, LabyrinthNumber(g));
  const SpeciesRow row = SpeciesFor(id);
  const int magic = row.magicCode;
  // The lowest total takes each die as 1, the highest takes each at its full sides. Three dice of
  // 8 with bases 5 and 7 give 3 + 5 = 8 and 24 + 7 = 31. The cast widens before the
  // multiplication, so the product is not formed in int.
  const long long hpLow = m.hpDiceCount + m.hpBaseLow;
  const long long hpHigh = static_cast<long long>(m.hpDice) * m.hpDiceCount + m.hpBaseHigh;
  const long long speedLow = m.speedRolls + m.speedBase;
  const long long speedHigh = static_cast<long long>(m.speedDie) * m.speedRolls + m.speedBase;
  const int sizeDie = GroupSizeSides(row.sizeCode), sizeRolls = GroupSizeRolls(row.sizeCode),
            sizeFixed = static_cast<int>(GroupSizeFixed(row.sizeCode));
  const int fewest = sizeRolls + sizeFixed;
  // The upper end is cut to 9: two dice of 6 plus 1 could reach 13 but are shown as 9.
  const int most = std::min(sizeDie * sizeRolls + sizeFixed, 9);
  const int nullify = static_cast<int>(NullifyPercentOf(row.typeCode));

  struct Line {
    const char* label;
    int hiddenUpTo;  // "？" at stages 1 to this
    std::string value;
  };
  // Row order is screen order, since the page prints entry r on text row r. Two limits work
  // together: hiddenUpTo masks the value outright, then the value's own stage test picks the rough
  // or the exact form. The "ＨＰ" row is "？" at stages 1 and 2, a lower bound at 3 and 4, and a full
  // range from 5.
  const Line table[24] = {
      {"経験値", 0, stage <= 2 ? ExpBand(m.exp) : Num(m.exp)},
      {"ＨＰ", 2, stage <= 4 ? Num(hpLow) + Sjis("以上") : Range(hpLow, hpHigh)},
      {"神聖呪文", 0, School(MagicPriestLevel(magic), stage)},
      {"魔法呪文", 0, School(MagicMageLevel(magic), stage)},
      {"攻撃回数", 3, Num(MagicAttacks(magic))},
      {"ブレス", 1, YesNo(MagicBreath(magic) != 0)},
      {"毒", 1, YesNo(row.Flag(C::PoisonFlag))},
      {"麻痺", 1, YesNo(row.Flag(C::ParalysisFlag))},
      {"石化", 1, YesNo(row.Flag(C::StoneFlag))},
      {"クリティカル", 1, YesNo(row.Flag(C::CriticalFlag))},
      {"ゲイズ", 1, YesNo(row.Flag(C::GazeFlag))},
      {"ドレイン", 1, row.drain == 0 ? YesNo(false) : stage <= 3 ? YesNo(true) : Num(row.drain) + Sjis("レベル")},
      {"仲間を呼ぶ", 2, YesNo(row.Flag(C::CallFlag))},
      {"逃走する", 2, YesNo(row.Flag(C::FleeFlag))},
      {"交渉可能", 2, YesNo(!row.Flag(C::NoNegotiationFlag))},
      {"回復", 2, row.regen == 0 ? YesNo(false) : stage <= 4 ? YesNo(true) : Sjis("毎ラウンド") + Num(row.regen)},
      {"呪文無効化", 2, nullify == 0 ? YesNo(false) : stage <= 4 ? YesNo(true) : Num(nullify) + "%"},
      {"ＡＣ", 2, stage <= 3 ? ArmourBand(m.ac) : Num(m.ac)},
      {"敏捷度", 3, stage <= 4 ? Num(speedLow) + Sjis("以上") : Range(speedLow, speedHigh)},
      {"レベル", 3, stage <= 4 ? LevelBand(m.level) : Num(m.level)},
      {"眠り耐性", 2, YesNo(row.Flag(C::SleepResistFlag))},
      {"火炎耐性", 4, YesNo(row.Flag(C::FireResistFlag))},
      {"寒冷耐性", 4, YesNo(row.Flag(C::ColdResistFlag))},
      {"出現数", 3, Range(fewest, most)},
  };
  for (int r = 0; r < 24; ++r) {
    lines[r].label = Sjis(table[r].label);
    lines[r].value = stage <= table[r].hiddenUpTo ? Sjis("？") : table[r].value;
  }
}

void BestiaryDetailPage(Game& g, BestiaryState& b) {
  con::Cls();
  const int p = con::CInt(b.Choice);
  // Choice is a place on the list page, not a monster id. The list's walk stored the word and bit
  // for that place in Index, and the two are joined here in the way the walk formed the id.
  const int id = con::CInt(b.Index(p, 0)) * kBestiaryBits + con::CInt(b.Index(p, 1));
  const MonsterNames names = MonsterNamesOf(g, id);

  bool pictured = false;
  if (g.GameState[GameState::MonsterPicturesOff] != 1) {
    // The species picture; any failure leaves the two texts in its place.
    char file[16];
    // The file number is the species counted from 1 in uppercase hexadecimal, so a remainder of 25
    // loads "1AVOR.BMP". Ids that lie kSpecies apart share a picture. Eight hex digits, the seven
    // fixed characters and the terminator just fill the 16 bytes.
    std::snprintf(file, sizeof file, "%XVOR.BMP", id % kSpecies + 1);
    try {
      con::LoadPicture(file);
      con::DrawPicture(70, 70, 70 + 191, 70 + 191);
      con::FileCloseAll();
      con::FreePicture();
      pictured = true;
    } catch (const con::RuntimeError&) {
      // The same two calls as on the good path, so the file and the picture are released whichever
      // way the attempt ends.
      con::FileCloseAll();
      con::FreePicture();
    }
  }
  if (!pictured) {
    PrintAt(10, 8, Sjis("不確定名"));
    PrintAt(10, 10, names.species);
  }
  PrintAt(1, 1, names.full);

  const int stage = RevealStage(g.PartyState[PartyState::DeepestFloor], id, BottomFlag(g) == 1);
  if (stage == 0) {
    PrintAt(44, 10, Sjis("現在のキャラクターレベルでは"));
    PrintAt(44, 12, Sjis("詳細を見ることはできない"));
  } else {
    ProfileLine lines[24];
    BestiaryProfile(g, id, stage, lines);
    // The printed number is one above the id, so id 0 reads "No. 1".
    if (stage == 6) PrintAt(15, 17, "No. " + Num(id + 1));
    for (int r = 0; r < 24; ++r) {
      // The type goes to fixed cells under the number; testing r == 2 only makes it print once
      // during the loop.
      if (r == 2 && stage == 6) {
        PrintAt(15, 19, Sjis("ＴＹＰＥ"));
        PrintAt(15, 20, MonsterTypeName(MonsterTypeOf(SpeciesFor(id).typeCode)));
      }
      PrintAt(44, r, lines[r].label);
      PrintAt(60, r, lines[r].value);
    }
  }

  con::Color(4);
  ArmClick(g);
  BlinkWait(g, 10, 22, kHitAnyKey, kClickLeftButton, b.Blink);
  // KIROKU scans the same list page again after this returns, and that scan draws entries without
  // clearing the screen first.
  con::Cls();
}

}  // namespace game
