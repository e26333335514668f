#pragma once
// The seven feature choices of a character and the stat modifiers that follow
// from them. Live values are in MemberFeatures; the save keeps them packed as
// base-5 digits in MemberStats column 85.
#include <array>

#include "game/game.h"

namespace game {

using FeatureChoices = std::array<int, 7>;  // elements 0..6 of a MemberFeatures row
using StatChanges = std::array<int, Stat::Count>;  // one per stat, order of StatNames

// The change that choice `choice` of group `group` makes to the eight
// modifiers; a pair without a row (group 0, choice 4) changes nothing.
StatChanges FeatureDeltas(int group, int choice);

// The eight modifiers of a set of choices: the sum of the deltas of the
// seven choices.
StatChanges BuildModifiers(const FeatureChoices& choices);

// Stored form -> choices. The middle choice of groups 1..6 is stored as 0.
FeatureChoices UnpackFeatures(float stored);
// Choices of a row -> stored form.
float PackFeatures(const FeatureChoices& choices);
// The same on a roster slot's row of MemberFeatures (which it leaves as it is).
float PackFeatures(const Game& g, int slot);

// The default row: male and right-handed, the middle choice elsewhere.
void SetDefaultFeatures(Game& g, int slot);
// Write choices and their modifiers into a slot's row.
void SetFeatures(Game& g, int slot, const FeatureChoices& choices);

// Start-up: for every roster slot hold the hit points at or below the
// maximum and rebuild the row of MemberFeatures from the stored digits.
void PrepareRoster(Game& g);

}  // namespace game
