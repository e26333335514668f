/*
 * Converts a character's seven choices between one packed base-5 number and a live MemberFeatures
 * row, and derives the eight stat modifiers from a delta table. Start-up unpacks, sums and writes
 * for each roster slot in turn. The modifiers are not packed but rebuilt from the choices, so
 * SetFeatures writes both together. Packing only returns the number; storing it in the roster
 * record is left to the caller.
 */
#include "game/features.h"

#include "runtime/numeric.h"

namespace game {

namespace {

// [group][choice][stat]; stats 体力 健康 知識 信仰 敏捷 器用 幸運 魅力.
constexpr int kDeltas[7][5][8] = {
    {{0, 0, 0, 0, 0, 0, 0, 0},  // sex and handedness
     {-1, 0, 0, 0, 0, 0, 0, 1},
     {0, 0, 0, 0, -1, 1, 0, 0},
     {-1, 0, 0, 0, -1, 1, 0, 1},
     {0, 0, 0, 0, 0, 0, 0, 0}},
    {{2, 0, 0, 0, -1, -1, 0, -1},  // build
     {1, 0, 0, 0, -1, 0, 0, 0},
     {0, 0, 0, 0, 0, 0, 0, 0},
     {-1, 0, 0, 0, 1, 0, 0, 0},
     {-2, 0, 0, 0, 1, 1, 0, -1}},
    {{3, -1, 0, 0, -1, -1, 0, -1},  // figure
     {1, 0, 0, 0, 0, -1, 0, 0},
     {0, 0, 0, 0, 0, 0, 0, 0},
     {-1, 0, 0, 0, 0, 1, 0, 0},
     {-2, -1, 0, 0, 1, 1, 0, 0}},
    {{0, -1, 0, 2, 0, 0, -1, -1},  // seriousness
     {0, 0, 0, 1, 0, 0, -1, 0},
     {0, 0, 0, 0, 0, 0, 0, 0},
     {0, 0, 0, -1, 0, 0, 1, 0},
     {0, -1, 0, -2, 0, 0, 2, 0}},
    {{0, 0, 1, 0, -2, 1, -1, 0},  // meticulousness
     {0, 0, 1, 0, -1, 0, 0, 0},
     {0, 0, 0, 0, 0, 0, 0, 0},
     {0, 0, -1, 0, 1, 0, 0, 0},
     {0, -1, -1, 0, 1, -1, 1, 0}},
    {{0, -1, 1, 0, 1, 0, -2, 0},  // activity
     {0, 0, 0, 0, 1, 0, -1, 0},
     {0, 0, 0, 0, 0, 0, 0, 0},
     {0, 0, 0, 0, -1, 0, 1, 0},
     {0, 1, -1, 0, -2, 0, 1, 0}},
    {{0, 0, -2, -1, 1, 0, 0, 1},  // sociability
     {0, 0, -1, 0, 0, 0, 0, 1},
     {0, 0, 0, 0, 0, 0, 0, 0},
     {0, 0, 1, 0, 0, 0, 0, -1},
     {0, 0, 1, 1, -1, 0, 0, -2}},
};

// Place values of the seven digits. The largest packed value, 78124, is held exactly by a float.
constexpr int kPow5[7] = {1, 5, 25, 125, 625, 3125, 15625};

}  // namespace

StatChanges FeatureDeltas(int group, int choice) {
  StatChanges d{};
  // A pair outside the table gets zero deltas instead of an out-of-bounds read.
  if (group < 0 || group > 6 || choice < 0 || choice > 4) return d;
  if (group == 0 && choice == 4) return d;
  for (int k = 0; k < 8; ++k) d[k] = kDeltas[group][choice][k];
  return d;
}

StatChanges BuildModifiers(const FeatureChoices& choices) {
  StatChanges m{};
  for (int group = 0; group < 7; ++group) {
    StatChanges d = FeatureDeltas(group, choices[group]);
    for (int k = 0; k < 8; ++k) m[k] += d[k];
  }
  return m;
}

FeatureChoices UnpackFeatures(float stored) {
  FeatureChoices c{};
  con::Ext v = stored;
  c[0] = static_cast<int>(con::Mod(v, 5));
  for (int g = 1; g <= 6; ++g) {
    // Stored digits 0, 1, 2, 3, 4 become choices 2, 3, 4, 0, 1, so a stored value of 0 unpacks to
    // the default row.
    int digit = static_cast<int>(con::Mod(con::Int(v / kPow5[g]), 5));
    c[g] = digit > 2 ? digit - 3 : digit + 2;
  }
  return c;
}

float PackFeatures(const FeatureChoices& choices) {
  int value = choices[0];
  for (int g = 1; g <= 6; ++g) {
    // Inverse of the shift in UnpackFeatures: choices 1, 0, 2, 2, 2, 2, 4 pack to 1 + 3 x 5 + 2 x
    // 15625 = 31266.
    int digit = choices[g] < 2 ? choices[g] + 3 : choices[g] - 2;
    value += digit * kPow5[g];
  }
  return static_cast<float>(value);
}

float PackFeatures(const Game& g, int slot) {
  FeatureChoices c{};
  for (int i = 0; i < 7; ++i) c[i] = con::CInt(g.MemberFeatures(slot, i));
  return PackFeatures(c);
}

void SetFeatures(Game& g, int slot, const FeatureChoices& choices) {
  for (int i = 0; i < 7; ++i) g.MemberFeatures(slot, i) = static_cast<float>(choices[i]);
  // The modifiers replace the old ones rather than adding to them, so repeated calls do not
  // accumulate.
  StatChanges m = BuildModifiers(choices);
  for (int k = 0; k < Stat::Count; ++k)
    g.MemberFeatures(slot, MemberFeatures::StatModifierColumn(k)) = static_cast<float>(m[k]);
}

void SetDefaultFeatures(Game& g, int slot) { SetFeatures(g, slot, {0, 2, 2, 2, 2, 2, 2}); }

void PrepareRoster(Game& g) {
  for (int i = 0; i < 20; ++i) {
    if (g.MemberValues(i, MemberValues::HP) > g.MemberValues(i, MemberValues::MaxHP))
      g.MemberValues(i, MemberValues::HP) = g.MemberValues(i, MemberValues::MaxHP);
    // Choices changed in the live row but not yet packed into the record are overwritten here.
    SetFeatures(g, i, UnpackFeatures(g.MemberStats(i, MemberStats::FeatureDigits)));
  }
}

}  // namespace game
