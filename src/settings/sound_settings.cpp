// WAVC: the sound settings. The screen shows the music sets of the format in
// use and lets the player change the format, the set or the folder, or
// switch music off. It opens no music itself; the calling scene does, with
// what is left here.
#include <string>
#include <vector>

#include "console/console.h"
#include "runtime/cp932.h"
#include "game/scene_music.h"
#include "settings/music_sets.h"
#include "settings/settings_common.h"
#include "settings/sound_settings.h"
#include "settings/sound_settings_steps.h"

namespace game::sound {
namespace {

float& MusicState(Game& g) { return g.GameState[GameState::MusicState]; }

void SetGrid(Game& g, WavcState& w) {
  w.anySetShown = 0;
  con::Cls();
  const std::string& path = g.MusicPath[2];
  const std::string stem = path.substr(0, static_cast<size_t>(PathStemLength(path)));
  for (const Choice& set : SetChoices()) {
    const int i = set.value;
    const Rect& b = set.box;
    int colour = 4;
    if (CityFileExists(g, stem + SetCharacter(i), MusicFormat(g))) {
      DrawButton(set);
      colour = 13;
      w.anySetShown = 1;
    } else {
      con::Box(b.x1, b.y1, b.x2, b.y2, 4);
    }
    con::DrawText(b.x1 + 13, b.y1 + 5, SetCharacter(i), colour, 4, 2);
  }
  if (w.anySetShown == 0) MusicState(g) = 2;
}

// The menu above the set grid; a set is chosen by its cell (SetChoices).
enum MenuValue { kMidi = 100, kWave, kMp3, kNotUsed, kDrive, kBack };
constexpr Choice kMenu[] = {
    {.box = {16, 11, 200, 78}, .label = "$     ＷＡＶＥに変更", .col = 0, .row = 2, .keys = "$", .value = kWave},
    {.box = {232, 11, 416, 78}, .label = "%      ＭＰ３に変更", .col = 27, .row = 2, .keys = "%", .value = kMp3},
    {.box = {448, 11, 632, 78}, .label = "&     ＭＩＤＩに変更", .col = 54, .row = 2, .keys = "&", .value = kMidi},
    {.box = {124, 151, 300, 190}, .label = "#     使用しない", .col = 14, .row = 9, .keys = "#", .value = kNotUsed},
    {.box = {197, 401, 400, 431}, .keys = "@", .value = kDrive},
    {.box = {364, 151, 540, 190}, .keys = "0", .value = kBack},
};
const Choice& kWaveButton = kMenu[0];
const Choice& kMp3Button = kMenu[1];
const Choice& kMidiButton = kMenu[2];
const Choice& kNotUsedButton = kMenu[3];
const Choice& kDriveButton = kMenu[4];
const Choice& kBackButton = kMenu[5];

// A format or the not-used button: a red outline and a red label while it
// cannot be taken, otherwise white with the grey inside and a yellow label.
void DrawMenuButton(const Choice& b, bool unavailable, bool available) {
  const Rect& r = b.box;
  con::Box(r.x1, r.y1, r.x2, r.y2, unavailable ? 5 : 15);
  if (available) {
    con::BoxFill(r.x1 + 1, r.y1 + 1, r.x2 - 1, r.y2 - 1, 1);
    con::Color(6);
  } else {
    con::Color(2);
  }
  settings::PrintAt(b.col, b.row, con::Sjis(b.label));
}

void SoundMenu(Game& g, const WavcState& w) {
  const int type = MusicFormat(g);
  const float state = MusicState(g);
  con::Locate(52, 6);
  if (state == 0) {
    con::Color(5);
    con::Print(g.MusicPath[2] + "-????." + g.SoundNames[type]);
  } else {
    con::Color(3);
    con::Print(con::Sjis("現在は使用しない"));
  }
  namespace F = MusicFormats;
  DrawMenuButton(kWaveButton, (type == F::Wave && state == 0) || w.formatHasSets[F::Wave] == 0,
                 (type != F::Wave || state == 2) && w.formatHasSets[F::Wave] == 1);
  DrawMenuButton(kMp3Button, (type == F::Mp3 && state == 0) || w.formatHasSets[F::Mp3] == 0,
                 (type != F::Mp3 || state == 2) && w.formatHasSets[F::Mp3] == 1);
  DrawMenuButton(kMidiButton, (type == F::Midi && state == 0) || w.formatHasSets[F::Midi] == 0,
                 (type > F::Midi || state == 2) && w.formatHasSets[F::Midi] == 1);
  DrawMenuButton(kNotUsedButton, state > 0, state == 0);
  con::Color(6);
  DrawButton(kDriveButton);
  con::DrawText(182, 408, con::Sjis("@      ドライブの変更"), 13);
  const Rect& back = kBackButton.box;
  con::Box(back.x1, back.y1, back.x2, back.y2, w.cityFileMissing == 1 ? 5 : 15);
  if (w.cityFileMissing == 1) con::Color(2);
  if (w.cityFileMissing == 0) con::BoxFill(back.x1 + 1, back.y1 + 1, back.x2 - 1, back.y2 - 1, 1);
  settings::PrintAt(44, 9, con::Sjis("0     戻る"));
  con::Color(7);
  settings::PrintAt(16, 6, con::Sjis("どのファイルにしますか ?"));
}

// Music switched off: what the scene is playing stops now, not at its end.
Step MusicOff(Game& g) {
  CloseSceneMusic(g);
  MusicState(g) = 2;
  return Step::SoundExit;
}

}  // namespace

Step SoundScan(Game& g, WavcState& w) {
  const std::string& path = g.MusicPath[2];
  const std::string stem = path.substr(0, static_cast<size_t>(PathStemLength(path)));
  for (int f = MusicFormats::Midi; f <= MusicFormats::Mp3; ++f) {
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
  const bool click = g.GameState[GameState::MouseClicked] != 0;
  const float x = g.GameState[GameState::MouseX], y = g.GameState[GameState::MouseY];
  // The way back answers a click only while the town music of the set is there.
  const ChoiceTable menu = ChoiceTable(kMenu).first(click && w.cityFileMissing != 0 ? 5 : 6);
  const int chosen = click ? ChoiceOfClick(menu, x, y) : ChoiceOfKey(menu, w.pickKey);
  switch (chosen) {
    case kBack: return Step::SoundExit;
    case kDrive: return Step::DriveChoice;
    case kMidi:
    case kWave:
    case kMp3:
      w.pickNumber = chosen - kMidi;
      return Step::FormatChange;
    case kNotUsed: return MusicOff(g);
    default: break;
  }
  const std::vector<Choice> sets = SetChoices();
  w.pickNumber = click ? ChoiceOfClick(sets, x, y) : ChoiceOfKey(sets, w.pickKey);
  return w.pickNumber >= 0 ? Step::SetChange : Step::SoundChoice;
}

Step FormatChange(Game& g, WavcState& w) {
  const int f = w.pickNumber;
  if (f == MusicFormat(g)) return Step::SoundChoice;
  CloseSceneMusic(g);
  g.GameState[GameState::MusicType] = static_cast<float>(f);
  MusicState(g) = 0;
  const char* message = f == MusicFormats::Midi ? "ＭＩＤＩに変更  "
                        : f == MusicFormats::Wave ? "ＷＡＶＥに変更　"
                                                  : "ＭＰ３に変更　　";
  settings::PrintAt(52, 6, con::Sjis(message));
  con::Wait(50);
  return Step::MusicRecheck;
}

Step SetChange(Game& g, WavcState& w) {
  std::string& path = g.MusicPath[2];
  // A set without its town music is refused and leaves the path as it was.
  const std::string chosen = path.substr(0, static_cast<size_t>(PathStemLength(path))) + SetCharacter(w.pickNumber);
  if (!CityFileExists(g, chosen, MusicFormat(g))) return Step::SoundChoice;
  path = chosen;
  MusicState(g) = 0;
  return Step::SoundExit;
}

Step MusicRecheck(Game& g, WavcState& w) {
  CloseSceneMusic(g);
  w.cityFileMissing = CityFileExists(g, g.MusicPath[2], MusicFormat(g)) ? 0 : 1;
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
  // MIDI music chosen here sounds as soon as the scene starts it again.
  if (MidiMusicOn(g)) con::ExpectMidiMusic();
}

}  // namespace game
