#include "game/choices.h"
#include "game/end.h"

#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/cp932.h"
#include "console/errors.h"
#include "console/files.h"
#include "game/error_handler.h"
#include "game/file_retry.h"
#include "game/mouse.h"
#include "game/play_log.h"
#include "game/save_file.h"

namespace game {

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
  RunMainStep(g, MainStep::EndGameLog, [&] {
    std::vector<std::string> lines;
    if (saved) lines.push_back(floorLine);
    lines.push_back(endLine);
    AppendPlayLog(lines);
    g.PlayLogRunOpen = false;
  });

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
    RunMainStep(g, MainStep::EndGameLog, [&] {
      AppendPlayLog({EndLine()});
      g.PlayLogRunOpen = false;
    });
  } catch (const con::ProgramEnd&) {
  }
}

void QuitProgram(Game&) {
  con::Cls();
  throw con::ProgramEnd{0};
}

namespace {

constexpr RetryOffer kBackWithoutSaving = {
    {"Ｎ を押すか この行をクリックすると ＳＡＶＥしないで戻ります", "（ゲームはそのまま続けられます）"}};

}  // namespace

std::optional<Where> SaveAndEnd(Game& g, void (*prepare)(Game&)) {
  const auto before = std::make_unique<Game>(g);
  if (prepare) prepare(g);
  const Recovery r = RunAskedWrite(g, MainStep::TownSave, kSaveFileName, kBackWithoutSaving, [&] { SaveGame(g); });
  if (r == Recovery::GivenUp) {
    g = *before;
    return std::nullopt;
  }
  g.GameState[GameState::QuitWithoutSave] = r == Recovery::Done ? 0 : 1;
  return Where::End;
}

Where EndWithoutSaving(Game& g) {
  g.GameState[GameState::QuitWithoutSave] = 1;
  return Where::End;
}

}  // namespace game
