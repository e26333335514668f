#include "town/town.h"

#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/random.h"
#include "runtime/using.h"
#include "game/end.h"
#include "game/labyrinth_state.h"
#include "game/mouse.h"
#include "game/packed.h"
#include "game/panels.h"
#include "game/party_combat.h"
#include "game/scene_music.h"
#include "game/title.h"
#include "game/choices.h"
#include "game/screen_text.h"
#include "game/party.h"

namespace game {
namespace {

// The menu answers in bands, not in its boxes: each row from two pixels
// below its box's top to two below its bottom, the columns from x 40 to 315
// and from 316 to 620, meeting so that a click between the two columns
// still chooses; the quit outline one pixel inside its edges.
constexpr Choice Left(int k, const char* key) {
  return {.box = {32, 98 + 36 * k, 302, 132 + 36 * k}, .keys = key, .value = k + 1,
          .hit = {40, 100 + 36 * k, 315, 134 + 36 * k}};
}
constexpr Choice Right(int k, const char* key) {
  return {.box = {336, 98 + 36 * k, 636, 132 + 36 * k}, .keys = key, .value = k + 6,
          .hit = {316, 100 + 36 * k, 620, 134 + 36 * k}};
}
constexpr Choice kTownChoices[] = {
    // The quit outline lies over the band of the fifth right-hand row, which is no choice.
    {.box = {348, 248, 626, 272}, .keys = "#", .value = 10, .hit = {349, 249, 625, 271}},
    Left(0, "1"),  Left(1, "2"),  Left(2, "3"),  Left(3, "4"), Left(4, "5"),
    Right(0, "6"), Right(1, "7"), Right(2, "8"), Right(3, "9"),
};

void LeftButton(int k) { DrawButton(kTownChoices[1 + k]); }
void RightButton(int k) { DrawButton(kTownChoices[6 + k]); }

void DrawPartyRows(Game& g) {
  CCHEC5(g);
  g.GameState[GameState::PanelPos] = 18;
  HYOJI(g);
  for (int i = 1; i <= PartySize(g); ++i) {
    con::Locate(67, 17 + i);
    con::Color(6);
    con::Print(con::Using("#########", {g.MemberValues(RosterSlotAt(g, i), MemberValues::Level)}));
  }
  con::DrawText(24, 303,
                con::Sjis("名前            性格 クラス        ＡＣ           ＨＰ              LEVEL"), 7);
}

void DrawTownMenu(Game& g) {
  con::DrawText(232, 68, con::Sjis("どこへ行きますか ?"), 15);
  g.GameState[GameState::StoneEffect] = 0;
  const TownButtons b = TownMenuButtons(g);

  con::Color(b.pub ? 6 : 2);
  if (b.pub) LeftButton(0);
  PrintAt(2, 6, "1      " + g.NameSlots[1]);

  if (!b.facilities) con::Color(2);
  for (int k = 1; k <= 4; ++k) {
    if (b.facilities) LeftButton(k);
    PrintAt(2, 6 + 2 * k, std::to_string(k + 1) + "      " + g.NameSlots[k + 1]);
  }

  con::Color(6);
  RightButton(0);
  PrintAt(40, 6, con::Sjis("6         冒険者ギルド"));

  con::Color(b.descent ? 6 : 2);
  if (b.descent) RightButton(1);
  PrintAt(40, 8, con::Sjis("7         地下迷宮に入る"));

  con::Color(b.resume ? 6 : 2);
  if (b.resume) RightButton(2);
  PrintAt(40, 10, con::Sjis("8   迷宮内でＳＡＶＥしたところから再開"));

  con::Color(6);
  RightButton(3);
  PrintAt(40, 12, con::Sjis("9   ＳＡＶＥしてプログラムを終了する"));
  const Rect& quit = kTownChoices[0].box;
  con::Box(quit.x1, quit.y1, quit.x2, quit.y2, 1);
  con::DrawText(320, 251, con::Sjis("#   ＳＡＶＥせずにプログラムを終了する"), 1);
  con::DrawText(168, 282, con::Sjis("カーソルを合わせて Click Left Button"), 13);
}

// Waits for a key or a click that names a choice the menu takes (1 to 10),
// stirring the generator every hundredth of a second meanwhile.
int ReadChoice(Game& g) {
  for (;;) {
    const std::string key = KeyOrClick(g, true);
    int choice;
    if (g.GameState[GameState::MouseClicked] != 0) {
      choice = ChoiceOfClick(kTownChoices, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY], 0);
    } else {
      choice = ChoiceOfKey(kTownChoices, key, 0);
    }
    if (choice != 0) return choice;
  }
}

}  // namespace

bool FitInTown(const Game& g, int slot) {
  return CanAct(g.MemberStats(slot, MemberStats::Condition)) && g.MemberStats(slot, MemberStats::LeftFloor) < 1;
}

bool AnyFitInTown(const Game& g) {
  for (int s = 0; s < 20; ++s)
    if (FitInTown(g, s)) return true;
  return false;
}

bool RosterEmpty(const Game& g) { return g.MemberStats(0, MemberStats::Condition) == Cond::Free; }

TownButtons TownMenuButtons(const Game& g) {
  const bool inLabyrinth = g.PartyState[PartyState::Floor] > 0;
  const bool noParty = PartySize(g) == 0;
  TownButtons b{};
  b.pub = !(inLabyrinth || RosterEmpty(g) || !AnyFitInTown(g));
  b.facilities = b.pub && !noParty;
  b.descent = !(noParty || inLabyrinth);
  b.resume = inLabyrinth;
  return b;
}

bool TownRefuses(const Game& g, int choice) {
  const bool inLabyrinth = g.PartyState[PartyState::Floor] > 0;
  const bool noParty = PartySize(g) == 0;
  if (choice >= 1 && choice <= 5 && (inLabyrinth || RosterEmpty(g))) return true;
  if (((choice >= 2 && choice <= 5) || choice == 7 || choice == 8) && noParty) return true;
  if (choice == 1 && !AnyFitInTown(g)) return true;
  if (choice == 7 && (inLabyrinth || RosterEmpty(g))) return true;
  // A floor below 1 is no labyrinth save to resume.
  if (choice == 8 && g.PartyState[PartyState::Floor] < 1) return true;
  return false;
}

ChoiceTable TownChoices() { return kTownChoices; }

void PlayTownMusic(Game& g) {
  if (g.GameState[GameState::MusicState] > 0) return;
  const TownMusic music = FindTownMusic(g);
  g.GameState[GameState::MusicType] = music.type;
  if (!music.found) {
    g.GameState[GameState::MusicState] = 2;
    return;
  }
  g.GameState[GameState::MusicState] = 0;
  PlaySceneMusic(g, "CITY");
}

void StirRandom(Game& g) {
  const std::string time = con::Time();
  const int s = con::SecondsOf(time);
  const int m = con::MinutesOf(time);
  for (int i = (s % 19) + (m % 17) + 2; i > 0; --i) con::Rnd();
  long n;
  if (g.PartyState[PartyState::Members] < 1) {
    n = static_cast<long>(con::Int(static_cast<con::Ext>(con::Rnd()) * 30)) + 3;
  } else {
    const double level = g.MemberValues(RosterSlotAt(g, 1), MemberValues::Level);
    n = static_cast<long>(con::Mod(level, 31)) + 3;
  }
  for (; n > 0; --n) con::Rnd();
}

namespace {

void DrawTownScreen(Game& g) {
  con::Cls();
  LoadStep(g, 1);
  con::Box(6, 321, 634, 431, 13);
  con::BoxFill(7, 322, 633, 430, 0);
  for (int r = 0; r < 6; ++r) g.PartyCombat(r, PartyCombat::DrainedLevels) = 0;
  if (PartySize(g) > 0) DrawPartyRows(g);
}

}  // namespace

Where TownScreen(Game& g, bool fullEntry) {
  if (fullEntry) DrawTownScreen(g);

  PlayTownMusic(g);
  StirRandom(g);
  con::Color(6);
  DrawTownMenu(g);

  for (;;) {
    const int choice = ReadChoice(g);
    // The town music stops for every choice taken, also for one refused below.
    CloseSceneMusic(g);
    if (choice == 9) {
      if (const auto to = SaveAndEnd(g)) return *to;
      // The save given up: the town as it was, without a new stir.
      DrawTownScreen(g);
      PlayTownMusic(g);
      con::Color(6);
      DrawTownMenu(g);
      continue;
    }
    if (choice == 10) return EndWithoutSaving(g);
    if (TownRefuses(g, choice)) continue;
    switch (choice) {
      case 7:
        // A save from before the last road back may still carry labyrinth state.
        ClearLabyrinthState(g);
        g.ResumeFlag = 0;
        g.CurrentFloor = 1;
        g.PartyState[PartyState::PreviousFloor] = 0;
        g.PartyState[PartyState::Floor] = 1;
        g.PartyState[PartyState::LightSpell] = 0;
        g.PartyState[PartyState::ProtectionSpell] = 0;
        g.PartyState[PartyState::IdentifySpell] = 0;
        return Where::NewDescent;
      case 8:
        return Where::Labyrinth;
      case 6:
        return Where::Guild;
      default:
        for (int e = PartyState::PreviousFloor; e <= PartyState::IdentifySpell; ++e) g.PartyState[e] = 0;
        static constexpr Where kFacility[] = {Where::Pub, Where::Shop, Where::Hotel, Where::Temple,
                                              Where::Castle};
        return kFacility[choice - 1];
    }
  }
}

}  // namespace game
