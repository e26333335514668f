/*
 * Turns a build's compile units into the records the judging functions take, and names the places
 * their faults are reported at. GameUnitsOf first sorts the units into folders by their objects'
 * paths alone, then reads opened files and includes just for those that got a folder. The rest
 * stay in the result with an empty folder, for the caller to report. The path helpers compare
 * paths as text, so both sides must be spelled in the same form.
 */
#include "common/layers_build.h"

#include <algorithm>

#include "common/layers_table.h"

namespace layers {

using testing_support::BuildUnit;
using testing_support::Include;
using testing_support::InParallel;

bool Under(const fs::path& path, const fs::path& folder) {
  // "/t/src/a.h" against "/t/src" gives "a.h"; against "/t/sr" it gives "../src/a.h", so a shared
  // prefix of letters is not enough. A folder counts as under itself ("."), and an empty result
  // means no relative path exists.
  const fs::path relative = path.lexically_relative(folder);
  return !relative.empty() && relative.begin()->string() != "..";
}

std::string SystemName(const fs::path& header) {
  for (const fs::path& folder : testing_support::SystemHeaderFolders())
    if (Under(header, folder)) return header.lexically_relative(folder).generic_string();
  return "";
}

std::vector<GameUnit> GameUnitsOf(const fs::path& buildGiven, const std::map<std::string, int>& layer) {
  const fs::path build = fs::weakly_canonical(buildGiven);
  std::string failure;
  std::vector<BuildUnit> units = testing_support::ReadBuildUnits(build, failure);
  std::vector<GameUnit> game;
  for (BuildUnit& unit : units) {
    // BUILD/[FOLDER/]CMakeFiles/TARGET.dir/...: FOLDER is where the
    // target's CMakeLists.txt lies, "" for the top one.
    std::vector<std::string> parts;
    for (const fs::path& p : unit.object.lexically_relative(build)) parts.push_back(p.string());
    const auto files = std::find(parts.begin(), parts.end(), "CMakeFiles");
    if (!parts.empty() && (parts[0] == "tests" || parts[0] == "bench")) continue;
    GameUnit g{"", "", std::move(unit), {}, {}, ""};
    if (files != parts.end() && files + 1 != parts.end()) {
      g.target = *(files + 1);
      // The top CMakeLists.txt's libraries, vorlanis_FOLDER, and each
      // folder's seams for the tests, vorlanis_FOLDER_testing, which reach
      // into the folder's internals as its own files do.
      const std::string prefix = "vorlanis_", suffix = ".dir", seams = "_testing";
      if (files == parts.begin() && g.target.starts_with(prefix) && g.target.ends_with(suffix)) {
        // "vorlanis_sound_testing.dir" leaves "sound_testing", cut to "sound" only if that is a
        // folder of the layers.
        std::string folder = g.target.substr(prefix.size(), g.target.size() - prefix.size() - suffix.size());
        if (folder.ends_with(seams) && layer.count(folder.substr(0, folder.size() - seams.size())))
          folder.resize(folder.size() - seams.size());
        if (layer.count(folder)) g.folder = folder;
      } else if (files - parts.begin() == 2 && parts[0] == "src" && layer.count(parts[1])) {
        g.folder = parts[1];
      }
    } else {
      // With no target in its path, the unit goes by its object's path, so that a fault still has
      // a name to show.
      g.target = g.unit.object.lexically_relative(build).string();
    }
    game.push_back(std::move(g));
  }
  // Nothing judged is a failure of its own, never a pass.
  if (std::none_of(game.begin(), game.end(), [](const GameUnit& g) { return !g.folder.empty(); }))
    game.push_back({"",
                    "compile_commands.json",
                    {},
                    {},
                    {},
                    failure.empty() ? "no unit of the game in " + build.string() : failure});
  // `of` leads back from a judged unit to its place in `game`: with folders "", "sound", judged[0]
  // is game[1].
  std::vector<BuildUnit> judged;
  std::vector<size_t> of;
  for (size_t u = 0; u < game.size(); ++u) {
    if (game[u].folder.empty()) continue;
    judged.push_back(game[u].unit);
    of.push_back(u);
  }
  std::vector<std::string> failures;
  const std::vector<std::vector<fs::path>> opened = testing_support::OpenedFiles(build, judged, failures);
  // Each call writes to its own unit alone and `game` no longer grows, so no lock is needed.
  InParallel(judged.size(), [&](size_t j) {
    GameUnit& g = game[of[j]];
    g.opened = opened[j];
    g.failure = failures[j];
    // A system header gets an empty list rather than none: includes[at] must stay the list of
    // opened[at].
    for (const fs::path& file : g.opened)
      g.includes.push_back(SystemName(file).empty() ? testing_support::IncludesOf(file, g.unit)
                                                    : std::vector<Include>{});
  });
  return game;
}

const std::vector<GameUnit>& GameUnits() {
  static const std::vector<GameUnit> units =
      GameUnitsOf(VORLANIS_BUILD_DIR, ReadLayers(fs::path(VORLANIS_SOURCE_DIR) / "src" / "layers.txt"));
  return units;
}

std::string Shown(const fs::path& src, const fs::path& file) {
  return Under(file, src) ? file.lexically_relative(src).generic_string() : file.string();
}

std::string UnitPlace(const fs::path& src, const GameUnit& g) {
  return Under(g.unit.source, src) ? Shown(src, g.unit.source) : g.target;
}

std::string WhereIncluded(const fs::path& src, const GameUnit& g, const fs::path& file) {
  for (size_t at = 0; at < g.includes.size(); ++at) {
    for (const Include& i : g.includes[at]) {
      if (i.file != file) continue;
      // A source outside src/ is named by its target instead of by its own path and line.
      if (at == 0 && !Under(g.opened[0], src)) return UnitPlace(src, g);
      return Shown(src, g.opened[at]) + (i.line == 0 ? "" : ":" + std::to_string(i.line));
    }
  }
  return UnitPlace(src, g);
}

std::string FolderOf(const fs::path& src, const fs::path& file) {
  const fs::path relative = file.lexically_relative(src);
  // "sound/mixer.h" has two parts and gives "sound"; "layers.txt" has one and gives "". A path
  // outside src/ would give "..", so callers ask Under first.
  return std::distance(relative.begin(), relative.end()) < 2 ? "" : relative.begin()->string();
}

}  // namespace layers
