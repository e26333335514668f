// The folders of src/ stay in the layers that src/layers.txt lists: no file
// includes a header of a folder above its own or beside it on its layer, and
// every folder has its layer. The build refuses none of it: every folder's
// library sees the whole of src/ on its include path, and the linker finds a
// call in whichever archive of the link defines it, so an include that runs
// upward compiles, links and runs. This test is the one guard. It reads each
// include as the compiler does (quoted or in angle brackets, with any spacing
// or comments, "%:" for "#", a path through "..") and names a wrong one by
// file and line; an include whose header it cannot read (a macro's) is named
// too. Beside the layers it holds the rules of CONTRIBUTING.md's table of
// which folder may use which that the layers alone would let by (kUseRules).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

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
    {kRulesFolders, {"outlet"}, {}, "the game writes nothing to the standard error itself"},
    {{"outlet"}, {"music"}, {}, "the outlet knows no music"},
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

// A preprocessing directive: the line it starts on and its text after the
// "#", each comment in it one space.
struct Directive {
  int line;
  std::string text;
};

bool IdentifierCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The directives of a source file, read as the compiler reads them: lines
// joined where a backslash ends one, comments and the insides of literals
// (raw strings too) passed over, "%:" taken for "#".
std::vector<Directive> ReadDirectives(const std::string& source) {
  std::string s;
  std::vector<int> lineOf;
  int line = 1;
  for (size_t i = 0; i < source.size(); ++i) {
    if (source[i] == '\\' && i + 1 < source.size() && source[i + 1] == '\n') {
      ++i, ++line;
      continue;
    }
    s += source[i];
    lineOf.push_back(line);
    if (source[i] == '\n') ++line;
  }
  std::vector<Directive> found;
  bool lineStart = true, inDirective = false;
  Directive d{0, ""};
  auto endLine = [&] {
    if (inDirective) found.push_back(d);
    inDirective = false;
    lineStart = true;
  };
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    const char next = i + 1 < s.size() ? s[i + 1] : '\0';
    if (c == '\n') {
      endLine();
    } else if (c == '/' && next == '/') {
      while (i + 1 < s.size() && s[i + 1] != '\n') ++i;
    } else if (c == '/' && next == '*') {
      // A comment is a space, even one that runs over lines.
      for (i += 2; i < s.size() && !(s[i] == '*' && i + 1 < s.size() && s[i + 1] == '/'); ++i) {
        if (s[i] == '\n') lineStart = true;
      }
      ++i;
      if (inDirective) d.text += ' ';
    } else if (lineStart && !inDirective && (c == '#' || (c == '%' && next == ':'))) {
      inDirective = true;
      lineStart = false;
      d = {lineOf[i], ""};
      if (c == '%') ++i;
    } else if (inDirective) {
      // A header's name in quotes is no literal: the directive keeps it.
      d.text += c;
    } else if (c == '"' && i > 0 && s[i - 1] == 'R' && (i < 2 || !IdentifierCharacter(s[i - 2]) ||
                                                          s[i - 2] == '8' || s[i - 2] == 'u' ||
                                                          s[i - 2] == 'U' || s[i - 2] == 'L')) {
      const size_t open = s.find('(', i);
      const std::string close = ")" + s.substr(i + 1, open - i - 1) + "\"";
      const size_t end = open == std::string::npos ? std::string::npos : s.find(close, open);
      i = end == std::string::npos ? s.size() : end + close.size() - 1;
      lineStart = false;
    } else if (c == '"' || (c == '\'' && (i == 0 || !IdentifierCharacter(s[i - 1])))) {
      // A quote after a digit or a letter separates digits (1'000).
      lineStart = false;
      for (++i; i < s.size() && s[i] != c && s[i] != '\n'; ++i) {
        if (s[i] == '\\') ++i;
      }
      if (i < s.size() && s[i] == '\n') endLine();
    } else if (!std::isspace(static_cast<unsigned char>(c))) {
      lineStart = false;
    }
  }
  endLine();
  return found;
}

// What an include names: its header as written and whether it is quoted;
// `readable` is false for an include whose header the test cannot read (a
// macro's), `include` false for another directive.
struct Include {
  bool include = false;
  bool readable = false;
  bool quoted = false;
  std::string header;
};

Include ReadInclude(const std::string& directive) {
  std::istringstream in(directive);
  std::string word;
  in >> std::ws;
  while (in && IdentifierCharacter(static_cast<char>(in.peek()))) word += static_cast<char>(in.get());
  Include found;
  found.include = word == "include" || word == "include_next" || word == "import";
  if (!found.include) return found;
  in >> std::ws;
  const int open = in.get();
  const char close = open == '"' ? '"' : open == '<' ? '>' : '\0';
  found.quoted = open == '"';
  found.readable = close != '\0' && std::getline(in, found.header, close) && !in.eof();
  return found;
}

// The path under `root` of the header an include from `file` (a path under
// `root`) reaches, "" for one outside it: a quoted header is looked for
// beside the file first, then, as an angle-bracketed one, under `root`.
fs::path ReachedHeader(const fs::path& root, const fs::path& file, const Include& inc) {
  if (inc.header.empty()) return {};
  const fs::path written(inc.header);
  fs::path path = written.is_absolute() ? written.lexically_relative(root) : written.lexically_normal();
  const fs::path beside = (file.parent_path() / written).lexically_normal();
  const std::string first = written.begin()->string();
  if (inc.quoted && !written.is_absolute() &&
      (inc.header.find('/') == std::string::npos || first == "." || first == ".." || fs::exists(root / beside))) {
    path = beside;
  }
  if (path.empty() || path.begin()->string() == "..") return {};
  return path;
}

// Every include under `root` that breaks the layers or one of `rules`, and
// every folder of `root` the layers do not list, one line each.
std::vector<std::string> LayerFaults(const fs::path& root, const std::map<std::string, int>& layer,
                                     const std::vector<UseRule>& rules) {
  std::vector<std::string> faults;
  for (const auto& entry : fs::directory_iterator(root)) {
    if (entry.is_directory() && !layer.count(entry.path().filename().string())) {
      faults.push_back(entry.path().filename().string() + "/ has no layer");
    }
  }
  auto among = [](const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
  };
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const fs::path relative = fs::relative(entry.path(), root);
    const std::string own = relative.begin()->string();
    if (!layer.count(own)) continue;
    for (const Directive& d : ReadDirectives(testing_support::ReadWholeFile(entry.path()))) {
      const Include inc = ReadInclude(d.text);
      if (!inc.include) continue;
      const std::string where = relative.string() + ":" + std::to_string(d.line) + ": #" + d.text;
      if (!inc.readable) {
        faults.push_back(where + " (an include whose header this test cannot read)");
        continue;
      }
      const fs::path header = ReachedHeader(root, relative, inc);
      // A header of no folder: <vector>, or one outside src/.
      if (std::distance(header.begin(), header.end()) < 2) continue;
      const std::string folder = header.begin()->string();
      if (folder == own) continue;
      const auto to = layer.find(folder);
      if (to == layer.end()) {
        // <vector>, <SDL2/SDL.h>: no folder of the game.
        if (inc.quoted || fs::is_directory(root / folder)) faults.push_back(where + " (" + folder + "/ has no layer)");
        continue;
      }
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
  const std::vector<std::string> faults = LayerFaults(src, layer, kUseRules);
  EXPECT_TRUE(faults.empty()) << Lines(faults);
}

TEST(Layers, EveryListedFolderIsAFolderOfTheGame) {
  const fs::path src = fs::path(VORLANIS_SOURCE_DIR) / "src";
  for (const auto& [folder, n] : ReadLayers(src / "layers.txt")) {
    EXPECT_TRUE(fs::is_directory(src / folder)) << folder << " on layer " << n;
  }
}

// Writes each case's lines from line 2 of its file under `root`, and expects
// the include on its last line to be named with its file and line and the
// words given, or no fault of the file ("" for none).
struct PlantedInclude {
  std::string file;
  std::string line;
  std::string fault;
};

void ExpectNamed(const fs::path& root, const std::vector<PlantedInclude>& cases, const std::vector<UseRule>& rules) {
  for (const PlantedInclude& c : cases) {
    fs::create_directories((root / c.file).parent_path());
    std::ofstream(root / c.file) << "#pragma once\n" << c.line << "\n";
  }
  const std::vector<std::string> faults = LayerFaults(root, ReadLayers(root / "layers.txt"), rules);
  for (const PlantedInclude& c : cases) {
    const std::string at = c.file + ":" + std::to_string(2 + std::count(c.line.begin(), c.line.end(), '\n')) + ": ";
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
                  {"mid/above.cpp", "#include \"high/x.h\"", "high/ is above mid/"},
                  {"mid/angled.cpp", "#include <high/x.h>", "high/ is above mid/"},
                  {"mid/indented.cpp", "  #include \"high/x.h\"", "high/ is above mid/"},
                  {"mid/spaced.cpp", "\t#  include\t<high/x.h>", "high/ is above mid/"},
                  {"mid/digraph.cpp", "%:include <high/x.h>", "high/ is above mid/"},
                  {"mid/commented.cpp", "/* a */ # /* b */ include /* c */ \"high/x.h\"", "high/ is above mid/"},
                  {"mid/climbing.cpp", "#include \"../high/x.h\"", "high/ is above mid/"},
                  {"mid/round_about.cpp", "#include <mid/../high/x.h>", "high/ is above mid/"},
                  {"mid/next.cpp", "#include_next <high/x.h>", "high/ is above mid/"},
                  {"mid/absolute.cpp", "#include \"" + (root / "high/x.h").string() + "\"", "high/ is above mid/"},
                  {"mid/outside.cpp", "#include \"" + (root / "../x.h").string() + "\"", ""},
                  {"mid/after_line_comment.cpp", "// a /* here opens no comment\n#include <high/x.h>",
                   "high/ is above mid/"},
                  {"mid/after_literal.cpp", "const char* s = \"/*\";\n#include <high/x.h>", "high/ is above mid/"},
                  {"mid/after_digits.cpp", "int n = 1'000; const char* s = \"'/*\";\n#include <high/x.h>",
                   "high/ is above mid/"},
                  {"mid/macro.cpp", "#include HIGH_HEADER", "cannot read"},
                  {"mid/beside.h", "#include \"side/x.h\"", "side/ is beside mid/"},
                  {"low/upward.h", "#include \"mid/own.h\"", "mid/ is above low/"},
                  {"high/unlisted.cpp", "#include \"other/x.h\"", "other/ has no layer"},
              },
              {});

  // A folder that the list forgets is named even when nothing includes it.
  const size_t before = LayerFaults(root, ReadLayers(root / "layers.txt"), {}).size();
  fs::create_directories(root / "forgotten");
  const std::vector<std::string> more = LayerFaults(root, ReadLayers(root / "layers.txt"), {});
  EXPECT_EQ(more.size(), before + 1) << Lines(more);
}

// The game's own layers and folders, each file planting one include: a way
// round the layers through angle brackets, and one include that breaks each
// rule of kUseRules where the layers would let it by.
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
                  {"console/outlet.cpp", "#include \"outlet/outlet.h\"", ""},
                  {"frontend/face.cpp", "#include \"console/console.h\"", ""},
                  {"sound/music.cpp", "#include \"music/song.h\"", ""},
                  {"labyrinth/game.cpp", "#include \"game/game.h\"", ""},
                  {"app/game.cpp", "#include \"game/game.h\"", ""},
              },
              kUseRules);
}

}  // namespace
