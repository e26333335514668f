/*
 * Sorts the special item numbers into kinds by range, finds their names by kind, and keeps a burst
 * stone's power packed in one number. BurstStone writes that word to StoneEffect, StonePowerNow
 * reads it, and CountDownStoneEffect lowers it after a fight until a draw clears it.
 */
#include "game/rare_items.h"

#include "runtime/cp932.h"
#include "runtime/errors.h"
#include "runtime/numeric.h"
#include "runtime/random.h"
#include "game/items.h"

namespace game {
namespace {

struct SpecialNames {
  const char* sheet;
  const char* shortName;
  const char* town;
};

// By SpecialItem: None, CrystalBall, Unknown, MiracleStone, MysticRod.
constexpr SpecialNames kNames[] = {
    {"", nullptr, ""},
    {"CRYSTAL BALL", "CRYSTAL BALL", "CRYSTAL BALL"},
    {"???", "ROD", ""},
    {"MIRACLE STONE", "MIRACLE STONE", "MIRACLE STONE"},
    {"MYSTIC ROD", "ROD", "MYSTIC ROD"},
};

// The enum value is the index, so kNames must keep the order of SpecialItem.
const SpecialNames& NamesOf(double n) { return kNames[static_cast<int>(SpecialItemOf(n))]; }

}  // namespace

SpecialItem SpecialItemOf(double n) {
  if (!IsSpecialItem(n)) return SpecialItem::None;
  // The range is already checked, so each test needs only an upper end: 9912 passes the first two
  // and stops below MysticRod as a stone.
  if (n < UnknownItem) return SpecialItem::CrystalBall;
  if (n == UnknownItem) return SpecialItem::Unknown;
  if (n < MysticRod) return SpecialItem::MiracleStone;
  return SpecialItem::MysticRod;
}

std::string SpecialItemName(float n, bool identified) {
  const std::string name = NamesOf(n).sheet;
  if (SpecialItemOf(n) != SpecialItem::MiracleStone || !identified) return name;
  static const char* const kColours[] = {"BLUE ", "RED ", "PURPLE ", "GREEN ", "LIGHTBLUE ", "YELLOW ", "WHITE "};
  // 9911 gives index 2, "PURPLE ".
  return kColours[static_cast<int>(n) - FirstStone] + name;
}

const char* SpecialItemShortName(double n) { return NamesOf(n).shortName; }

const char* SpecialItemTownName(int n) { return NamesOf(n).town; }

float StoneWord(int receiver, int fights, StonePower power) {
  return con::Sng(con::Ext(receiver) * 1000 + con::Ext(fights) * 10 + static_cast<int>(power));
}

int StoneReceiver(float word) { return con::CInt(con::Int(con::Ext(word) / 1000)); }

// The word 3085 splits into receiver 3, INT(308.5) MOD 100 = 8 fights, and power 5.
int StoneFightsLeft(float word) { return con::CInt(con::Mod(con::Int(con::Ext(word) / 10), 100)); }

StonePower StonePowerOf(float word) { return static_cast<StonePower>(con::CInt(con::Mod(word, 10))); }

StonePower StonePowerNow(const Game& g) { return StonePowerOf(g.GameState[GameState::StoneEffect]); }

int DrawStoneColour(int from) {
  int c = con::CInt(con::Mod(from + con::Int(static_cast<con::Ext>(con::Rnd()) * kStoneColours), kStoneColours));
  // Drawn for every colour, red or not, so removing it would shift all later draws. From blue,
  // draws of 0.2, 0.5 and 0.5 give red, a redraw, then 2 + 2 = 4, light blue.
  const con::Ext again = con::Rnd();
  if (c == 1 && again * 10 > 3) c = 2 + con::CInt(con::Int(static_cast<con::Ext>(con::Rnd()) * 5));
  return c;
}

int StoneFlashColour(int colour) { return 2 * colour + 3; }

void BurstStone(Game& g, int receiver, int colour) {
  const con::Ext fights = con::Int(static_cast<con::Ext>(con::Rnd()) * 5) + 4;
  g.GameState[GameState::StoneEffect] =
      StoneWord(receiver, static_cast<int>(fights), static_cast<StonePower>(colour + 1));
}

void CountDownStoneEffect(Game& g) {
  float& word = g.GameState[GameState::StoneEffect];
  const int fights = StoneFightsLeft(word);
  if (fights > 0) word = StoneWord(StoneReceiver(word), fights - 1, StonePowerOf(word));
  // Reads the word after the decrement, so the last fight can end the power at once. If the draw
  // keeps it, the fights stay at 0 and the next call draws again.
  if (StonePowerOf(word) > StonePower::None && StoneFightsLeft(word) == 0) {
    if (static_cast<con::Ext>(con::Rnd()) * 10 > 4) word = 0;
  }
}

std::string StoneBurstText(int colour) {
  static const char* const kWords[kStoneColours] = {"青い", "赤い", "紫の", "緑の", "水色の", "黄色い", "白い"};
  if (colour < 0 || colour >= kStoneColours) throw con::RuntimeError(con::err::SubscriptOutOfRange);
  return con::Sjis("MIRACLE STONE は") + con::Sjis(kWords[colour]) + con::Sjis("光を放って爆発した");
}

}  // namespace game
