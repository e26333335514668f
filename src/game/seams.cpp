// Placeholder bodies of seams.h; each goes away when its branch lands.
#include "game/seams.h"

#include <string>

namespace game {

void ReadSaveFile(Game&) {}
int CheckSaveFile(Game&) { return 0; }
void RebuildWideValues(Game&) {}
void ConvertOldFile(Game&) {}
void FilterShopStock(Game&) {}
void FillRandomTable(Game&) {}
void SeedFromClock(Game&) {}
void SetDeepestCheck(Game&) {}
void FillNameTables(Game&, float) {}
void FillRuleTables(Game&) {}
void PrepareRoster(Game&) {}
void RestoreSettings(Game&) {}
void RestoreMessageTime(Game&) {}
void RestoreAdventureCount(Game&) {}
void SaveGame(Game&) {}

void CCHEC3(Game&) {}
void CCHEC5(Game&) {}

}  // namespace game
