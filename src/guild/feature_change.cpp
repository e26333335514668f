#include "guild/feature_change.h"

#include <vector>

#include "runtime/numeric.h"
#include "game/features.h"

namespace game::guild {

void ApplyFeatureChoice(Game& g, TrainLocals& t) {
  const int s = t.TrainSelectedSlot;
  g.MemberFeatures(s, t.FeatureGroup) = static_cast<float>(t.FeatureOption);
  t.GroupChosen[static_cast<size_t>(t.FeatureGroup)] = 1;
  const StatChanges d = FeatureDeltas(t.FeatureGroup, t.FeatureOption);
  for (int k = 0; k < Stat::Count; ++k)
    g.MemberFeatures(s, MemberFeatures::StatModifierColumn(k)) += static_cast<float>(d[k]);
}

void BeginFeatureChange(Game& g, TrainLocals& t) {
  const int s = t.TrainSelectedSlot;
  for (int k = 0; k < 15; ++k) t.FeaturesBeforeChange[static_cast<size_t>(k)] = g.MemberFeatures(s, k);
  SetDefaultFeatures(g, s);
}

// A cancel must not cost the player the features they already had.
void CancelFeatureChange(Game& g, const TrainLocals& t) {
  const int s = t.TrainSelectedSlot;
  for (int k = 0; k < 15; ++k) g.MemberFeatures(s, k) = t.FeaturesBeforeChange[static_cast<size_t>(k)];
}

void CountFeatureChange(Game& g, int slot) {
  float& x = g.MemberStats(slot, MemberStats::FeatureChanges);
  x = con::Sng(con::Int(x / 10.0L) * 10 + con::Mod(x, 10) + 1);
}

std::vector<Choice> FeatureCells() {
  std::vector<Choice> cells;
  for (int gr = 0; gr <= 6; ++gr) {
    for (int k = 0; k <= 4; ++k) {
      // A cell answers from two rows above its frame; group 0's fifth cell,
      // never framed, answers too and is refused by the screen.
      cells.push_back({.box = {128 * k + 12, 54 * gr + 13, 128 * k + 116, 54 * gr + 40}, .value = 10 * gr + k,
                       .hit = {128 * k + 12, 54 * gr + 11, 128 * k + 116, 54 * gr + 40}});
    }
  }
  return cells;
}

ChoiceTable FeatureButtons() {
  // Each answers one row higher than it is drawn: from y 411 to 430.
  static constexpr Choice kButtons[] = {
      {.box = {360, 412, 460, 431}, .col = 350, .row = 413, .keys = "1", .value = 1, .hit = {360, 411, 460, 430}},
      {.box = {480, 412, 580, 431}, .col = 470, .row = 413, .keys = "0", .value = 2, .hit = {480, 411, 580, 430}},
  };
  return kButtons;
}

}  // namespace game::guild
