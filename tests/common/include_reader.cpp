#include "common/include_reader.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace testing_support {

namespace fs = std::filesystem;

namespace {

struct Directive {
  int line;
  std::string text;
};

bool IdentifierCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The length of the line end at `i` (LF, CR LF, or a CR alone, which the
// compiler takes for one too), 0 for none.
size_t LineEndAt(const std::string& s, size_t i) {
  if (i >= s.size()) return 0;
  if (s[i] == '\n') return 1;
  if (s[i] == '\r') return i + 1 < s.size() && s[i + 1] == '\n' ? 2 : 1;
  return 0;
}

// The source as the compiler's first phases leave it, with the line each
// character stood on: a byte-order mark at the start dropped, every line end
// one '\n', and a backslash at the end of a line joined to the next, even
// with spaces or tabs after it (the compiler joins those with a warning).
std::string JoinLines(const std::string& source, std::vector<int>& lineOf) {
  std::string s;
  int line = 1;
  size_t i = source.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  while (i < source.size()) {
    if (source[i] == '\\') {
      size_t j = i + 1;
      while (j < source.size() && (source[j] == ' ' || source[j] == '\t' || source[j] == '\f' || source[j] == '\v'))
        ++j;
      if (const size_t end = LineEndAt(source, j)) {
        i = j + end;
        ++line;
        continue;
      }
    }
    const size_t end = LineEndAt(source, i);
    s += end ? '\n' : source[i];
    lineOf.push_back(line);
    if (end) ++line;
    i += end ? end : 1;
  }
  return s;
}

// The directives of a source file: comments and the insides of literals
// (raw strings too) passed over, "%:" taken for "#".
std::vector<Directive> ReadDirectives(const std::string& source) {
  std::vector<int> lineOf;
  const std::string s = JoinLines(source, lineOf);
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

}  // namespace

std::vector<IncludeLine> ReadIncludes(const std::string& source) {
  std::vector<IncludeLine> includes;
  for (const Directive& d : ReadDirectives(source)) {
    std::istringstream in(d.text);
    std::string word;
    in >> std::ws;
    while (in && IdentifierCharacter(static_cast<char>(in.peek()))) word += static_cast<char>(in.get());
    if (word != "include" && word != "include_next" && word != "import") continue;
    Include found;
    in >> std::ws;
    const int open = in.get();
    const char close = open == '"' ? '"' : open == '<' ? '>' : '\0';
    found.quoted = open == '"';
    found.readable = close != '\0' && std::getline(in, found.header, close) && !in.eof();
    if (!found.readable) found.header.clear();
    includes.push_back({d.line, d.text, found});
  }
  return includes;
}

fs::path ReachedHeader(const fs::path& root, const fs::path& file, const Include& include) {
  if (include.header.empty()) return {};
  const fs::path written(include.header);
  if (written.is_absolute()) return written.lexically_relative(root);
  const fs::path beside = (file.parent_path() / written).lexically_normal();
  const std::string first = written.begin()->string();
  if (include.quoted && (first == "." || first == ".." || fs::exists(root / beside))) return beside;
  return written.lexically_normal();
}

bool LeavesTheTree(const fs::path& reached) { return !reached.empty() && reached.begin()->string() == ".."; }

std::vector<fs::path> FilesInFolders(const fs::path& root) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const fs::path relative = fs::relative(entry.path(), root);
    if (entry.is_regular_file() && std::distance(relative.begin(), relative.end()) > 1) files.push_back(relative);
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace testing_support
