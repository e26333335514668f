#include "game/choices.h"
#include "game/end.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/errors.h"
#include "console/files.h"
#include "runtime/random.h"
#include "game/error_handler.h"
#include "game/file_retry.h"
#include "game/mouse.h"
#include "game/play_log.h"
#include "game/save_file.h"

namespace game {

namespace {

// The play log's lines of the game's end. A disk that stays in trouble, or a
// log that cannot be written at all, never keeps the game from ending: the
// run then has no end line.
void AppendEndLines(Game& g, const std::vector<std::string>& lines) {
  RunAskedWrite(g, MainStep::EndGameLog, kPlayLogFile, kGoOnWithoutWriting, [&] {
    AppendPlayLog(lines);
    g.PlayLogRunOpen = false;
  });
}

}  // namespace

bool ShowsNotice(const Game& g) {
  return !(g.PartyState[PartyState::DeepestFloor] > 99 || g.GameState[GameState::QuitWithoutSave] == 1 ||
           GlobalCell(g, GlobalRow::LabyrinthNumber) > 0);
}

void DrawNoticeScreen() {
  con::Cls();
  con::BoxFill(0, 0, 639, 431, 12);
  con::DrawText(128, 24, con::Sjis("バグに関する情報  および"), 15, 2, 2);
  con::DrawText(96, 92, con::Sjis("バージョンアップのお知らせは"), 15, 2, 2);
  con::DrawText(96, 164, con::Sjis("ルミナスゲーム工房の"), 15, 2, 2);
  con::DrawText(96, 236, con::Sjis("ホームページをご覧ください"), 15, 2, 2);
  con::Locate(20, 17);
  con::Color(7);
  con::Print(con::Sjis("（ページの案内はゲームの README にあります）"));
  con::Locate(16, 20);
  con::Color(6);
  con::Print(con::Sjis("（この画面は地下１００階に到達するまで表示されます）"));
  DrawButton(NoticeClose()[0]);
  con::DrawText(296, 404, con::Sjis("閉じる"), 13);
}

ChoiceTable NoticeClose() {
  // It answers from one row below its top edge, and everything below it.
  static constexpr Choice kClose[] = {{.box = {270, 392, 370, 431}, .value = 1, .hit = {270, 393, 370, kOpenEdge}}};
  return kClose;
}

void EndGame(Game& g) {
  const bool saved = g.GameState[GameState::QuitWithoutSave] == 0;
  const std::string floorLine = FloorLine(g.PartyState[PartyState::DeepestFloor]);
  const std::string endLine = EndLine();
  std::vector<std::string> lines;
  if (saved) lines.push_back(floorLine);
  lines.push_back(endLine);
  AppendEndLines(g, lines);

  if (ShowsNotice(g)) {
    DrawNoticeScreen();
    // Any key closes it, as does a click on its close button, so that a
    // player without a mouse is not left to close the window.
    for (bool closed = false; !closed;) {
      ArmClick(g);
      while (g.GameState[GameState::MouseClicked] == 0) {
        if (!con::Inkey().empty()) {
          con::ClickEvent(false);
          closed = true;
          break;
        }
        con::WaitForInput();
      }
      if (!closed)
        closed = ChoiceOfClick(NoticeClose(), g.GameState[GameState::MouseX], g.GameState[GameState::MouseY]) == 1;
    }
  }
  QuitProgram(g);
}

void EndAfterBreak(Game& g) {
  if (!g.PlayLogRunOpen) return;
  con::FileCloseAll();
  // As a game ended without saving: the end line alone. The window may be
  // closed while a disk message waits; the program ends all the same.
  try {
    AppendEndLines(g, {EndLine()});
  } catch (const con::ProgramEnd&) {
  }
}

void QuitProgram(Game&) {
  con::Cls();
  throw con::ProgramEnd{0};
}

namespace {

constexpr RetryOffer kBackWithoutSaving = {
    {"Ｎ を押すか この行をクリックすると ＳＡＶＥしないで戻ります", "（ゲームはそのまま続けられます）"},
    "ＳＡＶＥしないで戻ります（ゲームはそのまま続けられます）"};

// The game goes on from where the save was asked for, as it is in memory.
constexpr RetryOffer kGoOnWithoutSaving = {
    {"Ｎ を押すか この行をクリックすると ＳＡＶＥしないで先へ進みます",
     "（VOR95-U.DAT は前のままです ゲームはＳＡＶＥされずに続きます）"},
    "ＳＡＶＥしないで先へ進みます（ゲームはＳＡＶＥされずに続きます）"};

// The save, tried again for as long as the player asks. Every try draws its
// key from where the first one did: a try that worked after others failed
// wrote the file the first would have, and the play goes on from the same
// draws as after a save made at once.
Recovery TrySave(Game& g, const RetryOffer& offer) {
  const uint32_t draws = con::RndState();
  return RunAskedWrite(g, MainStep::TownSave, kSaveFileName, offer, [&] {
    con::SetRndState(draws);
    SaveGame(g);
  });
}

}  // namespace

std::optional<Where> SaveAndEnd(Game& g, void (*prepare)(Game&)) { return SaveAndEnd(g, prepare, kBackWithoutSaving); }

std::optional<Where> SaveAndEnd(Game& g, void (*prepare)(Game&), const RetryOffer& offer) {
  // The generator too: `prepare` and the save draw (the floor-group file's
  // key and decoys, the new labyrinth's shop seed, the save's key), and play
  // after a save not made draws as though it had never been asked for.
  const auto before = std::make_unique<Game>(g);
  const uint32_t drawsBefore = con::RndState();
  if (prepare) prepare(g);
  if (TrySave(g, offer) != Recovery::Done) {
    g = *before;
    con::SetRndState(drawsBefore);
    return std::nullopt;
  }
  g.GameState[GameState::QuitWithoutSave] = 0;
  return Where::End;
}

bool SaveOnTheWay(Game& g) { return TrySave(g, kGoOnWithoutSaving) == Recovery::Done; }

Where EndWithoutSaving(Game& g) {
  g.GameState[GameState::QuitWithoutSave] = 1;
  return Where::End;
}

}  // namespace game
