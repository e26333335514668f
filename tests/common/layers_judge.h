#pragma once
// The layers test's judgements of a build's units against the layers and
// the may-use table: what each unit opened, what each object calls and
// defines, the headers labelled internal to their folder, and the tree of
// src/ itself. Each fault is one line, "PLACE: what is wrong".
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/layers_build.h"
#include "common/layers_table.h"

namespace layers {

namespace fs = std::filesystem;

// Each file a unit's compiler opened that breaks the layers, one of
// `table`'s rules, or lies in no folder of the game or of the system, and
// each unit of a target of no folder or that cannot be read: one line each,
// at each include of it by a file of the game; the faults of each unit. A
// header of a library is judged where a file of the game includes it,
// whatever opened it before: what a library's own header includes is that
// library's, and what a header at fault includes is that header's.
std::vector<std::set<std::string>> UnitIncludeFaults(const fs::path& srcGiven, const std::vector<GameUnit>& units,
                                                     const std::map<std::string, int>& layer, const MayUse& table);

// The calls of each unit that break the layers or the table, from its
// object (nm), each at the line of the game's code that makes it (the
// object's line tables), or where the object has none, at the unit's file
// (for the build's batch of a folder's files, its target): a symbol it
// leaves undefined that no unit of its own folder or of a folder below
// defines, but one of a folder above or beside it does, named by the
// folder, the symbol and the folders that define it; a weak definition of
// its own that one of a folder above or beside overrides at the link, which
// is as much a call upward, the same; a name that no unit defines beyond
// those the table's names lines give its folder, whatever header declared
// it; and in a folder the names lines hold, a definition of a name the
// library defines, which stands for the library's in the whole program
// (no other unit calls that folder by it). Code of another folder's header
// (inline, a template) that the line tables name is held to that folder's
// rules too, wherever it is used. An object that cannot be read is named
// alone: what it defines is not known, and nothing else is judged.
std::vector<std::set<std::string>> UnitCallFaults(const fs::path& srcGiven, const std::vector<GameUnit>& units,
                                                  const std::map<std::string, int>& layer, const MayUse& table);

// Each header labelled internal to its folder that a unit of another folder
// opened: where, the header, and the header's folder; and each unit that
// cannot be read.
std::vector<std::string> LabelFaults(const fs::path& srcGiven, const std::vector<GameUnit>& units);

// Every folder of `src` the layers do not list, every file of `src` outside
// its folders but the list itself, and every link.
std::vector<std::string> TreeFaults(const fs::path& src, const std::map<std::string, int>& layer);

// The faults of all the units at once, each once.
std::vector<std::string> AllOf(const std::vector<std::set<std::string>>& faults);

}  // namespace layers
