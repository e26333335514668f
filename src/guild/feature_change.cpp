#include "guild/feature_change.h"

#include "console/numeric.h"
#include "game/features.h"

namespace game::guild {

void ApplyFeatureChoice(Game& g, TrainLocals& t) {
  const int s = t.TrainSelectedSlot;
  g.MemberFeatures(s, t.FeatureGroup) = static_cast<float>(t.FeatureOption);
  t.GroupChosen[static_cast<size_t>(t.FeatureGroup)] = 1;
  const StatChanges d = FeatureDeltas(t.FeatureGroup, t.FeatureOption);
  for (int k = 0; k < 8; ++k) g.MemberFeatures(s, MemberFeatures::StatModifier + k) += static_cast<float>(d[k]);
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

bool FeatureCellHit(float x, float y, int& group, int& option) {
  for (int gr = 0; gr <= 6; ++gr) {
    for (int k = 0; k <= 4; ++k) {
      if (128 * k + 11 < x && x < 128 * k + 117 && 54 * gr + 10 < y && y < 54 * gr + 41) {
        group = gr;
        option = k;
        return true;
      }
    }
  }
  return false;
}

int FeatureButtonHit(float x, float y) {
  if (x < 360 || x > 580 || y < 411 || y > 430) return 0;
  if (x > 479) return 2;
  if (x < 461) return 1;
  return 0;
}

}  // namespace game::guild
