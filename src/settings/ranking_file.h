#pragma once
// The ranking file "RANKING.TXT": the roster's best results with a 13-digit
// check number, then the play record from the play log.
#include "game/game.h"

namespace game {

inline constexpr const char* kRankingFile = "RANKING.TXT";

// The values the check number is made of.
struct RankingValues {
  double deepest = 0;     // F
  double level = 0;       // L
  double experience = 0;  // E
  double maxHp = 0;       // H
  double lowestAc = 10;   // A
  double kills = 0;       // K
  double monsterKinds = 0, itemKinds = 0;  // M, I
  double gold = 0;        // G
};

double RankingCheckOf(const RankingValues& v);

// The adventure record's totals, counted on every entry from the camp, and
// the check number the ranking file was last written with.
struct RecordTotals {
  double Kills = 0;
  double Gold = 0;
  float MonsterKinds = 0;
  float ItemKinds = 0;
  double RankingCheckNumber = 0;
};

// Writes the file from the totals of the adventure record screen (and the
// roster, the party and the play log); sets r.RankingCheckNumber. False when
// it failed for good, the player told over the screen.
bool WriteRankingFile(Game& g, RecordTotals& r);

}  // namespace game
