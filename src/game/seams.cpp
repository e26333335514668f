// Placeholder bodies of seams.h; each goes away when its branch lands.
#include "game/seams.h"

#include <string>

namespace game {

void OpenForInput(const std::string&) {}
void OpenForAppend(const std::string&) {}
std::string LineInputFile() { return {}; }
void PrintToFile(const std::string&) {}
void CloseAllFiles() {}
bool FileExists(const std::string&) { return false; }

std::string StrSingle(float value) { return " " + std::to_string(static_cast<long>(value)); }
std::string PrintedSingle(float value) { return StrSingle(value) + " "; }
std::string UsingNumber(const std::string& format, double value) {
  std::string s = std::to_string(static_cast<long>(value));
  return s.size() < format.size() ? std::string(format.size() - s.size(), ' ') + s : s;
}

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
