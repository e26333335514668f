#include "game/error_handler.h"

#include <optional>
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "console/files.h"
#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "game/end.h"
#include "game/message_pause.h"
#include "game/mouse.h"
#include "game/play_log.h"
#include "game/save_file.h"
#include "game/scene_music.h"
#include "game/startup_data.h"

namespace game {
namespace {

void StopMusic(Game& g) {
  // The alias of whatever format is set, sent whether or not anything plays
  // (before the sound names are filled it is blank): a failed command is
  // ignored.
  const int format = MusicFormat(g);
  if (format >= MusicFormats::Midi && format <= MusicFormats::Mp3) CloseSceneMusic(g);
}

// "準備ができたら" and the blinking prompt; the player's key or click ends it.
void ReadyWait(Game& g) {
  con::Locate(33, 14);
  con::Print(con::Sjis("準備ができたら"));
  g.LoadStep = 0;
  ArmClick(g);
  BlinkWait(g, 32, 15, kHitAnyKey, kClickLeftButton, g.LoadStep);
}

// A missing start-up file is looked for again after the player's key or
// click, or after a second, so the window stays responsive and the
// processor idle meanwhile.
void MissingFileWait(Game& g) {
  ArmClick(g);
  for (int pass = 0; pass < 100;) {
    if (!con::Inkey().empty() || g.GameState[GameState::MouseClicked] == 1) break;
    pass += con::WaitForInput(100 - pass);
  }
  if (g.GameState[GameState::MouseClicked] == 0) con::ClickEvent(false);
}

// The file that a step of the main routine reads or writes, named when it
// fails for a reason no disk message covers.
struct StepFile {
  std::string name;
  bool written;
};

std::optional<StepFile> FileOfStep(int step) {
  switch (step) {
    case MainStep::PlayLogStart: return StepFile{kPlayLogFile, true};
    case MainStep::NameTable: return StepFile{kNameTableFileName, false};
    case MainStep::SaveFileRead: return StepFile{kSaveFileName, false};
    default: return std::nullopt;
  }
}

// A file of a start-up step that cannot be used, named; the step is run
// again once the player is ready. The files read at start-up are named clear
// of the title, as one that ends early is.
Recovery NameStepFile(Game& g, const StepFile& file) {
  if (file.written) {
    PrintOnBlack(22, 23, UnwrittenText(file.name));
  } else {
    PrintOnBlack(22, 12, file.name + con::Sjis(" を開けませんでした"));
  }
  ReadyWait(g);
  return Recovery::Retry;
}

void ShowNumbers(const con::RuntimeError& error, int step) {
  con::Locate(60, 15);
  const int where = error.locator != 0 ? error.locator : step;
  con::Print(con::NumSingle(static_cast<float>(error.number)) + con::NumSingle(static_cast<float>(where)));
}

}  // namespace

void RefuseNameTable(Game& g, const std::string& words) {
  con::FileCloseAll();
  con::Color(6);
  // Row 23 holds the title at this point of the start-up.
  con::Locate(22, 12);
  con::Print(kNameTableFileName + words);
  ReadyWait(g);
  QuitProgram(g);
}

void ReportUnwrittenFile(Game& g, const std::string& name, const char* goingOn) {
  con::Color(6);
  PrintOnBlack(22, 23, UnwrittenText(name));
  if (goingOn) PrintOnBlack(-1, kOfferRow, con::Sjis(goingOn));
  g.LoadStep = 0;
  ArmClick(g);
  BlinkWait(g, 32, 15, kHitAnyKey, kClickLeftButton, g.LoadStep);
}

Recovery AskedWriteFailed(Game& g, const con::RuntimeError& error, int step, int failures, const std::string& name,
                          const RetryOffer& offer) {
  con::FileCloseAll();
  if (!DiskTrouble(error.number)) {
    ReportUnwrittenFile(g, name, offer.goingOn);
    return Recovery::Skipped;
  }
  // The first retry as for any step of the main routine; a disk that is
  // still in trouble then lets the player give the write up.
  if (failures == 1) return HandleFileError(g, error, step);
  return FileRetryPrompt(g, error.number, name, &offer) ? Recovery::GivenUp : Recovery::Retry;
}

void HaltAfterError() {
  try {
    for (;;) {
      con::Inkey();
      con::WaitForInput();
    }
  } catch (const con::ProgramEnd&) {
    // Closing the window or the break: still not a clean end.
    throw con::ProgramEnd{kErrorExitCode};
  }
}

void StopOnError(Game& g, const con::RuntimeError& error, int step) {
  con::FileCloseAll();
  con::Color(6);
  StopMusic(g);
  ShowNumbers(error, step);
  HaltAfterError();
}

Recovery HandleFileError(Game& g, const con::RuntimeError& error, int step) {
  con::FileCloseAll();

  con::Locate(22, 23);
  con::Color(6);
  StopMusic(g);

  if (DiskTrouble(error.number)) {
    con::Print(DiskMessage(error.number));
    ReadyWait(g);
    return Recovery::Retry;
  }
  switch (error.number) {
    case con::err::InputPastEnd:
      // Only the save file may end early: its checks then judge what was read.
      if (step == MainStep::SaveFileRead) return Recovery::CheckSaveFile;
      if (step == MainStep::NameTable) RefuseNameTable(g, con::Sjis(" が途中で終わっています"));
      break;
    case con::err::PathAccess:
      // A start-up file that cannot be used at all (a folder in its place,
      // a file-size limit) is named, and the step is run again once the
      // player has put it right.
      if (const auto file = FileOfStep(step)) return NameStepFile(g, *file);
      break;
    case con::err::FileNotFound:
      // The play log is made where it is missing: not found there is a link
      // in its place that leads nowhere or round in a loop, no missing data.
      if (const auto file = FileOfStep(step); file && file->written) return NameStepFile(g, *file);
      if (g.GameState[GameState::FilePhase] == 0) {
        con::Color(3);
        con::Locate(57, 20);
        con::Print(con::Sjis("シナリオデ―タがありません"));
        MissingFileWait(g);
        return Recovery::Retry;
      }
      break;
    default:
      // 64 (file exists) included: saving replaces the file safely, so the
      // handler has no reason to delete anything.
      break;
  }

  ShowNumbers(error, step);
  HaltAfterError();
}

}  // namespace game
