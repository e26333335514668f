// The reading of the save file: its lines, from the file or from memory, into
// the game's arrays, with the key's offsets taken off MemberStats. Judging
// what was read is left to the checks.
#include <string>

#include "runtime/errors.h"
#include "console/files.h"
#include "runtime/numeric.h"
#include "runtime/val.h"
#include "game/save_file.h"
#include "game/save_offsets.h"

namespace game {

using con::Ext;
using con::Mod;

void LoadTitle(Game& g, float step) {
  g.LoadStep = step;
  if (g.TitleHook) g.TitleHook(g);
}

std::string FileLineSource::ReadLine() { return con::FileReadLine(); }

float FileLineSource::ReadNumber() { return con::Sng(con::FileReadNumber()); }

std::string LineReader::ReadLine() {
  if (next_ >= lines_.size()) throw con::RuntimeError(con::err::InputPastEnd);
  return lines_[next_++];
}

float LineReader::ReadNumber() {
  for (;;) {
    std::string line = ReadLine();
    if (line.find_first_not_of(" \t") != std::string::npos) return con::Sng(con::Val(line));
  }
}

namespace {
// A number beyond a single's range (a damaged file) reads as 0 and marks the
// file for the bad-data screen instead of stopping the start-up.
float ReadStoredNumber(Game& g, LineSource& in) {
  try {
    return in.ReadNumber();
  } catch (const con::RuntimeError& e) {
    if (e.number != con::err::Overflow) throw;
    g.DataErrorType = kHugeNumberErrorType;
    return 0;
  }
}

void ReadSaveBody(Game& g, LineSource& in) {
  auto number = [&] { return ReadStoredNumber(g, in); };
  for (int i = 0; i < 20; ++i) g.MemberNames[i] = in.ReadLine();
  for (int i = 0; i < 20; ++i)
    for (int j = 0; j <= 84; ++j) g.MemberStats(i, j) = number();
  LoadTitle(g, 19);
  g.FileKey = number();
  for (int i = 0; i <= 16; ++i) g.PartyState[i] = number();
  g.FileCheck = number();
  for (int i = 0; i <= 2000; ++i) {
    if (i == 1001) LoadTitle(g, 17);
    g.ShopStock[i] = number();
    g.DefeatedMonsters[i] = number();
  }
  LoadTitle(g, 15);
  g.FileKey = con::Sng(Ext(g.FileKey) + kKeyShift);
  Ext k = g.FileKey;
  g.FileCheck = con::Sng(Ext(g.FileCheck) - Mod(k, 37) - 137);
  for (int i = 0; i < 20; ++i)
    for (int j = 0; j <= 84; ++j) g.MemberStats(i, j) = con::Sng(Ext(g.MemberStats(i, j)) - StatsOffset(k, i, j));
  if (GlobalCell(g, GlobalRow::FileVersion) < 151) return;
  for (int i = 0; i < 20; ++i) g.MemberStats(i, MemberStats::FeatureDigits) = number();
  for (int i = 17; i <= 19; ++i) g.PartyState[i] = number();
  g.GameState[GameState::MusicState] = number();
  g.MusicPath[2] = in.ReadLine();
}
}  // namespace

void ReadSaveFile(Game& g) {
  con::FileCloseAll();
  LoadTitle(g, 21);
  con::FileOpen(kSaveFileName, con::FileMode::Input);
  FileLineSource in;
  ReadSaveBody(g, in);
}

void ReadSaveFile(Game& g, LineSource& in) {
  LoadTitle(g, 21);
  ReadSaveBody(g, in);
}

}  // namespace game
