#include "game/rare_items.h"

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

const SpecialNames& NamesOf(double n) { return kNames[static_cast<int>(SpecialItemOf(n))]; }

}  // namespace

SpecialItem SpecialItemOf(double n) {
  if (!IsSpecialItem(n)) return SpecialItem::None;
  if (n < UnknownItem) return SpecialItem::CrystalBall;
  if (n == UnknownItem) return SpecialItem::Unknown;
  if (n < MysticRod) return SpecialItem::MiracleStone;
  return SpecialItem::MysticRod;
}

std::string SpecialItemName(float n, bool identified) {
  const std::string name = NamesOf(n).sheet;
  if (SpecialItemOf(n) != SpecialItem::MiracleStone || !identified) return name;
  static const char* const kColours[] = {"BLUE ", "RED ", "PURPLE ", "GREEN ", "LIGHTBLUE ", "YELLOW ", "WHITE "};
  return kColours[static_cast<int>(n) - FirstStone] + name;
}

const char* SpecialItemShortName(double n) { return NamesOf(n).shortName; }

const char* SpecialItemTownName(int n) { return NamesOf(n).town; }

}  // namespace game
