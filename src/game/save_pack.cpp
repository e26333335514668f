/*
 * Moves numbers between the wide form used in play and the small pieces that the save's singles
 * hold exactly. MemberValues carry the doubles and MemberStats the pieces, so a changed double
 * reaches the pieces only through another packing. Packing and rebuilding must use the same
 * weights, or a value comes back different. The caps for old files work on the doubles, so they
 * need the rebuilding done first.
 */
#include "game/save_pack.h"

#include "runtime/numeric.h"
#include "game/packed.h"
#include "game/save_file.h"

namespace game {

using con::Ext;
using con::Int;
using con::Mod;

namespace {
// A whole piece below 32000 is far under 2^24, so a single holds it exactly.
float Piece(Ext v) { return con::Sng(v); }
}  // namespace

void PackMemberValues(Game& g, int s) {
  namespace MS = MemberStats;
  namespace MV = MemberValues;
  auto col = [&](int c) -> float& { return g.MemberStats(s, c); };
  // Hit points of 123456 become 12 and 3456.
  Ext q = g.MemberValues(s, MV::HP);
  col(MS::HPPieces + 1) = Piece(Mod(Int(q / 10000), kTopPieceModulus));
  col(MS::HPPieces) = Piece(Mod(q, 10000));
  q = g.MemberValues(s, MV::MaxHP);
  col(MS::MaxHPPieces + 1) = Piece(Mod(Int(q / 10000), kTopPieceModulus));
  col(MS::MaxHPPieces) = Piece(Mod(q, 10000));

  q = g.MemberValues(s, MV::Experience);
  const int e = MS::ExperiencePieces;
  // Experience needs a fourth piece. Each step takes off what the piece above holds: 1234567890123
  // gives 1, then 2345, 6789 and 123.
  col(MS::ExperienceTera) = Piece(Mod(Int(q / 1e12L), 10000));
  Ext r = con::Dbl(q - Ext(col(MS::ExperienceTera)) * 1e12L);
  col(e + 2) = Piece(Mod(Int(r / 1e8L), 10000));
  r = con::Dbl(r - Ext(col(e + 2)) * 1e8L);
  col(e + 1) = Piece(Mod(Int(r / 10000), 10000));
  col(e) = Piece(r - Ext(col(e + 1)) * 10000);

  // Gold and kills share this split: 123456789 gives 1, 2345 and 6789.
  auto three = [&](double value, int low) {
    Ext v = value;
    col(low + 2) = Piece(Mod(Int(v / 1e8L), kTopPieceModulus));
    Ext rest = con::Dbl(v - Ext(col(low + 2)) * 1e8L);
    col(low + 1) = Piece(Mod(Int(rest / 10000), 10000));
    col(low) = Piece(rest - Ext(col(low + 1)) * 10000);
  };
  three(g.MemberValues(s, MV::Gold), MS::GoldPieces);
  three(g.MemberValues(s, MV::Kills), MS::KillsPieces);

  q = g.MemberValues(s, MV::Level);
  col(MS::LevelPieces + 1) = Piece(Mod(Int(q / 10000), kTopPieceModulus));
  col(MS::LevelPieces) = Piece(q - Ext(col(MS::LevelPieces + 1)) * 10000);
}

void HoldShopSpendingAtCap(Game& g) {
  double& spending = g.GameValues[GameValues::ShopSpending];
  // At the cap the four pieces are 999, 9999, 9999 and 9999, the largest the range check accepts.
  if (spending > kShopSpendingCap) spending = kShopSpendingCap;
}

void RebuildWideValues(Game& g) {
  namespace MS = MemberStats;
  namespace MV = MemberValues;
  for (int s = 0; s < 20; ++s) {
    // Widened before multiplying, since a product in single precision would lose low digits.
    auto col = [&](int c) -> Ext { return g.MemberStats(s, c); };
    auto two = [&](int low) { return col(low + 1) * 10000 + col(low); };
    auto three = [&](int low) { return col(low + 2) * 1e8L + (col(low + 1) * 10000 + col(low)); };
    g.MemberValues(s, MV::HP) = con::Dbl(two(MS::HPPieces));
    g.MemberValues(s, MV::MaxHP) = con::Dbl(two(MS::MaxHPPieces));
    g.MemberValues(s, MV::Experience) = con::Dbl(three(MS::ExperiencePieces) + col(MS::ExperienceTera) * 1e12L);
    g.MemberValues(s, MV::Gold) = con::Dbl(three(MS::GoldPieces));
    g.MemberValues(s, MV::Kills) = con::Dbl(three(MS::KillsPieces));
    g.MemberValues(s, MV::Level) = con::Dbl(two(MS::LevelPieces));
  }
  auto row = [&](int r) -> Ext { return GlobalCell(g, r); };
  Ext r7 = row(GlobalRow::ShopSpending0), r9 = row(GlobalRow::ShopSpending1);
  Ext r10 = row(GlobalRow::ShopSpending2), r12 = row(GlobalRow::ShopSpending3);
  // These two patterns stand for a total of zero; joined as ordinary pieces, the first would give
  // 888055505550888.
  bool cleared = (r7 == 888 && r9 == 555 && r10 == 555 && r12 == 888) ||
                 (r7 == 444 && r9 == 555 && r10 == 555 && r12 == 444);
  g.GameValues[GameValues::ShopSpending] = cleared ? 0.0 : con::Dbl(r10 * 1e8L + (r9 * 10000 + r7) + r12 * 1e12L);
}

void ConvertOldSave(Game& g) {
  namespace MV = MemberValues;
  float version = GlobalCell(g, GlobalRow::FileVersion);
  if (version < 2 || version > 7) return;
  static const double kCapK[8] = {96885, 101717, 106574, 92035, 156317, 150038, 162556, 143788};
  static const double kCapD[8] = {842407, 884420, 926652, 800237, 1346343, 1292262, 1400079, 1238432};
  for (int s = 0; s < 20; ++s) {
    if (g.MemberValues(s, MV::Level) > 30000) g.MemberValues(s, MV::Level) = 30000;
    if (g.MemberValues(s, MV::HP) > 240000) g.MemberValues(s, MV::HP) = 240000;
    if (g.MemberValues(s, MV::MaxHP) > 240000) g.MemberValues(s, MV::MaxHP) = 240000;
    // A class outside the tables skips only the experience cap; the gold cap below still applies.
    int c = ClassOf(g.MemberStats(s, MemberStats::ClassCode));
    if (c >= 0 && c < 8) {
      // For class 0 this is 96885 * 29980 + 842407 = 2905454707.
      double cap = kCapK[c] * 29980 + kCapD[c];
      if (g.MemberValues(s, MV::Experience) > cap) g.MemberValues(s, MV::Experience) = cap;
    }
    if (g.MemberValues(s, MV::Gold) > 200000000) g.MemberValues(s, MV::Gold) = 200000000;
  }
}

float PackSettingsWord(const Game& g) {
  // Only the units digit of the old word is kept, so packing twice does not add the options twice.
  // Each option must stay a single digit, or it carries into the next: units 3 with all but
  // ConfirmDiscard at 1 gives 11013.
  Ext w = Mod(g.DefeatedMonsters[DefeatedMonsters::SettingsWord], 10) + Ext(g.SimpleShopList) * 10 +
          Ext(g.GameState[GameState::ConfirmDiscard]) * 100 + Ext(g.GameState[GameState::ScreenMode]) * 1000 +
          Ext(g.GameState[GameState::MonsterPicturesOff]) * 10000;
  return con::Sng(w);
}

}  // namespace game
