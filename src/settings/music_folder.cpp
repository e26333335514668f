// The drive and folder screens of the sound settings. A choice restarts the
// settings with the new music path; "0" goes back to them with nothing changed.
#include <string>

#include "console/console.h"
#include "console/cp932.h"
#include "console/numeric.h"
#include "console/val.h"
#include "settings/music_sets.h"
#include "settings/settings_common.h"
#include "settings/sound_settings_steps.h"
#include "settings/yes_no.h"

namespace game::sound {

Step DriveChoice(Game& g, WavcState& w) {
  con::Cls();
  for (int i = 0; i <= 25; ++i) {
    const int c = i % 9, r = i / 9;
    settings::Button(37 + 64 * c, 195 + 50 * r, 92 + 64 * c, 240 + 50 * r);
    con::DrawText(50 + 64 * c, 200 + 50 * r, std::string(1, static_cast<char>('A' + i)), 13, 4, 2);
  }
  con::Color(7);
  settings::PrintAt(24, 7, con::Sjis("どのドライブにしますか ?"));
  for (;;) {
    w.pickKey = settings::PollKeyOrClick(g);
    const std::string drive = g.GameState[GameState::MouseClicked] != 0
                                  ? DriveOfClick(con::CInt(g.GameState[GameState::MouseX]),
                                                 con::CInt(g.GameState[GameState::MouseY]))
                                  : DriveOfKey(w.pickKey);
    if (g.GameState[GameState::MouseClicked] == 0 && w.pickKey == "0") return Step::SoundScan;
    if (!drive.empty()) {
      w.pickKey = drive;
      return Step::FolderChoice;
    }
  }
}

Step FolderChoice(Game& g, WavcState& w) {
  w.chosenDrive = w.pickKey;
  con::Cls();
  const char* texts[3] = {":\\", ":\\RPGBGM", nullptr};
  for (int k = 1; k <= 3; ++k) {
    const int y = 195 + 50 * (k - 1);
    settings::Button(64, y, 532, y + 45);
    con::DrawText(50, y + 13, std::to_string(k), 13);
    if (texts[k - 1])
      con::DrawText(88, y + 5, w.chosenDrive + texts[k - 1], 13, 4, 2);
    else
      con::DrawText(72, y + 5, con::Sjis("自分で指定する"), 13, 4, 2);
  }
  con::Color(7);
  settings::PrintAt(14, 7, con::Sjis("サウンドデータがあるのは、どのフォルダですか ?"));
  for (;;) {
    w.pickKey = settings::PollKeyOrClick(g);
    if (g.GameState[GameState::MouseClicked] != 0) {
      w.pickNumber = FolderOfClick(con::CInt(g.GameState[GameState::MouseX]),
                                   con::CInt(g.GameState[GameState::MouseY]));
    } else {
      if (w.pickKey == "0") return Step::SoundScan;
      w.pickNumber = con::ValChar(w.pickKey);
    }
    if (w.pickNumber < 1 || w.pickNumber > 3) continue;
    std::string& path = g.MusicPath[2];
    if (w.pickNumber == 1) {
      path = w.chosenDrive + ":\\" + CarriedSetCharacter(path);
      return Step::MusicRecheck;
    }
    if (w.pickNumber == 2) {
      path = w.chosenDrive + ":\\RPGBGM\\" + CarriedSetCharacter(path);
      return Step::MusicRecheck;
    }
    return Step::TypedFolder;
  }
}

Step TypedFolder(Game& g, WavcState& w) {
  con::Cls();
  con::Locate(20, 8);
  con::Color(7);
  w.pickKey = con::LineInput(con::Sjis("フォルダ名は何にしますか ?  "));
  if (w.pickKey.empty() || w.pickKey == "0") return Step::SoundScan;
  settings::PrintAt(20, 8, std::string(40, ' '));
  w.candidatePath = w.chosenDrive + ":\\" + w.pickKey + "\\" + CarriedSetCharacter(g.MusicPath[2]);
  w.pickKey = w.candidatePath + "-????." + g.SoundNames[con::CInt(g.GameState[GameState::MusicType])];
  con::DrawText(50, 150, w.pickKey, 13, 2, 2);
  con::Color(7);
  settings::PrintAt(30, 15, con::Sjis("よろしいですか ?"));
  settings::Button(215, 320, 293, 358);
  con::DrawText(230, 330, con::Sjis("ＹＥＳ"), 13);
  settings::Button(303, 320, 381, 358);
  con::DrawText(326, 330, con::Sjis("ＮＯ"), 13);
  for (;;) {
    w.pickKey = settings::PollKeyOrClick(g);
    char answer = 0;
    if (g.GameState[GameState::MouseClicked] != 0) {
      const float x = g.GameState[GameState::MouseX], y = g.GameState[GameState::MouseY];
      if (x < 215 || x > 381 || y < 320 || y > 358) continue;
      answer = x < 294 ? 'Y' : x > 302 ? 'N' : 0;
    } else {
      answer = YesNoOfKey(w.pickKey);
    }
    if (answer == 'Y') {
      g.MusicPath[2] = w.candidatePath;
      return Step::MusicRecheck;
    }
    if (answer == 'N') return Step::TypedFolder;
  }
}

}  // namespace game::sound
