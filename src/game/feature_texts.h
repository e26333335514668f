#pragma once
// The texts of the features screen (UTF-8; shown through con::Sjis).

namespace game::guild {

struct FeatureTexts {
  const char* options;    // the group's option line
  const char* modifiers;  // the stat changes under its options
};
extern const FeatureTexts kFeatureTexts[7];

}  // namespace game::guild
