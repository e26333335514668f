#pragma once
// The kinds of a treasure chest's trap (FightState ChestTrap), named by what
// they do. The name-table file lists their names in the order of kTrapKinds;
// the kinds 5, 9 and 12 never occur and have no name.
namespace game {

namespace TrapKind {
inline constexpr int HandlerPoisoned = 0;  // the member at the chest is poisoned
inline constexpr int HandlerHurt = 1;      // the member at the chest is hurt
inline constexpr int PartyGrazed = 2;      // everyone a little hurt
inline constexpr int SomePoisoned = 3;     // some members poisoned
inline constexpr int SomeHurt = 4;         // some members hurt
inline constexpr int MagesStruck = 6;      // mage casters paralysed or petrified
inline constexpr int PriestsStruck = 7;    // priest casters paralysed or petrified
inline constexpr int ThievesStruck = 8;    // thieves paralysed or petrified
inline constexpr int ItemsLost = 10;       // some members lose an item
inline constexpr int PointsDrained = 11;   // some members lose spell points
inline constexpr int StatLowered = 13;     // one member loses a point of a stat
inline constexpr int SoulTaken = 14;       // one member becomes a soul
inline constexpr int None = 15;            // the chest has no trap
}  // namespace TrapKind

// The kinds that occur, in the order of their names and of every list of them.
inline constexpr int kTrapKinds[12] = {
    TrapKind::HandlerPoisoned, TrapKind::HandlerHurt,   TrapKind::PartyGrazed,   TrapKind::SomePoisoned,
    TrapKind::SomeHurt,        TrapKind::MagesStruck,   TrapKind::PriestsStruck, TrapKind::ThievesStruck,
    TrapKind::ItemsLost,       TrapKind::PointsDrained, TrapKind::StatLowered,   TrapKind::SoulTaken,
};

// The kinds that never occur: they have no name and no effect.
inline bool UnusedTrapKind(int kind) { return kind == 5 || kind == 9 || kind == 12; }

}  // namespace game
