// The programs that lay out the game's data as the build runs them: their
// exit codes (2 for a wrong call, 1 for a fault in their input, 0 when done),
// the line they blame, and the files they write.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/test_folder.h"
#include "runtime/cp932.h"
#include "sound/music_render.h"
#include "music/mml.h"
#include "music/song.h"

namespace app_tools {

namespace fs = std::filesystem;
using testing_support::OwnFile;
using testing_support::ReadWholeFile;

// Puts each built program to the test from outside: a case writes its input into its own folder,
// RunTool starts the program through the shell, and the Ran it returns is held against what was
// expected. Expected bytes come from what the build laid out in build/game, or from calling the
// same compiler and renderer in this process. Output files keep their names between runs within a
// case, so a case that checks for a missing or fresh file must clear the old one or look at the
// exit code first.
struct Ran {
  int code = -1;
  std::string out, err;
};

// Runs build/PROGRAM with the arguments (each quoted), in the test's folder.
Ran RunTool(const std::string& program, const std::vector<std::string>& args) {
  // Single quotes keep spaces in a path or argument together; an argument that itself holds a
  // single quote would end the quoting early.
  std::string command = "'" + (fs::path(VORLANIS_BUILD_DIR) / program).string() + "'";
  for (const std::string& a : args) command += " '" + a + "'";
  // Input comes from /dev/null, so a program that reads it meets the end at once instead of
  // waiting. Both output files are overwritten by the next run, which is why they are read into
  // the result before returning.
  command += " > '" + OwnFile("tool.out") + "' 2> '" + OwnFile("tool.err") + "' < /dev/null";
  const int status = std::system(command.c_str());
  Ran r;
  // std::system gives a wait status, not an exit code, and WEXITSTATUS means something only after
  // a normal exit. A program killed by a signal comes out as -1, or as the shell's 128 plus the
  // signal number, so it cannot pass for 0, 1 or 2.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = ReadWholeFile(OwnFile("tool.out"));
  r.err = ReadWholeFile(OwnFile("tool.err"));
  return r;
}

std::vector<std::string> NameLines() {
  std::ifstream in(fs::path(VORLANIS_SOURCE_DIR) / "data" / "VORLAN-S.txt", std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Returns the path it wrote. The stream closes as the function returns, so the whole text is in
// the file before a caller hands the path to a program.
std::string WriteLines(const std::string& name, const std::vector<std::string>& lines) {
  std::ofstream out(OwnFile(name), std::ios::binary);
  for (const std::string& l : lines) out << l << "\n";
  return OwnFile(name);
}

// Each case changes at most one line of the shipped table, so the exit code and the message can
// only come from that line.
TEST(NewGameTool, ChecksTheNameTableAndLaysOutTheGame) {
  const std::vector<std::string> shipped = NameLines();
  ASSERT_EQ(shipped.size(), 98u);
  struct Case {
    const char* what;
    size_t line;         // 0-based line changed, or 98 for none
    std::string text;    // its new text (UTF-8)
    int code;
    const char* blame;   // what stderr says, "" when done
  };
  // The same four characters take 12 bytes in UTF-8, so the case passes only if the limit is
  // counted after conversion to CP932.
  const std::string eight = "剣士剣士";  // 8 bytes in CP932
  const Case cases[] = {
      {"as shipped", 98, "", 0, ""},
      {"the first class name at 8 bytes", 13, eight, 0, ""},
      {"the first class name at 9 bytes", 13, eight + "A", 1, ":14: a class name longer than 8 bytes"},
      {"the last class name at 9 bytes", 20, eight + "A", 1, ":21: a class name longer than 8 bytes"},
      {"the name after the classes at 9 bytes", 21, eight + "A", 0, ""},
      {"a character code page 932 lacks", 30, "\xF0\x9F\x98\x80", 1, ":31: a character code page 932 lacks"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines = shipped;
    // Index 98 is one past the last line, so "as shipped" leaves the table untouched.
    if (c.line < lines.size()) lines[c.line] = c.text;
    const std::string source = WriteLines("names.txt", lines);
    const fs::path folder = OwnFile("game");
    // Files laid out by the case before would otherwise satisfy the checks below.
    fs::remove_all(folder);
    fs::create_directories(folder);
    const Ran r = RunTool("vorlanis-newgame", {source, folder.string()});
    EXPECT_EQ(r.code, c.code) << r.err;
    if (c.code == 0) {
      EXPECT_EQ(r.err, "");
      const std::string table = ReadWholeFile(folder / "VORLAN-S.DAT");
      EXPECT_NE(table.find(con::Sjis(lines[13])), std::string::npos);
      // Only the unchanged table can equal the one the build made; a changed name alters the
      // bytes.
      if (c.line >= lines.size()) {
        EXPECT_TRUE(table == ReadWholeFile(fs::path(VORLANIS_BUILD_DIR) / "game" / "VORLAN-S.DAT"));
      }
      // The saved game must come out the same whichever names the table holds.
      EXPECT_EQ(ReadWholeFile(folder / "VOR95-U.DAT"),
                ReadWholeFile(fs::path(VORLANIS_BUILD_DIR) / "game" / "VOR95-U.DAT"));
    } else {
      EXPECT_EQ(r.err, source + c.blame + "\n");
    }
  }
}

TEST(NewGameTool, AWrongCallAMissingFileAndAShortTableFail) {
  const std::vector<std::string> shipped = NameLines();
  EXPECT_EQ(RunTool("vorlanis-newgame", {}).code, 2);
  EXPECT_EQ(RunTool("vorlanis-newgame", {OwnFile("none.txt"), OwnFile(".")}).code, 1);
  // The braces hold two iterators, a range without the last line: 97 of the 98.
  const std::string shortTable = WriteLines("short.txt", {shipped.begin(), shipped.end() - 1});
  const Ran r = RunTool("vorlanis-newgame", {shortTable, OwnFile(".")});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, shortTable + ": 97 lines, want 98\n");
  // A folder that is not there: the writer's fault ends the program, not a crash.
  const std::string full = WriteLines("names.txt", shipped);
  EXPECT_EQ(RunTool("vorlanis-newgame", {full, OwnFile("no/such/folder")}).code, 1);
}

TEST(MmlTool, CompilesAScoreAndFailsOnAFault) {
  std::ofstream(OwnFile("song.mml"), std::ios::binary) << "A t120 l8 c d e";
  Ran r = RunTool("vorlanis-mml", {OwnFile("song.mml"), OwnFile("song.mid")});
  EXPECT_EQ(r.code, 0) << r.err;
  // The program must write byte for byte what the compiler gives in this process for the same
  // score.
  EXPECT_EQ(ReadWholeFile(OwnFile("song.mid")), music::WriteSmf(music::CompileMml("A t120 l8 c d e")));
  EXPECT_EQ(RunTool("vorlanis-mml", {}).code, 2);
  EXPECT_EQ(RunTool("vorlanis-mml", {OwnFile("none.mml"), OwnFile("x.mid")}).code, 1);
  std::ofstream(OwnFile("bad.mml"), std::ios::binary) << "A [c]256";
  r = RunTool("vorlanis-mml", {OwnFile("bad.mml"), OwnFile("x.mid")});
  EXPECT_EQ(r.code, 1);
  // Covers the missing score above as well, since both failing runs were told to write x.mid.
  EXPECT_FALSE(fs::exists(OwnFile("x.mid")));
}

TEST(PicturesTool, CountsWhatItMadeAndFailsOnAMissingTable) {
  std::ofstream(OwnFile("empty.txt"), std::ios::binary) << "# nothing to cut\n";
  fs::create_directories(OwnFile("out"));
  Ran r = RunTool("vorlanis-pictures", {OwnFile("empty.txt"), "/usr/share", OwnFile("out")});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "0 pictures made in " + OwnFile("out") + "\n");
  EXPECT_EQ(RunTool("vorlanis-pictures", {OwnFile("none.txt"), "/usr/share", OwnFile("out")}).code, 1);
  EXPECT_EQ(RunTool("vorlanis-pictures", {}).code, 2);
}

// Reads n bytes, at most 4, lowest first: 2C 01 gives 0x01, then 0x012C, which is 300. The cast to
// unsigned char keeps bytes from 0x80 up from being sign-extended over the rest. It checks no
// bounds, so callers make sure of the length first.
uint32_t Le(const std::string& b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

class MusicRenderTool : public ::testing::Test {
 protected:
  void SetUp() override {
    // The variable is taken whole as one path. Skipping in SetUp keeps the case's body from
    // running at all.
    const char* font = std::getenv("SDL_SOUNDFONTS");
    const std::string path = font && *font ? font : "/usr/share/sounds/sf2/TimGM6mb.sf2";
    if (!fs::exists(path)) GTEST_SKIP() << "no sound font at " << path << " (timgm6mb-soundfont)";
  }
  // Renders the score; the WAV file's bytes.
  std::string Render(const std::string& score, Ran& r) {
    std::ofstream(OwnFile("in.mid"), std::ios::binary) << music::WriteSmf(music::CompileMml(score));
    r = RunTool("vorlanis-music-render", {OwnFile("in.mid"), OwnFile("out.wav")});
    return ReadWholeFile(OwnFile("out.wav"));
  }
};

TEST_F(MusicRenderTool, WritesAPlainStereoWavOfThePieceOncePlayed) {
  // A whole note at 60 beats a minute: four seconds, and the echo after it.
  Ran r;
  const std::string wav = Render("A t60 l1 c", r);
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_GE(wav.size(), 44u);
  // The header is 44 bytes; the size check before this keeps the subtraction from wrapping.
  const uint32_t data = static_cast<uint32_t>(wav.size() - 44);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
  EXPECT_EQ(Le(wav, 4, 4), 36 + data);
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(Le(wav, 16, 4), 16u);
  EXPECT_EQ(Le(wav, 20, 2), 1u);  // PCM
  EXPECT_EQ(Le(wav, 22, 2), 2u);  // two channels
  EXPECT_EQ(Le(wav, 24, 4), static_cast<uint32_t>(con::kMusicRate));
  // Bytes a second: two channels of two bytes each make 4 for every frame.
  EXPECT_EQ(Le(wav, 28, 4), static_cast<uint32_t>(con::kMusicRate * 4));
  EXPECT_EQ(Le(wav, 32, 2), 4u);
  EXPECT_EQ(Le(wav, 34, 2), 16u);
  EXPECT_EQ(wav.substr(36, 4), "data");
  EXPECT_EQ(Le(wav, 40, 4), data);
  ASSERT_EQ(data % 4, 0u);
  // The same samples the game's renderer makes, the silence after them cut.
  std::vector<int16_t> stereo;
  std::string error;
  ASSERT_TRUE(con::RenderMusic(OwnFile("in.mid"), stereo, error)) << error;
  // The vector counts single samples, left and right in turn, at two bytes each.
  ASSERT_EQ(stereo.size() * 2, data);
  ASSERT_FALSE(stereo.empty());
  // The last frame must sound in at least one channel, or the cut stopped too early.
  EXPECT_FALSE(stereo[stereo.size() - 1] == 0 && stereo[stereo.size() - 2] == 0);
  int peak = 0;
  double sum = 0;
  std::string samples;
  for (int16_t s : stereo) {
    // Low byte first, whatever the machine's own order: -2 becomes 0xFFFE and is stored as FE FF.
    samples += static_cast<char>(static_cast<uint16_t>(s) & 0xFF);
    samples += static_cast<char>(static_cast<uint16_t>(s) >> 8);
    // Widened to int first, since 32768, the size of the lowest sample, does not fit in 16 bits.
    peak = std::max(peak, std::abs(static_cast<int>(s)));
    sum += static_cast<double>(s) * s;
  }
  EXPECT_TRUE(wav.substr(44) == samples);
  const double seconds = static_cast<double>(stereo.size()) / 2 / con::kMusicRate;
  EXPECT_GE(seconds, 4.0);
  EXPECT_LT(seconds, 7.0);  // played once, not again
  char line[256];
  // Levels are relative to 32768: a peak of 16384 gives 20 * log10(0.5), or -6.02 dBFS. The RMS is
  // taken over both channels together.
  std::snprintf(line, sizeof line, "%s: %.1f s, peak %.2f dBFS, RMS %.2f dBFS\n", OwnFile("in.mid").c_str(), seconds,
                20 * std::log10(peak / 32768.0), 20 * std::log10(std::sqrt(sum / stereo.size()) / 32768.0));
  EXPECT_EQ(r.out, line);
}

TEST_F(MusicRenderTool, APieceOfRestsRendersAsNothing) {
  // Rests of several lengths, so the silence cut is of several lengths too.
  for (const char* score : {"A t120 r1", "A t120 r2", "A t120 r4", "A t120 r8"}) {
    Ran r;
    const std::string wav = Render(score, r);
    ASSERT_EQ(r.code, 0) << score << ": " << r.err;
    // With all the silence cut, only the header is left; the logarithm of 0 then prints as -inf.
    EXPECT_EQ(wav.size(), 44u) << score;
    EXPECT_EQ(r.out, OwnFile("in.mid") + ": 0.0 s, peak -inf dBFS, RMS -inf dBFS\n") << score;
  }
}

// A piece that cannot be read, by the tool or by FluidSynth, is no piece
// of no length: one line names it, and the tool fails without a WAV file.
TEST_F(MusicRenderTool, APieceThatCannotBeReadIsNamedAndFails) {
  const std::string smf = music::WriteSmf(music::CompileMml("A t120 l8 cdefgab>c<bagfedc"));
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"cut short inside its track", smf.substr(0, smf.size() / 2)},
      {"no MIDI file", "RIFF\x04\0\0\0WAVE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, a WAV left by an earlier run would fail the last check.
    fs::remove(OwnFile("out.wav"));
    std::ofstream(OwnFile("in.mid"), std::ios::binary) << c.bytes;
    const Ran r = RunTool("vorlanis-music-render", {OwnFile("in.mid"), OwnFile("out.wav")});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(OwnFile("in.mid")), std::string::npos) << r.err;
    // Exactly one line break, so a message from a library beside the program's own would fail
    // here.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(fs::exists(OwnFile("out.wav")));
  }
}

TEST_F(MusicRenderTool, AWrongCallAMissingPieceAndAnUnwritableFileFail) {
  EXPECT_EQ(RunTool("vorlanis-music-render", {}).code, 2);
  EXPECT_EQ(RunTool("vorlanis-music-render", {OwnFile("none.mid"), OwnFile("out.wav")}).code, 1);
  // The piece is a good one, so the failure can only come from the output path.
  std::ofstream(OwnFile("in.mid"), std::ios::binary) << music::WriteSmf(music::CompileMml("A t120 c"));
  EXPECT_EQ(RunTool("vorlanis-music-render", {OwnFile("in.mid"), OwnFile("no/such/out.wav")}).code, 1);
}

}  // namespace app_tools
