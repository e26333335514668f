#pragma once
// Routines that other branches are building, declared here until they land.
// Each declaration goes away (for the real header) when its branch is
// merged; the placeholder bodies live in seams.cpp.
#include <string>

#include "game/game.h"

namespace game {

// ---- Save file and the data steps of start-up -------------------------------------------
void ReadSaveFile(Game& g);
int CheckSaveFile(Game& g);  // 0 passed, else the error type
void RebuildWideValues(Game& g);
void ConvertOldFile(Game& g);
void FilterShopStock(Game& g);
void FillRandomTable(Game& g);
void SeedFromClock(Game& g);
void SetDeepestCheck(Game& g);
void FillNameTables(Game& g, float versionAsRead);
void FillRuleTables(Game& g);
void PrepareRoster(Game& g);
void RestoreSettings(Game& g);
void RestoreMessageTime(Game& g);
void RestoreAdventureCount(Game& g);
void SaveGame(Game& g);

// ---- Party combat table -----------------------------------------------------------------
void CCHEC3(Game& g);
void CCHEC5(Game& g);

// ---- Party panel (stand-in body in panel_stand_in.cpp) ----------------------------------
void HYOJI(Game& g);

}  // namespace game
