#pragma once
// The scramble's offsets for key k, by array and index: the save adds them to
// its values, the loading takes them off again, and the checks ask what a
// value comes to at either end of an offset's range.
#include "runtime/numeric.h"
#include "game/save_file.h"

namespace game {

inline con::Ext StatsOffset(con::Ext k, int i, int j) { return KeyMod(k, 197 + i) + 37 + (i * j) % 23; }
inline con::Ext PartyOffset(con::Ext k, int i) { return KeyMod(k, 487 + i) + 197 + (i * 37) % 89; }
inline con::Ext StockOffset(con::Ext k, int i) { return KeyMod(k, 721) + 1113 + (i * 7) % 91; }
inline con::Ext DefeatedOffset(con::Ext k, int i) { return KeyMod(k, 127) + 11113 + (i * 7) % 31; }
inline con::Ext FeatureOffset(con::Ext k, int i) { return KeyMod(k, 17 + i) + 119; }
inline con::Ext PartyTailOffset(con::Ext k, int i) { return KeyMod(k, 187 + i) + 97 + (i * 37) % 89; }

}  // namespace game
