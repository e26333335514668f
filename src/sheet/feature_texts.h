#pragma once
// The texts of the features: the groups' option lines and their stat changes,
// shown by the sheet's features view and the guild's feature choice (UTF-8;
// shown through con::Sjis).

namespace game {

struct FeatureTexts {
  const char* options;    // the group's option line
  const char* modifiers;  // the stat changes under its options
};
extern const FeatureTexts kFeatureTexts[7];

}  // namespace game
