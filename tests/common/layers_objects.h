#pragma once
// What the layers test reads of the game's objects: the names each leaves
// undefined and defines (nm), the names the libraries every program links
// define, and the line of the game's code that makes an object refer to a
// name, by its relocations and line tables (readelf, addr2line).
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/layers_build.h"

namespace layers {

namespace fs = std::filesystem;

std::string Demangled(const std::string& symbol);

// What a unit's object leaves undefined (weak or not: a weak one is called
// where it is defined) and what it defines, the weak definitions again
// apart, each with the line nm reads for it in the line tables: where it is
// defined, or the first place that refers to it ("" where the object has
// no line tables); or why the object cannot be read.
struct ObjectNames {
  std::map<std::string, std::string> undefined, defined, weak;
  std::string failure;
};

// The names of each unit's object (none for a unit of no folder); false
// where nm could not read them all, each object that cannot be read alone
// saying why.
bool ReadNames(const std::vector<GameUnit>& units, std::vector<ObjectNames>& names);

// Whether C++'s, C's, the mathematics' or the compiler's runtime library
// defines `name` (as an object has it): a unit of the game that defines it
// too stands in the library's stead for the whole program.
bool LibraryDefines(const std::string& name);

// "FILE:LINE" of a line `object`'s line tables name (nm's, addr2line's), its
// path under src/, where it is a file of the game; "" for any other. A line
// of `object`'s own source is of the file the tables' first entry names:
// GNU's readers give that entry the source's name, which in the build's
// batch of a folder's files is the first file of the batch that has code.
std::string GameLine(const fs::path& src, const fs::path& object, const fs::path& source, const std::string& line);

// The line of the game's code that makes `object` refer to `symbol`: at the
// places that refer to it, the innermost function inlined there that is the
// game's, as the line tables say; from code of no line of the game's (a
// library's function, a table such as a vtable), the places that refer to
// that code, and so on. "" where the line tables say none. `definedAt` is
// the line of each name the object defines.
std::string CodeLine(const fs::path& src, const fs::path& object, const fs::path& source, const std::string& symbol,
                     const std::map<std::string, std::string>& definedAt);

}  // namespace layers
