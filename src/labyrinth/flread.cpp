#include "labyrinth/flread.h"

#include <memory>
#include <string>
#include <utility>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/errors.h"
#include "runtime/numform.h"
#include "runtime/random.h"
#include "game/error_handler.h"
#include "game/party.h"
#include "game/save_file.h"
#include "labyrinth/floor_build.h"
#include "labyrinth/floor_file_retry.h"
#include "labyrinth/floor_group_file.h"
#include "labyrinth/visited_map.h"

namespace game {

namespace {

using Table = Arr<float, 4001>;

int MessageRow(const Game& g) { return g.GameState[GameState::TeleportBuild] == 1 ? 14 : 12; }

void PrintAtMessageLine(const Game& g, const std::string& text) {
  con::Locate(24, MessageRow(g));
  con::Print(text);
}

void Discard(con::Ext count) {
  for (con::Ext i = 1; i <= count; ++i) con::Rnd();
}

// The bonus labyrinth is drawn anew at each entry: the generator is stirred by
// the clock and the first member, then a whole new table is drawn. The normal
// table is handed back to be put in place when the floor is built.
std::unique_ptr<Table> RefillBonusTable(Game& g) {
  const int m = RosterSlotAt(g, 1);
  const bool member = m >= 0 && m < 20;
  const con::Ext gold = member ? g.MemberStats(m, MemberStats::GoldPieces) : 0;
  const con::Ext experience = member ? g.MemberStats(m, MemberStats::ExperiencePieces) : 0;
  const con::Ext magePoints = member ? g.MemberStats(m, MemberStats::MagePoints + 1) : 0;  // level 2
  const con::Ext level = member ? g.MemberStats(m, MemberStats::LevelPieces) : 0;

  con::Ext count = con::Mod(gold, 29) * (con::Mod(con::ClockSeconds(), 7) + 1);
  count += con::ClockSeconds();
  Discard(count);
  Discard(con::Mod(g.PartyState[PartyState::Floor], 19) * (con::Mod(con::ClockSeconds(), 7) + 1) +
          con::Mod(experience, 7));
  Discard(con::Mod(magePoints, 17) * (con::Mod(con::ClockSeconds(), 13) + 1) + con::Mod(level, 13));
  const int r = static_cast<int>(con::Mod(con::ClockSeconds(), 7));

  auto saved = std::make_unique<Table>(g.RandomTable);
  for (int i = 0; i <= 4000; ++i) {
    float v = con::Sng(con::Int(static_cast<con::Ext>(con::Rnd()) * 10000));
    if (i % 7 == r) v = 9999 - v;
    g.RandomTable[i] = v;
  }
  g.BonusVisited.fill(0);
  return saved;
}

// The visited squares of the group entered: read from its file, each slot
// checked on its own; squares of floors deeper than any reached are cleared.
void EnterGroup(Game& g, const FloorBuild& b) {
  const int group = FloorGroupOf(b.BuildFloor);
  const std::string name = FloorGroupFileName(group, LabyrinthNumber(g));
  g.GameState[GameState::FilePhase] = 2;
  GroupFileRead read;
  for (;;) {
    try {
      read = ReadGroupFileValues(name, group, LabyrinthNumber(g), g.VisitedMap);
      break;
    } catch (const con::RuntimeError& e) {
      if (e.number == con::err::DiskNotReady || e.number == con::err::DiskNotReady2) {
        AskFloorFileRetry(g, e.number, name);
        continue;
      }
      // A file that cannot be read at all: none of its slots can be trusted.
      for (int slot = 0; slot < VisitedMap::Slots; ++slot)
        for (int row = 0; row <= VisitedMap::HeaderRow; ++row)
          for (int column = 0; column < 4; ++column) g.VisitedMap(slot, row, column) = 0;
      read.found = true;
      break;
    }
  }
  if (!read.found) {
    for (int slot = 0; slot < VisitedMap::Slots; ++slot) ClearVisitedRows(g.VisitedMap, slot);
  }
  const float deepest = g.PartyState[PartyState::DeepestFloor];
  if (deepest < b.BuildFloor) {
    for (int slot = 0; slot < VisitedMap::Slots; ++slot)
      if (FloorOfSlot(group, slot) > deepest) ClearVisitedRows(g.VisitedMap, slot);
  }
  g.VisitedGroup = group;
  g.VisitedLabyrinth = LabyrinthNumber(g);
}

int GroupOfFloorValue(float floor) { return static_cast<int>(con::Int((static_cast<con::Ext>(floor) - 1) / 10)) + 1; }

// The file work of a floor change: the group left is written when the party
// changes group (or enters the bonus labyrinth), the group entered is read.
void FileWork(Game& g, const FloorBuild& b) {
  if (g.GameState[GameState::LeavingBonus] == 1) {
    // The bonus labyrinth never touched VisitedMap: it still holds the group.
    if (g.VisitedGroup != FloorGroupOf(b.BuildFloor)) EnterGroup(g, b);
    return;
  }
  if (b.Viewing) return;
  const float left = g.GameState[GameState::LeftFloor];
  if (left == 0) {
    EnterGroup(g, b);
    return;
  }
  PrintAtMessageLine(g, con::Sjis("         移動しています              "));
  if (!b.Bonus && FloorGroupOf(b.BuildFloor) == GroupOfFloorValue(left)) return;
  MWRIT(g);
  if (b.Bonus) return;
  EnterGroup(g, b);
}

void FinishFloorChange(Game& g, const FloorBuild& b, bool built, std::unique_ptr<Table> saved) {
  if (built && g.PartyState[PartyState::DeepestFloor] < b.BuildFloor) {
    g.PartyState[PartyState::DeepestFloor] = static_cast<float>(b.BuildFloor);
    g.GameState[GameState::DeepestCheck] = DeepestCheckOf(static_cast<float>(b.BuildFloor));
  }
  if (!b.Viewing) {
    for (int x = 0; x < kFloorSize; ++x)
      for (int y = 0; y < kFloorSize; ++y) g.EncounterMarks(x, y) = g.FloorMap(x, y, FloorLayer::Lair);
  }
  if (saved) g.RandomTable = *saved;
  PrintAtMessageLine(g, std::string(44, ' '));
  // A request for the arrival square that the build could not use ends here.
  g.GameState[GameState::ArrivalSquare] = 0;
}

// An error that the floor change cannot recover from: its number is shown and
// the game waits there until the window is closed.
[[noreturn]] void FloorFileError(int number) {
  con::Locate(70, 22);
  con::Print(con::NumSingle(static_cast<float>(number)));
  HaltAfterError();
}

}  // namespace

float DeepestCheckOf(float deepest) {
  const con::Ext p = deepest;
  return con::Sng(p + con::Mod(p, 31) + con::Mod(p, 2) + 3417);
}

void FLREAD(Game& g) {
  FloorBuild b;
  const bool bonus = g.GameState[GameState::BonusFloor] > 0;
  b.Viewing = !bonus && g.GameState[GameState::ViewingOtherFloor] == 1;
  const float requested = g.PartyState[PartyState::Floor];
  if (!(requested >= 0.5f && requested < kLastFloor + 0.5f)) {
    // Refused before anything else: the party stays where it was.
    if (!b.Viewing) {
      g.PartyState[PartyState::Floor] = g.PartyState[PartyState::PreviousFloor];
      g.PartyState[PartyState::Position] = g.PartyState[PartyState::PreviousPosition];
    }
    FinishFloorChange(g, b, false, nullptr);
    return;
  }
  try {
    b.Bonus = bonus;
    std::unique_ptr<Table> saved;
    if (bonus) saved = RefillBonusTable(g);
    b.BuildFloor = con::CInt(requested);
    b.FloorSlot = FloorSlotOf(b.BuildFloor);
    FileWork(g, b);
    BuildFloorLayout(g, b);
    FinishFloorChange(g, b, true, std::move(saved));
  } catch (const con::RuntimeError& e) {
    FloorFileError(e.number);
  }
}

void BuildFloorAside(Game& g, float floor, decltype(Game::FloorMap)& into) {
  into = g.FloorMap;
  const auto visited = g.VisitedMap;
  const auto bonusVisited = g.BonusVisited;
  const auto marks = g.EncounterMarks;
  const auto flags = g.LabyrinthFlags;
  const auto state = g.GameState;
  const auto party = g.PartyState;
  const int group = g.VisitedGroup;
  const int labyrinth = g.VisitedLabyrinth;
  g.PartyState[PartyState::Floor] = floor;
  FLREAD(g);
  g.VisitedMap = visited;
  g.BonusVisited = bonusVisited;
  g.EncounterMarks = marks;
  g.LabyrinthFlags = flags;
  g.GameState = state;
  g.PartyState = party;
  g.VisitedGroup = group;
  g.VisitedLabyrinth = labyrinth;
  std::swap(g.FloorMap, into);
}

}  // namespace game
