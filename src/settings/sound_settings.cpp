// WAVC: the sound settings. The screen shows the music sets of the format in
// use and lets the player change the format, the set or the folder, or
// switch music off. It opens no music itself; the calling scene does, with
// what is left here.
#include <string>

#include "console/console.h"
#include "console/cp932.h"
#include "console/numeric.h"
#include "settings/music_sets.h"
#include "settings/settings_common.h"
#include "settings/sound_settings.h"
#include "settings/sound_settings_steps.h"

namespace game::sound {
namespace {

int Format(const Game& g) { return con::CInt(g.GameState[GameState::MusicType]); }
float& MusicState(Game& g) { return g.GameState[GameState::MusicState]; }

void SetGrid(Game& g, WavcState& w) {
  w.anySetShown = 0;
  con::Cls();
  const std::string& path = g.MusicPath[2];
  const std::string stem = path.substr(0, static_cast<size_t>(PathStemLength(path)));
  for (int i = 0; i <= 35; ++i) {
    const int c = i % 9, r = i / 9;
    const int x = 64 * c + 37, y = 50 * r + 195;
    int colour = 4;
    if (CityFileExists(g, stem + SetCharacter(i), Format(g))) {
      settings::Button(x, y, x + 55, y + 45);
      colour = 13;
      w.anySetShown = 1;
    } else {
      con::Box(x, y, x + 55, y + 45, 4);
    }
    con::DrawText(64 * c + 50, 50 * r + 200, SetCharacter(i), colour, 4, 2);
  }
  if (w.anySetShown == 0) MusicState(g) = 2;
}

struct MenuButton {
  int x1, y1, x2, y2;
  const char* label;
  int col, row;
};

// A format or the not-used button: a red outline and a red label while it
// cannot be taken, otherwise white with the grey inside and a yellow label.
void DrawMenuButton(const MenuButton& b, bool unavailable, bool available) {
  con::Box(b.x1, b.y1, b.x2, b.y2, unavailable ? 5 : 15);
  if (available) {
    con::BoxFill(b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y2 - 1, 1);
    con::Color(6);
  } else {
    con::Color(2);
  }
  settings::PrintAt(b.col, b.row, con::Sjis(b.label));
}

void SoundMenu(Game& g, const WavcState& w) {
  const int type = Format(g);
  const float state = MusicState(g);
  con::Locate(52, 6);
  if (state == 0) {
    con::Color(5);
    con::Print(g.MusicPath[2] + "-????." + g.SoundNames[type]);
  } else {
    con::Color(3);
    con::Print(con::Sjis("現在は使用しない"));
  }
  const MenuButton wave{16, 11, 200, 78, "$     ＷＡＶＥに変更", 0, 2};
  const MenuButton mp3{232, 11, 416, 78, "%      ＭＰ３に変更", 27, 2};
  const MenuButton midi{448, 11, 632, 78, "&     ＭＩＤＩに変更", 54, 2};
  const MenuButton notUsed{124, 151, 300, 190, "#     使用しない", 14, 9};
  DrawMenuButton(wave, (type == 1 && state == 0) || w.formatHasSets[1] == 0,
                 (type != 1 || state == 2) && w.formatHasSets[1] == 1);
  DrawMenuButton(mp3, (type == 2 && state == 0) || w.formatHasSets[2] == 0,
                 (type != 2 || state == 2) && w.formatHasSets[2] == 1);
  DrawMenuButton(midi, (type == 0 && state == 0) || w.formatHasSets[0] == 0,
                 (type > 0 || state == 2) && w.formatHasSets[0] == 1);
  DrawMenuButton(notUsed, state > 0, state == 0);
  con::Color(6);
  settings::Button(197, 401, 400, 431);
  con::DrawText(182, 408, con::Sjis("@      ドライブの変更"), 13);
  con::Box(364, 151, 540, 190, w.cityFileMissing == 1 ? 5 : 15);
  if (w.cityFileMissing == 1) con::Color(2);
  if (w.cityFileMissing == 0) con::BoxFill(365, 152, 539, 189, 1);
  settings::PrintAt(44, 9, con::Sjis("0     戻る"));
  con::Color(7);
  settings::PrintAt(16, 6, con::Sjis("どのファイルにしますか ?"));
}

// Music switched off: what the scene is playing stops now, not at its end.
Step MusicOff(Game& g) {
  con::SendMusicCommand("CLOSE " + g.SoundNames[Format(g) + 3]);
  MusicState(g) = 2;
  return Step::SoundExit;
}

}  // namespace

Step SoundScan(Game& g, WavcState& w) {
  const std::string& path = g.MusicPath[2];
  const std::string stem = path.substr(0, static_cast<size_t>(PathStemLength(path)));
  for (int f = 0; f <= 2; ++f) {
    w.formatHasSets[f] = 0;
    for (int i = 0; i <= 35; ++i) {
      if (CityFileExists(g, stem + SetCharacter(i), f)) {
        w.formatHasSets[f] = 1;
        break;
      }
    }
  }
  SetGrid(g, w);
  SoundMenu(g, w);
  return Step::SoundChoice;
}

Step SoundChoice(Game& g, WavcState& w) {
  w.pickKey = settings::PollKeyOrClick(g);
  if (g.GameState[GameState::MouseClicked] != 0) {
    const float x = g.GameState[GameState::MouseX], y = g.GameState[GameState::MouseY];
    if (150 < y && y < 191 && 363 < x && x < 541 && w.cityFileMissing == 0) return Step::SoundExit;
    if (400 < y && y < 432 && 196 < x && x < 401) return Step::DriveChoice;
    if (10 < y && y < 79) {
      w.pickNumber = -1;
      if (15 < x && x < 201) w.pickNumber = 1;
      else if (447 < x && x < 633) w.pickNumber = 0;
      else if (231 < x && x < 417) w.pickNumber = 2;
      if (w.pickNumber >= 0) return Step::FormatChange;
    }
    if (150 < y && y < 191 && 123 < x && x < 301) return MusicOff(g);
    w.pickNumber = SetIndexOfClick(con::CInt(x), con::CInt(y));
  } else {
    const std::string& key = w.pickKey;
    if (key == "0") return Step::SoundExit;
    if (key == "@") return Step::DriveChoice;
    if (key == "%" || key == "$" || key == "&") {
      w.pickNumber = key == "%" ? 2 : key == "$" ? 1 : 0;
      return Step::FormatChange;
    }
    if (key == "#") return MusicOff(g);
    w.pickNumber = SetIndexOfKey(key);
  }
  return w.pickNumber >= 0 ? Step::SetChange : Step::SoundChoice;
}

Step FormatChange(Game& g, WavcState& w) {
  const int f = w.pickNumber;
  if (f == Format(g)) return Step::SoundChoice;
  con::SendMusicCommand("CLOSE " + g.SoundNames[Format(g) + 3]);
  g.GameState[GameState::MusicType] = static_cast<float>(f);
  MusicState(g) = 0;
  const char* message = f == 0 ? "ＭＩＤＩに変更  " : f == 1 ? "ＷＡＶＥに変更　" : "ＭＰ３に変更　　";
  settings::PrintAt(52, 6, con::Sjis(message));
  con::Wait(50);
  return Step::MusicRecheck;
}

Step SetChange(Game& g, WavcState& w) {
  std::string& path = g.MusicPath[2];
  // A set without its town music is refused and leaves the path as it was.
  const std::string chosen = path.substr(0, static_cast<size_t>(PathStemLength(path))) + SetCharacter(w.pickNumber);
  if (!CityFileExists(g, chosen, Format(g))) return Step::SoundChoice;
  path = chosen;
  MusicState(g) = 0;
  return Step::SoundExit;
}

Step MusicRecheck(Game& g, WavcState& w) {
  con::SendMusicCommand("CLOSE " + g.SoundNames[Format(g) + 3]);
  w.cityFileMissing = CityFileExists(g, g.MusicPath[2], Format(g)) ? 0 : 1;
  return Step::SoundScan;
}

}  // namespace game::sound

namespace game {

void WAVC(Game& g) {
  using sound::Step;
  sound::WavcState w;
  Step step = Step::SoundScan;
  while (step != Step::SoundExit) {
    switch (step) {
      case Step::SoundScan: step = sound::SoundScan(g, w); break;
      case Step::SoundChoice: step = sound::SoundChoice(g, w); break;
      case Step::FormatChange: step = sound::FormatChange(g, w); break;
      case Step::SetChange: step = sound::SetChange(g, w); break;
      case Step::DriveChoice: step = sound::DriveChoice(g, w); break;
      case Step::FolderChoice: step = sound::FolderChoice(g, w); break;
      case Step::TypedFolder: step = sound::TypedFolder(g, w); break;
      case Step::MusicRecheck: step = sound::MusicRecheck(g, w); break;
      case Step::SoundExit: break;
    }
  }
  con::Cls();
}

}  // namespace game
