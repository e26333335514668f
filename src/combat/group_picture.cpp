// The monster groups' pictures in the corners of the fight screen, the
// in-fight change of the message time, and the fight's error handler.
#include "combat/fight.h"
#include "combat/fight_turns.h"
#include "combat/fight_util.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/errors.h"
#include "console/files.h"
#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "game/error_handler.h"
#include "game/fight_arrays.h"
#include "game/monster_group.h"
#include "settings/message_time.h"

namespace game {

using namespace fight;

namespace {

constexpr int kCornerX[4] = {5, 537, 5, 537};
constexpr int kCornerY[4] = {104, 104, 210, 210};

bool DiskOrMissing(int number) {
  return number == con::err::FileNotFound || number == con::err::DiskNotReady ||
         number == con::err::DiskNotReady2;
}

}  // namespace

std::vector<PictureCell> GroupPictureCells(int n, int able, bool single, int x, int y) {
  std::vector<PictureCell> cells;
  auto add = [&](int dx, int dy, int size, int mx, int my, int mag) {
    PictureCell c;
    c.x = x + dx;
    c.y = y + dy;
    c.size = size;
    c.markX = x + mx;
    c.markY = y + my;
    c.magnification = mag;
    cells.push_back(c);
  };
  if (single || n == 1) {
    add(0, 0, 96, 16, 13, 4);
    cells[0].marked = able == 0;
    return cells;
  }
  if (n <= 4) {
    for (int k = 1; k <= n; ++k) {
      const int dx = 48 * (1 - k % 2), dy = 48 * (k / 3);
      add(dx, dy, 48, dx + 8, dy + 6, 2);
    }
  } else if (n <= 6) {
    add(0, 0, 64, 8, 8, 3);
    static constexpr int kSmall[5][4] = {{64, 0, 72, 8}, {64, 32, 72, 40}, {0, 64, 8, 72}, {32, 64, 38, 72},
                                         {64, 64, 72, 72}};
    for (int k = 2; k <= n; ++k) add(kSmall[k - 2][0], kSmall[k - 2][1], 32, kSmall[k - 2][2], kSmall[k - 2][3], 1);
  } else {
    for (int k = 1; k <= n && k <= 9; ++k) {
      const int dx = 32 * ((k + 2) % 3), dy = 32 * ((k - 1) / 3);
      add(dx, dy, 32, dx + 8, dy + 8, 1);
    }
  }
  for (size_t k = 0; k < cells.size(); ++k) cells[k].marked = static_cast<int>(k) + 1 > able;
  return cells;
}

void ShowGroupPicture(Game& g, FightState& f) {
  const int group = con::CInt(f.FightGroupIndex);
  if (g.GroupAlive[group] < 1 || g.GameState[GameState::GuardianFight] > 0 || g.GameState[GameState::MadMember] > 0)
    return;
  const int id = con::CInt(g.MonsterId[group]);
  f.FightPictureState = g.GroupUnidentified[group] == 1 ? 1 : 2;
  for (;;) {
    try {
      con::LoadPicture(PictureFile(f.FightPictureState == 2 ? id + 1 : id % 50 + 1));
      int n = con::CInt(g.GroupAlive[group]);
      if (n > 9) n = 9;
      int able = 0;
      for (int k = 0; k < n; ++k)
        if (g.MonsterState(group, k, MonsterState::Status) == 0) ++able;
      const bool single = con::Mod(g.PartyState[PartyState::PictureLayout], 10) == 1;
      for (const PictureCell& c : GroupPictureCells(n, able, single, kCornerX[group], kCornerY[group])) {
        con::DrawPicture(c.x, c.y, c.x + c.size - 1, c.y + c.size - 1);
        if (c.marked) con::DrawText(c.markX, c.markY, con::Sjis("×"), 5, c.magnification, c.magnification);
      }
      con::FileCloseAll();
      con::FreePicture();
      break;
    } catch (const con::RuntimeError& e) {
      // The own picture falls back to the species picture; a species
      // picture that fails leaves the group without one.
      if (f.FightPictureState == 2) {
        con::FileCloseAll();
        f.FightPictureState = 1;
        continue;
      }
      if (DiskOrMissing(e.number)) con::FileCloseAll();
      con::FreePicture();
      break;
    }
  }
  f.FightPictureState = 0;
}

void ChangeFightMessageTime(Game& g, FightState& f) {
  TCH(g);
  if (g.GameState[GameState::MonsterPicturesOff] > 0) return;
  for (int k = 0; k < kMonsterGroups; ++k) {
    f.FightGroupIndex = static_cast<float>(k);
    ShowGroupPicture(g, f);
  }
}

// Every picture of the fight handles its own failure where it loads, so what
// arrives here is an error the fight cannot go on from: it stops the game as
// one outside a fight does.
void FightErrorHandler(Game& g, FightState&, const con::RuntimeError& e) {
  StopOnError(g, e, MainStep::Fight);
}

}  // namespace game
