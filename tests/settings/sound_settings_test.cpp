// The sound settings: music set names and paths, the hit tests of their
// screens, and whole runs with music files present and absent.
#include <filesystem>

#include "common/grid_text.h"
#include "common/test_folder.h"
#include "console/console.h"
#include "settings/music_sets.h"
#include "settings/settings_fixture.h"
#include "settings/sound_settings.h"

namespace game {
namespace {

// The sound settings' screens read whole: music off, the change of format,
// the drive and the folder, the folder typed and its question.
constexpr char kSoundNone[] = R"(


$     ＷＡＶＥに変更       %      ＭＰ３に変更        &     ＭＩＤＩに変更



                どのファイルにしますか ?            現在は使用しない


              #     使用しない              0     戻る
)";
constexpr char kSoundToWave[] = R"(


$     ＷＡＶＥに変更       %      ＭＰ３に変更        &     ＭＩＤＩに変更



                どのファイルにしますか ?            ＷＡＶＥに変更　


              #     使用しない              0     戻る
)";
constexpr char kSoundDrive[] = R"(







                        どのドライブにしますか ?
)";
constexpr char kSoundFolder[] = R"(







              サウンドデータがあるのは、どのフォルダですか ?
)";
constexpr char kSoundTypedFolder[] = R"(








                    フォルダ名は何にしますか ?
)";
constexpr char kSoundTypedSure[] = R"(















                              よろしいですか ?
)";


using SoundRun = testing::SettingsFixture;

TEST(MusicSets, CharactersStemsAndCarriedCharacters) {
  EXPECT_EQ(SetCharacter(0), "1");
  EXPECT_EQ(SetCharacter(8), "9");
  EXPECT_EQ(SetCharacter(9), "A");
  EXPECT_EQ(SetCharacter(21), "M");
  EXPECT_EQ(SetCharacter(34), "Z");
  EXPECT_EQ(SetCharacter(35), "");
  struct Case { const char* path; int stem; const char* carried; };
  const Case cases[] = {{"M", 0, "M"}, {"", 0, ""}, {"D:\\RPGBGM\\A", 10, "A"}, {"D:\\RPGBGM\\", 10, ""},
                        {"E:\\X", 3, "X"}};
  for (const Case& c : cases) {
    EXPECT_EQ(PathStemLength(c.path), c.stem) << c.path;
    EXPECT_EQ(CarriedSetCharacter(c.path), c.carried) << c.path;
  }
  // A double-byte character whose second byte is 92 ends the path as "\" does.
  EXPECT_EQ(PathStemLength(con::Sjis("ソ")), 2);
}

TEST(MusicSets, SetGridClicksAndKeys) {
  struct Click { int x, y, set; };
  const Click clicks[] = {{37, 195, 0},  {92, 240, 0},  {604, 390, 35}, {36, 200, -1}, {605, 200, -1},
                          {50, 194, -1}, {50, 391, -1}, {93, 300, -1},  {100, 300, -1}, {101, 300, 19},
                          {60, 242, 0},  {60, 243, 9},  {60, 292, 9},   {60, 293, 18},  {60, 342, 18},
                          {60, 343, 27}, {549, 343, 35}};
  for (const Click& c : clicks) EXPECT_EQ(ChoiceOfClick(SetChoices(), c.x, c.y), c.set) << c.x << "," << c.y;
  struct Key { const char* key; int set; };
  const Key keys[] = {{"a", 9}, {"A", 9}, {"b", 10}, {"B", 10}, {"z", 34}, {"1", 0}, {"9", 8}, {"\r", 35},
                      {" ", -1}, {"+", -1}, {"-", -1}, {"\x1b", -1}, {"\x1c", -1}};
  for (const Key& k : keys) EXPECT_EQ(ChoiceOfKey(SetChoices(), k.key), k.set) << k.key;
}

TEST(MusicSets, TheDriveAndTheFolderChoice) {
  struct Key { const char* key; const char* drive; };
  const Key keys[] = {{"c", "C"}, {"C", "C"}, {"z", "Z"}, {"a", "A"}, {"0", ""},
                      {"1", ""},  {"\r", ""}, {"\x1b", ""}, {"\x1c", ""}, {"@", ""}};
  for (const Key& k : keys) EXPECT_EQ(DriveLetter(ChoiceOfKey(DriveChoices(), k.key)), k.drive) << k.key;
  struct Click { int x, y; const char* drive; };
  const Click clicks[] = {{37, 195, "A"},  {92, 240, "A"},  {604, 240, "I"}, {540, 340, "Z"}, {60, 242, "A"},
                          {60, 243, "J"},  {60, 292, "J"},  {60, 293, "S"},  {165, 195, "C"}, {36, 200, ""},
                          {605, 200, ""},  {300, 194, ""},  {300, 341, ""},  {95, 210, ""},   {560, 300, ""}};
  for (const Click& c : clicks) EXPECT_EQ(DriveLetter(ChoiceOfClick(DriveChoices(), c.x, c.y)), c.drive) << c.x << "," << c.y;
  struct Case { int x, y, choice; };
  const Case cases[] = {{64, 195, 1},  {532, 240, 1}, {300, 242, 1}, {300, 243, 2}, {300, 292, 2},
                        {300, 293, 3}, {532, 340, 3}, {63, 200, 0},  {533, 200, 0}, {300, 194, 0},
                        {300, 341, 0}, {53, 215, 0}};
  for (const Case& c : cases) EXPECT_EQ(ChoiceOfClick(FolderChoices(), c.x, c.y, 0), c.choice) << c.x << "," << c.y;
}

TEST_F(SoundRun, NoMusicFileAnywhereSwitchesMusicOffAndTheBackButtonLeaves) {
  g.MusicPath[2] = "M";
  g.GameState[GameState::MusicState] = 0;
  Run(testing_support::GridAndShot("sound_none.txt") + "click 400 170\n", [&] { WAVC(g); });
  EXPECT_TRUE(testing_support::ScreenIs("sound_none.txt", kSoundNone));
  EXPECT_EQ(g.GameState[GameState::MusicState], 2);
  EXPECT_EQ(g.MusicPath[2], "M");
  EXPECT_EQ(SoundLog(), "") << "nothing is sent on the way out";
  EXPECT_EQ(con::GridRow(9), std::string(80, ' ')) << "the screen is cleared on leaving";
}

TEST_F(SoundRun, ASetIsTakenOnlyWhenItsCityFileIsThere) {
  WriteFile("M-CITY.MID", "x");
  WriteFile("3-CITY.MID", "x");
  g.MusicPath[2] = "M";
  g.GameState[GameState::MusicState] = 2;
  Run("wait 2\nshot " + testing_support::ScreenFile("settings_sound.png") + "\ntype 2\ntype m\n", [&] { WAVC(g); });
  EXPECT_EQ(g.MusicPath[2], "M");
  EXPECT_EQ(g.GameState[GameState::MusicState], 0) << "a found set switches music on";
  // The grid showed set 3 and set M as found, set 2 as missing.
  g.GameState[GameState::MusicState] = 0;
  Run("type 2\nwait 2\n", [&] { WAVC(g); });
  EXPECT_EQ(g.MusicPath[2], "M") << "a refused set leaves the path as it was";
  EXPECT_EQ(Pixel(64 * 2 + 37 + 1, 195 + 1), 1) << "set 3 found: grey inside";
  EXPECT_EQ(Pixel(64 * 1 + 37, 195), 4) << "set 2 missing: a maroon outline";
  EXPECT_EQ(Pixel(64 * 3 + 37 + 1, 2 * 50 + 195 + 1), 1) << "set M (cell 21) found";
  EXPECT_EQ(Cells(6, 52, 10), "M-????.MID") << "the path line stays as drawn before the choice";
  EXPECT_EQ(g.GameState[GameState::MusicState], 0);
}

// The format buttons and "使用しない" as the menu draws them: a red outline
// while the button cannot be taken, a yellow label (colour 6) where it
// offers a change, a red one (2) where not. Every format is scanned, every
// set down to the one without a letter.
TEST_F(SoundRun, TheMenuOffersEachFormatWhoseSetsAreThere) {
  struct Button { int x, y, col, row; };
  const Button wave{16, 11, 0, 2}, mp3{232, 11, 27, 2}, midi{448, 11, 54, 2}, off{124, 151, 14, 9};
  struct Case {
    const char* what;
    std::vector<const char*> files;
    float type, state;
    Button button;
    int outline, label;
  };
  const Case cases[] = {
      {"MIDI offered while WAVE plays", {"M-CITY.WAV", "M-CITY.MID"}, 1, 0, midi, 15, 6},
      {"MP3 sets are looked for", {"M-CITY.MID", "M-CITY.MP3"}, 0, 0, mp3, 15, 6},
      {"the set without a letter counts", {"M-CITY.MID", "-CITY.MP3"}, 0, 0, mp3, 15, 6},
      {"MP3 offered again while music is off", {"M-CITY.MP3"}, 2, 2, mp3, 15, 6},
      {"MP3 in use is not offered", {"M-CITY.MP3"}, 2, 0, mp3, 5, 2},
      {"music off: not used is refused", {"M-CITY.MID"}, 0, 1, off, 5, 2},
      {"music on: not used is offered", {"M-CITY.MID"}, 0, 0, off, 15, 6},
      {"WAVE in use is not offered", {"M-CITY.WAV", "M-CITY.MID"}, 1, 0, wave, 5, 2},
      {"WAVE offered again while music is off", {"M-CITY.WAV"}, 1, 2, wave, 15, 6},
      {"WAVE offered while MIDI plays", {"M-CITY.WAV", "M-CITY.MID"}, 0, 0, wave, 15, 6},
      {"MIDI offered again while music is off", {"M-CITY.MID"}, 0, 2, midi, 15, 6},
  };
  for (const Case& c : cases) {
    for (const char* f : {"M-CITY.WAV", "M-CITY.MID", "M-CITY.MP3", "-CITY.MP3"}) std::filesystem::remove(f);
    for (const char* f : c.files) WriteFile(f, "x");
    g.MusicPath[2] = "M";
    g.GameState[GameState::MusicType] = c.type;
    g.GameState[GameState::MusicState] = c.state;
    Run("wait 2\n", [&] { WAVC(g); });
    EXPECT_EQ(Pixel(c.button.x, c.button.y), c.outline) << c.what;
    EXPECT_EQ(con::GridColour(c.button.col, c.button.row), c.label) << c.what;
  }
}

// Set 1 is the first cell, taken by its key like any other.
TEST_F(SoundRun, TheFirstSetIsTakenByItsKey) {
  WriteFile("M-CITY.MID", "x");
  WriteFile("1-CITY.MID", "x");
  g.MusicPath[2] = "M";
  g.GameState[GameState::MusicState] = 0;
  Run("type 1\nwait 2\n", [&] { WAVC(g); });
  EXPECT_EQ(g.MusicPath[2], "1");
}

TEST_F(SoundRun, AnotherFormatClosesTheOldAliasAndRechecks) {
  WriteFile("M-CITY.MID", "x");
  g.MusicPath[2] = "M";
  g.GameState[GameState::MusicState] = 0;
  g.GameState[GameState::MusicType] = 0;
  // "$": WAVE has no set: music goes off, the back button is refused, "0" still leaves.
  Run("type $\n" + testing_support::PauseGridAndShot("sound_to_wave.txt") + "wait 60\nshot " +
          testing_support::ScreenFile("settings_sound_wave.png") +
          "\n"
          "click 400 170\ntype &\nwait 60\nclick 400 170\n",
      [&] { WAVC(g); });
  EXPECT_TRUE(testing_support::ScreenIs("sound_to_wave.txt", kSoundToWave));
  EXPECT_EQ(SoundLog(), "CLOSE MIDI1\nCLOSE WAVE1\nCLOSE WAVE1\nCLOSE MIDI1\n");
  EXPECT_EQ(g.GameState[GameState::MusicType], 0);
  EXPECT_EQ(g.GameState[GameState::MusicState], 0) << "back to MIDI, where the set is found";
}

TEST_F(SoundRun, TheCurrentFormatDoesNothingAndMusicOffStopsWhatIsPlaying) {
  WriteFile("M-CITY.MID", "x");
  struct Case { const char* script; const char* log; };
  const Case cases[] = {
      {"type &\nclick 500 40\ntype #\n", "CLOSE MIDI1\n"},  // the current format twice, then off
      {"click 200 170\n", "CLOSE MIDI1\n"},                    // the "使用しない" button
  };
  for (const Case& c : cases) {
    g.MusicPath[2] = "M";
    g.GameState[GameState::MusicState] = 0;
    WriteFile("sound.log", "");
    Run(c.script, [&] { WAVC(g); });
    EXPECT_EQ(SoundLog(), c.log) << c.script;
    EXPECT_EQ(g.GameState[GameState::MusicState], 2) << "not used";
  }
}

TEST_F(SoundRun, ZeroOrAnEmptyFolderNameGoesBackFromTheDriveAndFolderScreens) {
  WriteFile("M-CITY.MID", "x");
  g.MusicPath[2] = "M";
  g.GameState[GameState::MusicState] = 0;
  bool left = false;
  // Back from the drive screen, from the folder screen, from the typed
  // folder (an empty line and "0"); then "0" leaves the settings.
  Run("type @\ntype 0\ntype @\ntype c\ntype 0\ntype @\ntype c\ntype 3\nkey Enter\n"
      "type @\ntype c\ntype 3\ntype 0\nkey Enter\nwait 2\ntype 0\n",
      [&] {
        WAVC(g);
        left = true;
      });
  EXPECT_TRUE(left);
  EXPECT_EQ(g.MusicPath[2], "M");
  EXPECT_EQ(g.GameState[GameState::MusicState], 0);
  EXPECT_EQ(SoundLog(), "") << "nothing checked again, nothing closed";
}

TEST_F(SoundRun, TheDriveAndFolderScreensMakeTheMusicPath) {
  std::filesystem::create_directories("RPGBGM");
  WriteFile("RPGBGM/M-CITY.MID", "x");
  g.MusicPath[2] = "M";
  g.GameState[GameState::MusicState] = 2;
  Run("type @\n" + testing_support::GridAndShot("sound_drive.txt") + "type 1\nclick 95 210\ntype d\n" +
          testing_support::GridAndShot("sound_folder.txt") + "type 4\nclick 53 215\ntype 2\nwait 2\ntype 0\n",
      [&] { WAVC(g); });
  EXPECT_TRUE(testing_support::ScreenIs("sound_drive.txt", kSoundDrive));
  EXPECT_TRUE(testing_support::ScreenIs("sound_folder.txt", kSoundFolder));
  EXPECT_EQ(g.MusicPath[2], "D:\\RPGBGM\\M");
  EXPECT_EQ(SoundLog(), "CLOSE MIDI1\n");
  EXPECT_EQ(g.GameState[GameState::MusicState], 2) << "a folder never switches music on";
  // The typed folder, once refused with NO, then taken.
  Run("click 300 420\nclick 190 220\nclick 300 320\n" + testing_support::GridAndShot("sound_typed_folder.txt") +
          "type BGM\nkey Enter\n" + testing_support::GridAndShot("sound_typed_sure.txt") +
          "\ntype n\ntype A\\B\nkey Enter\nclick 298 330\nclick 250 330\n"
          "wait 2\nkey Enter\n",
      [&] { WAVC(g); });
  EXPECT_EQ(g.MusicPath[2], "C:\\A\\B\\M") << "the last Enter picks a set that is not there";
  EXPECT_TRUE(testing_support::ScreenIs("sound_typed_folder.txt", kSoundTypedFolder));
  EXPECT_TRUE(testing_support::ScreenIs("sound_typed_sure.txt", kSoundTypedSure));
  EXPECT_EQ(g.GameState[GameState::MusicState], 2);
  // Folder 1: the drive's top folder.
  Run("type @\ntype d\ntype 1\nwait 2\ntype 0\n", [&] { WAVC(g); });
  EXPECT_EQ(g.MusicPath[2], "D:\\M");
}

TEST_F(SoundRun, TheTypedFolderIsShownFromColumn50) {
  g.MusicPath[2] = "M";
  g.GameState[GameState::MusicState] = 2;
  Run("click 300 420\nclick 190 220\nclick 300 320\ntype BGM\nkey Enter\n", [&] { WAVC(g); });
  int left = -1;
  for (int x = 0; x < 640 && left < 0; ++x)
    for (int y = 150; y < 186; ++y)
      if (Pixel(x, y) != 0) {
        left = x;
        break;
      }
  // The drive letter "C", drawn twice the size from x 50, lights its first
  // pixel three columns in.
  EXPECT_EQ(left, 53);
}

// The typed folder's line is blanked from column 20 for 40 columns before
// the question: a name long enough to pass column 59 keeps what lies beyond.
TEST_F(SoundRun, TheTypedFoldersLineIsBlankedFromColumn20For40) {
  g.MusicPath[2] = "M";
  g.GameState[GameState::MusicState] = 2;
  Run("click 300 420\nclick 190 220\nclick 300 320\ntype ABCDEFGHIJKLM\nkey Enter\nwait 5\n", [&] { WAVC(g); });
  EXPECT_EQ(Cells(8, 19, 42), std::string(41, ' ') + "M");
}

// A change to a format whose sets are there but not this set's town music
// marks the way back red: a red outline and a red label.
TEST_F(SoundRun, AFormatWithoutTheSetsTownMusicMarksTheWayBackRed) {
  WriteFile("M-CITY.MID", "x");
  WriteFile("-CITY.WAV", "x");
  g.MusicPath[2] = "M";
  g.GameState[GameState::MusicType] = 0;
  g.GameState[GameState::MusicState] = 0;
  Run("type $\nwait 2\n", [&] { WAVC(g); });
  EXPECT_EQ(g.GameState[GameState::MusicType], 1);
  EXPECT_EQ(Pixel(364, 151), 5);
  EXPECT_EQ(con::GridColour(44, 9), 2);
}

// The word of a format change stands half a second before the menu comes
// back; choosing the format already in use changes nothing and holds nothing.
TEST_F(SoundRun, AFormatChangesWordStandsHalfASecond) {
  WriteFile("M-CITY.MID", "x");
  WriteFile("M-CITY.WAV", "x");
  g.MusicPath[2] = "M";
  auto menuTime = [&](const char* key) {
    g.GameState[GameState::MusicType] = 0;
    g.GameState[GameState::MusicState] = 0;
    double before = 0, after = 0;
    Run(std::string("type ") + key + "\ntype 0\n", [&] {
      before = con::Timer();
      WAVC(g);
      after = con::Timer();
    });
    return after - before;
  };
  EXPECT_NEAR(menuTime("$") - menuTime("&"), 0.50, 0.001);
}

}  // namespace
}  // namespace game
