// The folders of src/ stay in the layers that src/layers.txt lists: no file
// includes a header of a folder above its own or beside it on its layer, and
// every folder has its layer. The build refuses none of it: every folder's
// library sees the whole of src/ on its include path, so an include that runs
// upward compiles, and its call may well link (lld finds it in any archive
// of the link; GNU ld, which the build uses where lld is missing, only in
// one later on the link line than the caller's). This test is the one guard.
// It reads every file in a folder of src/, whatever its name, and each
// include in it as the compiler does (common/include_reader.h), and names a
// wrong one by file and line: one of a folder above or beside, one whose
// header it cannot read (a macro's), one whose path leaves src/; and any
// file of src/ in no folder but the list, and any link. Beside the layers it
// holds the rules of CONTRIBUTING.md's table of which folder may use which
// that the layers alone would let by: the includes (kUseRules) and the
// libraries (kLibraryRules).
#include <gtest/gtest.h>

#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/include_reader.h"
#include "common/test_folder.h"

namespace {

namespace fs = std::filesystem;

// The folders the rules of the game live in, from game/ up to main/.
const std::vector<std::string> kRulesFolders = {"game",  "labyrinth", "magic", "monsters", "settings",
                                                "combat", "sheet",    "guild", "town",     "explore", "main"};

// A rule stricter than the layers: no file of `from` includes a header of
// `to`, but for the headers named in `only` (file names in that folder).
struct UseRule {
  std::vector<std::string> from;
  std::vector<std::string> to;
  std::vector<std::string> only;
  const char* why;
};

// One row each rule of CONTRIBUTING.md's "may use" table that the layers do
// not hold; the table and these rows say the same.
const std::vector<UseRule> kUseRules = {
    {kRulesFolders,
     {"sound", "music"},
     {},
     "the game reaches the sound only through the command strings of con::SendMusicCommand"},
    {{"frontend"}, kRulesFolders, {}, "a front end runs the game it is handed"},
    {{"frontend"}, {"music"}, {}, "a front end reaches the music through sound/"},
    {{"frontend"},
     {"console"},
     {"console.h", "backend.h", "front_end_input.h", "front_end_screen.h"},
     "a front end uses the console through its faces"},
    {{"console"}, {"music"}, {}, "the console hands the music commands on unread"},
    {kRulesFolders,
     {"console"},
     {"console.h", "files.h", "safe_file.h"},
     "the game calls the console and its files; the rest is the console's and the front ends'"},
    {kRulesFolders, {"outlet"}, {}, "the game writes nothing to the standard error itself"},
    {{"outlet"}, {"music"}, {}, "the outlet knows no music"},
};

// A library and the folders whose code may call it, by the headers it is
// reached through (as written in an include, matched by fnmatch); the first
// row whose header matches holds.
struct LibraryRule {
  const char* name;
  std::vector<std::string> headers;
  std::vector<std::string> folders;
};

// CONTRIBUTING.md's "may use" table's libraries, one row each; the table
// and these rows say the same. The tests' and the benchmarks' libraries are
// no folder's of src/.
const std::vector<LibraryRule> kLibraryRules = {
    {"SDL2_mixer", {"SDL_mixer.h", "SDL2/SDL_mixer.h"}, {"sound"}},
    {"SDL2_ttf", {"SDL_ttf.h", "SDL2/SDL_ttf.h"}, {"frontend"}},
    {"SDL", {"SDL.h", "SDL_*.h", "SDL2/*"}, {"sound", "frontend"}},
    {"Xlib", {"X11/*"}, {"frontend"}},
    {"FluidSynth", {"fluidsynth.h", "fluidsynth/*"}, {"sound"}},
    {"libsndfile", {"sndfile.h", "sndfile.hh"}, {"sound"}},
    {"libmpg123", {"mpg123.h", "fmt123.h"}, {"sound"}},
    {"libsamplerate", {"samplerate.h"}, {"sound"}},
    {"libpng", {"png.h", "pngconf.h", "libpng*/*"}, {"frontend", "app"}},
    {"zlib", {"zlib.h", "zconf.h"}, {"app"}},
    {"GoogleTest", {"gtest/*", "gmock/*"}, {}},
    {"Google Benchmark", {"benchmark/*"}, {}},
};

// Folder name -> its layer, the lowest 0; from a file of lines of folder
// names, the lowest layer first, with # comments.
std::map<std::string, int> ReadLayers(const fs::path& file) {
  std::map<std::string, int> layer;
  std::ifstream in(file);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string folder;
    while (words >> folder) layer[folder] = n;
    ++n;
  }
  return layer;
}

// Every include under `root` that breaks the layers, one of `rules` or of
// `libraries`, or leaves the tree; every folder of `root` the layers do not
// list, every file of `root` outside its folders but the list itself, and
// every link.
std::vector<std::string> LayerFaults(const fs::path& root, const std::map<std::string, int>& layer,
                                     const std::vector<UseRule>& rules, const std::vector<LibraryRule>& libraries) {
  std::vector<std::string> faults;
  for (const auto& entry : fs::directory_iterator(root)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_directory()) {
      if (!layer.count(name)) faults.push_back(name + "/ has no layer");
    } else if (name != "layers.txt") {
      faults.push_back(name + ": a file in no folder, which no layer holds");
    }
  }
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_symlink()) {
      faults.push_back(entry.path().lexically_relative(root).string() +
                       ": a link, through which a folder would reach another's files by its own name");
    }
  }
  auto among = [](const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
  };
  for (const fs::path& relative : testing_support::FilesInFolders(root)) {
    const std::string own = relative.begin()->string();
    if (!layer.count(own)) continue;
    for (const auto& [line, text, inc] :
         testing_support::ReadIncludes(testing_support::ReadWholeFile(root / relative))) {
      const std::string where = relative.string() + ":" + std::to_string(line) + ": #" + text;
      if (!inc.readable) {
        faults.push_back(where + " (an include whose header this test cannot read)");
        continue;
      }
      const fs::path header = testing_support::ReachedHeader(root, relative, inc);
      if (testing_support::LeavesTheTree(header)) {
        faults.push_back(where + " (a header outside the tree of the game's folders)");
        continue;
      }
      const std::string folder = header.begin()->string();
      const auto to = layer.find(folder);
      if (std::distance(header.begin(), header.end()) < 2 || to == layer.end()) {
        // <vector>, <sys/types.h>, <SDL2/SDL.h>: no folder of the game.
        const auto library = std::find_if(libraries.begin(), libraries.end(), [&](const LibraryRule& l) {
          return std::any_of(l.headers.begin(), l.headers.end(), [&](const std::string& pattern) {
            return ::fnmatch(pattern.c_str(), header.generic_string().c_str(), 0) == 0;
          });
        });
        if (library != libraries.end() && !among(library->folders, own)) {
          faults.push_back(where + " (" + own + "/ may not use " + library->name + ")");
        } else if (library == libraries.end() && std::distance(header.begin(), header.end()) > 1 &&
                   (inc.quoted || fs::is_directory(root / folder))) {
          faults.push_back(where + " (" + folder + "/ has no layer)");
        }
        continue;
      }
      if (folder == own) continue;
      if (to->second > layer.at(own)) {
        faults.push_back(where + " (" + folder + "/ is above " + own + "/)");
      } else if (to->second == layer.at(own)) {
        faults.push_back(where + " (" + folder + "/ is beside " + own + "/)");
      }
      const std::string name = header.lexically_relative(folder).string();
      for (const UseRule& rule : rules) {
        if (among(rule.from, own) && among(rule.to, folder) && !among(rule.only, name)) {
          faults.push_back(where + " (" + own + "/ may not include it: " + rule.why + ")");
        }
      }
    }
  }
  return faults;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

TEST(Layers, NoFileOfTheGameIncludesAFolderAboveOrBesideIt) {
  const fs::path src = fs::path(VORLANIS_SOURCE_DIR) / "src";
  const auto layer = ReadLayers(src / "layers.txt");
  ASSERT_GT(layer.size(), 10u);
  // A rule that names a folder the game no longer has would hold nothing.
  for (const UseRule& rule : kUseRules) {
    for (const auto* folders : {&rule.from, &rule.to}) {
      for (const std::string& f : *folders) EXPECT_TRUE(layer.count(f)) << f << "/ in the rule: " << rule.why;
    }
  }
  for (const LibraryRule& library : kLibraryRules) {
    for (const std::string& f : library.folders) EXPECT_TRUE(layer.count(f)) << f << "/ in the row of " << library.name;
  }
  const std::vector<std::string> faults = LayerFaults(src, layer, kUseRules, kLibraryRules);
  EXPECT_TRUE(faults.empty()) << Lines(faults);
}

TEST(Layers, EveryListedFolderIsAFolderOfTheGame) {
  const fs::path src = fs::path(VORLANIS_SOURCE_DIR) / "src";
  for (const auto& [folder, n] : ReadLayers(src / "layers.txt")) {
    EXPECT_TRUE(fs::is_directory(src / folder)) << folder << " on layer " << n;
  }
}

// Writes each case's text from line 2 of its file under `root`, and expects
// the include on its last line (or on line `at`, for one whose directive
// runs over lines or ends them otherwise) to be named with its file and
// line and the words given, or no fault of the file ("" for none).
struct PlantedInclude {
  std::string file;
  std::string line;
  std::string fault;
  int at = 0;
};

void ExpectNamed(const fs::path& root, const std::vector<PlantedInclude>& cases, const std::vector<UseRule>& rules,
                 const std::vector<LibraryRule>& libraries) {
  for (const PlantedInclude& c : cases) {
    fs::create_directories((root / c.file).parent_path());
    std::ofstream(root / c.file, std::ios::binary) << "#pragma once\n" << c.line << "\n";
  }
  const std::vector<std::string> faults = LayerFaults(root, ReadLayers(root / "layers.txt"), rules, libraries);
  for (const PlantedInclude& c : cases) {
    const int line = c.at ? c.at : 2 + static_cast<int>(std::count(c.line.begin(), c.line.end(), '\n'));
    const std::string at = c.file + ":" + std::to_string(line) + ": ";
    std::string named;
    for (const std::string& f : faults) {
      if (f.rfind(c.fault.empty() ? c.file + ":" : at, 0) == 0) named += f + "\n";
    }
    if (c.fault.empty()) {
      EXPECT_EQ(named, "") << c.file << ": " << c.line;
    } else {
      EXPECT_NE(named.find(c.fault), std::string::npos) << c.file << ": " << c.line << "\n" << Lines(faults);
    }
  }
}

// A small tree with three layers, "low", "mid side" and "high", and one file
// per case: an include of each kind and spelling from mid/, and from low/
// upward.
TEST(Layers, AnIncludeUpwardSidewaysOrOfAnUnlistedFolderIsNamed) {
  const fs::path root = testing_support::OwnFolder() / "tree";
  fs::create_directories(root);
  std::ofstream(root / "layers.txt") << "# lowest first\nlow\nmid side\n\nhigh\n";
  for (const char* folder : {"low", "mid", "side", "high"}) fs::create_directories(root / folder);
  const std::string above = "high/ is above mid/", outside = "outside the tree";
  ExpectNamed(root,
              {
                  {"mid/own.cpp", "#include \"mid/own.h\"", ""},
                  {"mid/below.cpp", "#include \"low/x.h\"", ""},
                  {"mid/below_angled.cpp", "#include <low/x.h>", ""},
                  {"mid/system.cpp", "#include <vector>", ""},
                  {"mid/system_folder.cpp", "#include <sys/types.h>", ""},
                  {"mid/plain.cpp", "#include \"own.h\"", ""},
                  {"mid/comment.cpp", "// #include \"high/x.h\" is not an include", ""},
                  {"mid/block_comment.cpp", "/* #include <high/x.h> */", ""},
                  {"mid/literal.cpp", "const char* s = \"#include <high/x.h>\";", ""},
                  {"mid/raw_literal.cpp", "const char* s = R\"(\n#include <high/x.h>\n)\";", ""},
                  {"mid/spliced_comment.cpp", "// a comment that goes on \\ \n#include <high/x.h>", ""},
                  {"mid/above.cpp", "#include \"high/x.h\"", above},
                  {"mid/angled.cpp", "#include <high/x.h>", above},
                  {"mid/indented.cpp", "  #include \"high/x.h\"", above},
                  {"mid/spaced.cpp", "\t#  include\t<high/x.h>", above},
                  {"mid/digraph.cpp", "%:include <high/x.h>", above},
                  {"mid/commented.cpp", "/* a */ # /* b */ include /* c */ \"high/x.h\"", above},
                  {"mid/spliced.cpp", "#\\\ninclude <high/x.h>", above, 2},
                  {"mid/spliced_space.cpp", "#\\ \ninclude <high/x.h>", above, 2},
                  {"mid/spliced_tab.cpp", "#include \\\t\n<high/x.h>", above, 2},
                  {"mid/spliced_crlf.cpp", "#\\\r\ninclude <high/x.h>", above, 2},
                  {"mid/spliced_cr.cpp", "#\\\rinclude <high/x.h>", above, 2},
                  {"mid/after_cr.cpp", "// a line that a CR alone ends\r#include <high/x.h>", above, 3},
                  {"mid/climbing.cpp", "#include \"../high/x.h\"", above},
                  {"mid/round_about.cpp", "#include <mid/../high/x.h>", above},
                  {"mid/next.cpp", "#include_next <high/x.h>", above},
                  {"mid/absolute.cpp", "#include \"" + (root / "high/x.h").string() + "\"", above},
                  {"mid/outside.cpp", "#include \"" + (root / "../x.h").string() + "\"", outside},
                  {"mid/climbing_out.cpp", "#include \"../../tests/sneak_out.h\"", outside},
                  {"mid/angled_out.cpp", "#include <../tests/sneak_out.h>", outside},
                  {"mid/after_line_comment.cpp", "// a /* here opens no comment\n#include <high/x.h>", above},
                  {"mid/after_literal.cpp", "const char* s = \"/*\";\n#include <high/x.h>", above},
                  {"mid/after_digits.cpp", "int n = 1'000; const char* s = \"'/*\";\n#include <high/x.h>", above},
                  {"mid/macro.cpp", "#include HIGH_HEADER", "cannot read"},
                  {"mid/beside.h", "#include \"side/x.h\"", "side/ is beside mid/"},
                  {"mid/other_kind.inc", "#include <high/x.h>", above},
                  {"mid/no_kind", "#include <high/x.h>", above},
                  {"low/upward.h", "#include \"mid/own.h\"", "mid/ is above low/"},
                  {"high/unlisted.cpp", "#include \"other/x.h\"", "other/ has no layer"},
              },
              {}, {});

  // A byte-order mark, which the compiler passes over, hides no include.
  std::ofstream(root / "mid/marked.cpp") << "\xEF\xBB\xBF#include <high/x.h>\n";
  // A folder that the list forgets is named even when nothing includes it,
  // and so is a file in no folder, whatever it holds: src/sneak.h, reached
  // from console/ as "sneak.h", would hold what console/ may not include.
  std::ofstream(root / "sneak.h") << "#pragma once\n#include <high/x.h>\n";
  std::ofstream(root / "notes") << "\n";
  fs::create_directories(root / "forgotten");
  // Nor may a link make a folder's own name reach another folder.
  fs::create_directory_symlink("../high", root / "mid/high_too");
  fs::create_symlink("../high/x.h", root / "mid/x.h");
  const std::string all = Lines(LayerFaults(root, ReadLayers(root / "layers.txt"), {}, {}));
  for (const char* named : {"mid/marked.cpp:1: #include <high/x.h> (high/ is above mid/)", "forgotten/ has no layer",
                            "sneak.h: a file in no folder", "notes: a file in no folder", "mid/high_too: a link",
                            "mid/x.h: a link"}) {
    EXPECT_NE(all.find(named), std::string::npos) << named << "\n" << all;
  }
  EXPECT_EQ(all.find("layers.txt"), std::string::npos) << all;
}

// The game's own layers and folders, each file planting one include: a way
// round the layers through angle brackets, one include that breaks each
// rule of kUseRules where the layers would let it by, and one of each
// library's headers from a folder its row does not name.
TEST(Layers, AnIncludeAgainstARuleOfTheTableIsNamed) {
  const fs::path root = testing_support::OwnFolder() / "tree";
  fs::create_directories(root);
  fs::copy_file(fs::path(VORLANIS_SOURCE_DIR) / "src" / "layers.txt", root / "layers.txt");
  ExpectNamed(root,
              {
                  {"console/angled.cpp", "#include <sound/music_command.h>", "sound/ is above console/"},
                  {"console/quoted.cpp", "#include \"sound/music_command.h\"", "sound/ is above console/"},
                  {"main/sound.cpp", "#include \"sound/mixer.h\"", "con::SendMusicCommand"},
                  {"game/music.cpp", "#include <music/song.h>", "con::SendMusicCommand"},
                  {"frontend/rules.cpp", "#include \"game/game.h\"", "runs the game it is handed"},
                  {"frontend/music.cpp", "#include \"music/song.h\"", "through sound/"},
                  {"frontend/internal.cpp", "#include \"console/screen_internal.h\"", "through its faces"},
                  {"console/music.cpp", "#include \"music/song.h\"", "unread"},
                  {"town/outlet.cpp", "#include \"outlet/outlet.h\"", "standard error itself"},
                  {"outlet/music.cpp", "#include <music/song.h>", "knows no music"},
                  {"magic/backend.cpp", "#include \"console/backend.h\"", "calls the console and its files"},
                  {"main/input.cpp", "#include \"console/front_end_input.h\"", "calls the console and its files"},
                  {"console/outlet.cpp", "#include \"outlet/outlet.h\"", ""},
                  {"frontend/face.cpp", "#include \"console/console.h\"", ""},
                  {"sound/music.cpp", "#include \"music/song.h\"", ""},
                  {"labyrinth/game.cpp", "#include \"game/game.h\"", ""},
                  {"app/game.cpp", "#include \"game/game.h\"", ""},
                  {"town/console.cpp", "#include \"console/console.h\"", ""},
                  {"guild/files.cpp", "#include \"console/files.h\"", ""},
                  {"game/safe_file.cpp", "#include <console/safe_file.h>", ""},
                  {"console/fluidsynth.cpp", "#include <fluidsynth.h>", "may not use FluidSynth"},
                  {"console/quoted_fluidsynth.cpp", "#include \"fluidsynth.h\"", "may not use FluidSynth"},
                  {"console/mixer.cpp", "#include <SDL2/SDL_mixer.h>", "may not use SDL2_mixer"},
                  {"frontend/mixer.cpp", "#include <SDL_mixer.h>", "may not use SDL2_mixer"},
                  {"game/sndfile.cpp", "#include <sndfile.h>", "may not use libsndfile"},
                  {"frontend/mpg123.cpp", "#include <mpg123.h>", "may not use libmpg123"},
                  {"app/samplerate.cpp", "#include <samplerate.h>", "may not use libsamplerate"},
                  {"sound/ttf.cpp", "#include <SDL_ttf.h>", "may not use SDL2_ttf"},
                  {"console/sdl.cpp", "#include <SDL.h>", "may not use SDL"},
                  {"outlet/sdl.cpp", "#include <SDL2/SDL_events.h>", "may not use SDL"},
                  {"app/sdl.cpp", "#include <SDL_video.h>", "may not use SDL"},
                  {"sound/xlib.cpp", "#include <X11/Xlib.h>", "may not use Xlib"},
                  {"sound/png.cpp", "#include <png.h>", "may not use libpng"},
                  {"frontend/zlib.cpp", "#include <zlib.h>", "may not use zlib"},
                  {"app/gtest.cpp", "#include <gtest/gtest.h>", "may not use GoogleTest"},
                  {"app/benchmark.cpp", "#include <benchmark/benchmark.h>", "may not use Google Benchmark"},
                  {"sound/fluidsynth.cpp", "#include <fluidsynth.h>", ""},
                  {"sound/libraries.cpp",
                   "#include <SDL.h>\n#include <SDL_mixer.h>\n#include <sndfile.h>\n#include <mpg123.h>\n"
                   "#include <samplerate.h>",
                   ""},
                  {"frontend/libraries.cpp",
                   "#include <SDL.h>\n#include <SDL_ttf.h>\n#include <X11/Xlib.h>\n#include <png.h>", ""},
                  {"app/libraries.cpp", "#include <png.h>\n#include <zlib.h>", ""},
                  {"console/system.cpp", "#include <unistd.h>\n#include <sys/stat.h>", ""},
              },
              kUseRules, kLibraryRules);
}

}  // namespace
