#pragma once
// SEAM: stand-ins for routines that other branches are building, declared
// with their real names and signatures so that nothing else changes when they
// land: this header and panel_seams.cpp go, and the users include the real
// headers instead (console/numform.h, console/using.h, game/items.h,
// game/party_combat.h, game/packed.h, sheet/gold.h, game/mouse.h).
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "console/numeric.h"
#include "game/game.h"

namespace con {

// SEAM(foundation): printed number forms.
std::string NumDouble(double v);
std::string NumExpr(Ext v);

// SEAM(foundation): the picture-format print.
struct UsingItem {
  bool isText;
  Ext number = 0;
  std::string_view text;

  template <typename T>
    requires std::is_arithmetic_v<T>
  UsingItem(T v) : isText(false), number(static_cast<Ext>(v)) {}
  UsingItem(std::string_view s) : isText(true), text(s) {}
  UsingItem(const std::string& s) : isText(true), text(s) {}
  UsingItem(const char* s) : isText(true), text(s) {}
};
std::string Using(std::string_view format, std::initializer_list<UsingItem> items);

}  // namespace con

namespace game {

// SEAM(items): what the panels read of the item codec and the combat table.
namespace ItemProps {
inline constexpr int ClassCode = 0;
inline constexpr int DiceCount = 4;
}  // namespace ItemProps
namespace PartyCombat {
inline constexpr int ArmourClass = 9;
inline constexpr int HPChange = 35;
inline constexpr int MovingColumns = 36;
}  // namespace PartyCombat
void ICAL(Game& g);
void INAME(Game& g);
void CCHEC3(Game& g);
void GDD(Game& g);

// SEAM(datamodel): packed-digit accessors.
int Digit(con::Ext v, int j);
int ClassOf(float code);
int AlignmentOf(float code);
int StatOf(float field);
bool SlotIdentified(float field);
bool SlotEquipped(float field);
bool IsPoisoned(float w);

// SEAM(startup): the start of every key-or-click wait.
void ArmClick(Game& g);

}  // namespace game
