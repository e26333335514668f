// The drive and folder screens of the sound settings. A choice restarts the
// settings with the new music path; "0" goes back to them with nothing changed.
#include <string>
#include <vector>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/val.h"
#include "game/scene_music.h"
#include "settings/music_sets.h"
#include "settings/settings_common.h"
#include "settings/sound_settings_steps.h"
#include "settings/yes_no.h"

namespace game::sound {

Step DriveChoice(Game& g, WavcState& w) {
  con::Cls();
  const std::vector<Choice> drives = DriveChoices();
  for (const Choice& d : drives) {
    DrawButton(d);
    con::DrawText(d.box.x1 + 13, d.box.y1 + 5, DriveLetter(d.value), 13, 4, 2);
  }
  con::Color(7);
  settings::PrintAt(24, 7, con::Sjis("どのドライブにしますか ?"));
  for (;;) {
    w.pickKey = settings::PollKeyOrClick(g);
    // A click or key that matches no cell gives a value below 0, which DriveLetter turns into an
    // empty string, so the loop polls again; cell 3 gives "D".
    const std::string drive = DriveLetter(
        g.GameState[GameState::MouseClicked] != 0
            ? ChoiceOfClick(drives, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY])
            : ChoiceOfKey(drives, w.pickKey));
    if (g.GameState[GameState::MouseClicked] == 0 && w.pickKey == "0") return Step::SoundScan;
    if (!drive.empty()) {
      w.pickKey = drive;
      return Step::FolderChoice;
    }
  }
}

Step FolderChoice(Game& g, WavcState& w) {
  // The letter must be saved before the loop below, where polling overwrites pickKey.
  w.chosenDrive = w.pickKey;
  con::Cls();
  const char* texts[3] = {":\\", ":\\RPGBGM", nullptr};
  for (int k = 1; k <= 3; ++k) {
    const int y = 195 + 50 * (k - 1);
    DrawButton(FolderChoices()[static_cast<size_t>(k) - 1]);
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
      w.pickNumber = ChoiceOfClick(FolderChoices(), g.GameState[GameState::MouseX], g.GameState[GameState::MouseY]);
    } else {
      if (w.pickKey == "0") return Step::SoundScan;
      w.pickNumber = ChoiceOfKey(FolderChoices(), w.pickKey);
    }
    // Misses and unknown keys poll again.
    if (w.pickNumber < 1 || w.pickNumber > 3) continue;
    std::string& path = g.MusicPath[2];
    if (w.pickNumber == 1) {
      // The right side is built from the old path before the assignment replaces it: with drive D,
      // "C:\RPGBGM\3" becomes "D:\3", while a path ending in a backslash carries no set character.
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
  // The new path waits in candidatePath until the answer is yes; folder "BGM" on drive D with set
  // "3" gives "D:\BGM\3".
  w.candidatePath = w.chosenDrive + ":\\" + w.pickKey + "\\" + CarriedSetCharacter(g.MusicPath[2]);
  // pickKey serves here as display text for the file name pattern, and the next poll overwrites
  // it.
  w.pickKey = w.candidatePath + "-????." + g.SoundNames[MusicFormat(g)];
  con::DrawText(50, 150, w.pickKey, 13, 2, 2);
  con::Color(7);
  settings::PrintAt(30, 15, con::Sjis("よろしいですか ?"));
  DrawChoices(kSmallYesNo);
  for (;;) {
    w.pickKey = settings::PollKeyOrClick(g);
    const char answer = YesNoAnswer(g, kSmallYesNo, w.pickKey);
    if (answer == 'Y') {
      g.MusicPath[2] = w.candidatePath;
      return Step::MusicRecheck;
    }
    // A no asks for the name again; chosenDrive is still set, so the drive need not be picked
    // twice.
    if (answer == 'N') return Step::TypedFolder;
  }
}

}  // namespace game::sound
