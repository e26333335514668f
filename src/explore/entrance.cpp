// The way into the labyrinth: the entrance screen with its changing
// pictures and the choice of mode, then the floor build.
#include <cmath>
#include <cstdio>
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/errors.h"
#include "console/files.h"
#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "runtime/random.h"
#include "explore/entrance.h"
#include "explore/walk.h"
#include "game/labyrinth_state.h"
#include "game/mouse.h"
#include "game/save_file.h"
#include "labyrinth/flread.h"
#include "settings/help_screens.h"
#include "settings/message_time.h"

namespace game {
namespace {

constexpr int kPictureX[4] = {0, 97, 446, 543};

struct PictureCycle {
  int slot = 0;
  bool firstFillDone = false;
  char lastDigit = 0;  // none yet: no digit equals it
};

void DrawEntranceTexts(Game& g) {
  con::Cls();
  con::Color(6);
  const float labyrinth = GlobalCell(g, GlobalRow::LabyrinthNumber);
  if (labyrinth == 0) {
    con::Locate(31, 2);
    con::Print(con::Sjis("パーティーは"));
  } else {
    con::Locate(25, 2);
    con::Print(con::Sjis("パーティーは、第"));
    con::Print(con::NumExpr(static_cast<con::Ext>(labyrinth) + 1));
    con::Print(con::Sjis("の"));
  }
  con::Locate(25, 5);
  con::Print(con::Sjis("｢ヴォルランの迷宮｣ に入っていきます"));
  con::Locate(29, 8);
  con::Print(con::NumExpr(static_cast<con::Ext>(g.GameValues[GameValues::AdventureCount]) + 1 - g.ResumeFlag));
  con::Print(con::Sjis("回目の冒険です"));
  HYOJI7(g);
}

// One pass of the picture cycle: the first four fill the row at once, then a
// new picture each time the clock's seconds digit changes.
// The hundredths until the clock's second turns, 1 to 100.
int HundredthsToNextSecond() {
  const double t = con::Timer();
  return 100 - static_cast<int>(std::lround((t - std::floor(t)) * 100) % 100);
}

void PictureStep(PictureCycle& cycle) {
  if (cycle.firstFillDone) {
    const std::string time = con::Time();
    const char digit = time.empty() ? 0 : time.back();
    if (digit == cycle.lastDigit) return;
    cycle.lastDigit = digit;
  }
  const int n = con::CInt(con::Int(static_cast<con::Ext>(con::Rnd()) * 50) + 1);
  const int x = kPictureX[cycle.slot];
  if (++cycle.slot == 4) {
    cycle.slot = 0;
    cycle.firstFillDone = true;
  }
  try {
    con::LoadPicture(EntrancePictureName(n));
    con::DrawPicture(x, 0, x + 95, 95);
  } catch (const con::RuntimeError&) {
    // A picture that will not load leaves its place as it was; the next one
    // is tried as usual and the monster pictures stay switched on.
  }
  con::FileCloseAll();
  con::FreePicture();
}

enum class EntranceChoice { None, MessageTime, Normal, Expert };

}  // namespace

std::string EntrancePictureName(int n) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(n));
  return std::string(hex) + "VOR.BMP";
}

Where EnterLabyrinth(Game& g, WalkState& w, bool atHead) {
  if (atHead) {
    g.CurrentFloor = g.PartyState[PartyState::Floor];
    g.ResumeFlag = 1;
  }
  int choice = 0;
  while (choice != 2 && choice != 3) {
    DrawEntranceTexts(g);
    // The stir: how far the sequence moves depends on the adventures so far.
    const int stir = con::CInt(con::Mod(g.GameValues[GameValues::AdventureCount], 23)) + 2;
    for (int i = 0; i < stir; ++i) con::Rnd();
    PictureCycle cycle;
    choice = 0;
    while (choice == 0) {
      ArmClick(g);
      for (;;) {
        g.KeyInput = con::Inkey();
        if (g.GameState[GameState::MonsterPicturesOff] != 1) PictureStep(cycle);
        if (!g.KeyInput.empty() || g.GameState[GameState::MouseClicked] != 0) break;
        // The window sleeps until input comes or, once the four places are
        // filled, until the clock's second turns and the next picture is due.
        con::WaitForInput(cycle.firstFillDone ? HundredthsToNextSecond() : 1);
      }
      if (g.GameState[GameState::MouseClicked] != 0) {
        choice = ChoiceOfClick(EntranceChoices(g), g.GameState[GameState::MouseX], g.GameState[GameState::MouseY], 0);
      } else {
        con::ClickEvent(false);
        choice = ChoiceOfKey(EntranceChoices(g), g.KeyInput, 0);
      }
    }
    if (choice == 1) {
      con::BoxFill(412, 120, 639, 140, 0);
      SetMessageTime(g);
    }
  }
  g.GameState[GameState::ExpertMode] = choice == 3 ? 1 : 0;

  con::BoxFill(50, 200, 620, 250, 0);
  con::BoxFill(412, 120, 639, 200, 0);
  DrawShopSeed(g);
  w.StepMade = 1;
  w.AutoWalk = 0;
  g.GameState[GameState::LeftFloor] = 0;
  FLREAD(g);
  g.GameState[GameState::CurrentMember] = 1;
  if (g.ResumeFlag != 1) {
    g.PartyState[PartyState::PreviousPosition] = 0;
    g.PartyState[PartyState::Position] = 0;
    g.PartyState[PartyState::PreviousFloor] = 1;
    g.PartyState[PartyState::Floor] = 1;
    for (int i = 1; i <= PartySize(g); ++i) {
      const int s = RosterSlotAt(g, i);
      g.MemberStats(s, MemberStats::LeftFloor) = 1;
      g.MemberStats(s, MemberStats::LeftPosition) = 0;
    }
    double& count = g.GameValues[GameValues::AdventureCount];
    count = con::Dbl(static_cast<con::Ext>(count) + 1);
    if (count > 99999999) count = 99999999;
  }
  return RunWalk(g, w, LabyrinthLoop(g, w));
}

}  // namespace game
