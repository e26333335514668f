#!/usr/bin/env python3
"""Finds rules that no test holds: makes single-point changes of the game
(mutants), builds them all ONCE into one program where an environment
variable picks the change that is live, and runs the tests against each. A
mutant that passes every test "survives": the behaviour it changes is pinned
by nothing.

This is a benchmark-like tool, not a test: it takes long and ctest never
runs it.

    scripts/mutants.py [--work DIR] [-j N] [--count N|all] [--seed S]
                       [--folder F,...] [--kinds K,...] [--first F,...]
                       [--only K,K,...|all] [--resume] [--sanitize] [--list]
                       [--report FILE] [--equivalents]

The kinds of change (--kinds picks some; all by default), each at one place
of src/*/*.cpp:
  cmp     a comparison's edge moved: < and <=, > and >= swapped
  bound   a number a comparison holds a value to (a floor, a level, a count,
          hit points, a party position, a draw's threshold) one lower and
          one higher: `floor < 10` becomes `floor < 9` and `floor < 11`; a
          whole number added to or taken from a side counts, as does a
          named constant (kName)
  const   any other whole number in a rule one higher (a price, a stored
          value, an index, a scale)
  place   a screen place moved by one, each way: the column and the row of
          Locate, PrintAt and Blanks by one text cell, the x and the y of
          DrawText (and of a file's own one-line wrapper of these) by one
          pixel. DrawText's text never reaches the text grid, so no step of
          it is seen by a grid reading; any move of it is seen only in the
          picture, where one pixel is the smallest move that is still a
          fault (text off its box or line), so one pixel is the step.
  draw    a random draw swapped with the draw that follows it (every draw
          of the game is built as a place, live or not, so the draw that
          follows takes the first number wherever it stands)
--folder keeps the places of some folders of src/; --count N takes a fixed
share of each folder (--seed picks which), --count all every place, so two
runs with the same arguments test the same mutants.

How it works: the whole source tree is copied to DIR/tree with every chosen
place of src/ written as (vorlanis_on(K) ? CHANGED : ORIGINAL), nested where
places nest; VORLANIS_MUTANT=K makes mutant K live. It is configured and
built in DIR/build like build/ (a place that does not compile where it
stands, say in a constant expression, is left out and the build goes on).
Then:
  1. the plain tree (no mutant) runs every test, in -j shards, with
     VORLANIS_MUTANT_TRACE set: the trace notes which places each test
     reaches (a place reached outside any test counts for every test, one
     reached while a suite is set up for each test of the suite) and how
     long each test takes. It runs them all twice, the second time in
     another order. Where the two disagree on which tests reach a place
     and each process reached it in one test only, the place keeps its work
     for the rest of the process (a cache, a table made at first use) and
     every test counts as reaching it; where they disagree otherwise (the
     draws before a test lead it there or not), a test that reaches it in
     either order counts. A test that fails unmutated is left out, as is
     one over --slow seconds (never a golden run);
  2. a mutant at a place no test reaches is "unreached";
  3. every other mutant runs only the tests that reach its place: the test
     that killed the last mutant of its rule (its function) first, then
     those of its own folder and the golden runs, then the rest, each group
     fastest first, and stops at the first failure ("killed"); a run that
     hangs past its time limit or crashes counts as killed; a mutant that
     passes them all "survived" (--confirm runs it against every other test
     as well, to check the trace);
  4. with --sanitize, each survivor runs the same tests again in a second
     build of the same tree, DIR/build-asan, made with the sanitizers of
     the test command's second pass (./test.sh builds and runs every test
     there too): a mutant that reads or writes past an array, converts a
     float out of range or reads a local it never set has no defined
     outcome, so the plain build may pass where the test command's second
     pass fails. A failure there is "killed", its test named with
     "(under the sanitizers)".
A survivor or unreached mutant listed in scripts/mutants-equivalent.txt
(by file, the text of its line and the change, so the list outlives edits
elsewhere) is reported as "equivalent" with the reason given there.

--equivalents checks that list alone: it builds only the mutants that an
entry matches (every kind, --folder keeps some folders' entries), runs them
as above in both builds, as --sanitize does, the mutants whose tests take
least first in each (a run cut short and resumed has given the most entries
their verdict early), and writes one line an entry to DIR/equivalents.tsv
(DIR is build-equivalents/ unless --work names another): still equivalent,
killed (by which test, in which pass), or matching no mutant any more. It exits with 1 unless every entry holds.

The results are in DIR/results.tsv (one mutant a line); each result is also
appended to DIR/journal.tsv as it comes, and --resume goes on from it with
the tree already built. Survivors are printed at the end with file:line and
the change; --report FILE writes them grouped by folder and rule, each with
the tests that reach it (the nearest tables). --only reruns given mutants
against the tests as they stand now (after a test was added, say: the tests
are copied again and rebuilt); --list prints the mutants and stops.
"""
import argparse
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
from concurrent.futures import ThreadPoolExecutor, as_completed
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
HEADER = "vorlanis_mutant.h"
EQUIVALENT = Path(__file__).resolve().parent / "mutants-equivalent.txt"
KINDS = ("cmp", "bound", "const", "place", "draw")
RULE_FIRST = ("bound", "cmp", "draw", "place", "const")
MAX_PLACES = 100000

HEADER_TEXT = r'''#pragma once
// Generated by scripts/mutants.py: which mutant is live, and which places
// each test reaches. Never part of the game.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "runtime/random.h"

inline int vorlanis_live_mutant() {
  static const int k = [] {
    const char* v = std::getenv("VORLANIS_MUTANT");
    return v != nullptr ? std::atoi(v) : 0;
  }();
  return k;
}

struct VorlanisTrace {
  int fd = -1;
  std::atomic<unsigned> round{1};
  std::atomic<unsigned> seen[100000];
};

inline VorlanisTrace* vorlanis_trace() {
  static VorlanisTrace* const t = []() -> VorlanisTrace* {
    const char* path = std::getenv("VORLANIS_MUTANT_TRACE");
    if (path == nullptr || *path == '\0') return nullptr;
    auto* made = new VorlanisTrace();
    made->fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    return made;
  }();
  return t;
}

inline void vorlanis_trace_write(VorlanisTrace* t, const char* text, size_t n) {
  if (::write(t->fd, text, n) < 0) {
  }
}

// Once a place per round: a round is a test (or the time between tests).
inline void vorlanis_note_reached(int k) {
  VorlanisTrace* t = vorlanis_trace();
  if (t == nullptr || t->fd < 0 || k <= 0 || k >= 100000) return;
  const unsigned round = t->round.load(std::memory_order_relaxed);
  // A plain read first: a place in a hot loop costs no locked write.
  if (t->seen[k].load(std::memory_order_relaxed) == round) return;
  if (t->seen[k].exchange(round, std::memory_order_relaxed) == round) return;
  char line[16];
  const int n = std::snprintf(line, sizeof line, "%d\n", k);
  vorlanis_trace_write(t, line, static_cast<size_t>(n));
}

// A mark in the trace: "#Suite.Test" as a test starts, "@Suite" as a suite
// is set up, "@" between suites; the places after it are the mark's.
inline void vorlanis_trace_mark(const char* mark) {
  VorlanisTrace* t = vorlanis_trace();
  if (t == nullptr || t->fd < 0) return;
  t->round.fetch_add(1, std::memory_order_relaxed);
  char line[1024];
  int n = std::snprintf(line, sizeof line, "%s\n", mark);
  if (n < 0) return;
  if (static_cast<size_t>(n) >= sizeof line) {
    n = static_cast<int>(sizeof line) - 1;
    line[n - 1] = '\n';
  }
  vorlanis_trace_write(t, line, static_cast<size_t>(n));
}

inline bool vorlanis_on(int k) {
  vorlanis_note_reached(k);
  return vorlanis_live_mutant() == k;
}

// A draw whose mutant is live takes the draw after it, and the draw after
// it (wherever that is made) takes this one.
inline long double vorlanis_rnd(int k) {
  static bool pending = false;
  static long double held = 0;
  if (pending) {
    pending = false;
    return held;
  }
  if (!vorlanis_on(k)) return con::Rnd();
  const long double first = con::Rnd();
  held = first;
  const long double second = con::Rnd();
  pending = true;
  return second;
}
'''

# Added to the copied tests: marks each test and suite in the trace.
LISTENER = "common/vorlanis_mutant_trace_test.cpp"
LISTENER_TEXT = r'''// Generated by scripts/mutants.py: marks each test in the places' trace.
#include <gtest/gtest.h>

#include <string>

#include "vorlanis_mutant.h"

namespace {

class VorlanisMutantMarks : public ::testing::EmptyTestEventListener {
  void OnTestSuiteStart(const ::testing::TestSuite& s) override {
    vorlanis_trace_mark(("@" + std::string(s.name())).c_str());
  }
  void OnTestStart(const ::testing::TestInfo& t) override {
    vorlanis_trace_mark(("#" + std::string(t.test_suite_name()) + "." + t.name()).c_str());
  }
  void OnTestEnd(const ::testing::TestInfo& t) override {
    vorlanis_trace_mark(("@" + std::string(t.test_suite_name())).c_str());
  }
  void OnTestSuiteEnd(const ::testing::TestSuite&) override { vorlanis_trace_mark("@"); }
};

const bool kVorlanisMutantMarks = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new VorlanisMutantMarks);
  return true;
}();

}  // namespace
'''
# ---- reading the source ------------------------------------------------------------------

def code_mask(lines):
    """For each line, a list of booleans: True where the character is code
    (not in a comment, a string or a character literal)."""
    masks = []
    in_block = False
    for line in lines:
        mask = [False] * len(line)
        i = 0
        while i < len(line):
            c = line[i]
            if in_block:
                if line.startswith("*/", i):
                    in_block = False
                    i += 2
                    continue
                i += 1
                continue
            if line.startswith("//", i):
                break
            if line.startswith("/*", i):
                in_block = True
                i += 2
                continue
            if c == '"' or c == "'":
                if c == "'" and i > 0 and line[i - 1].isalnum():  # digit separator
                    mask[i] = True
                    i += 1
                    continue
                if c == '"' and i > 0 and line[i - 1] == 'R':
                    # a raw string: skip to its end on this line (the game keeps none over lines)
                    end = line.find(')"', i)
                    i = len(line) if end < 0 else end + 2
                    continue
                j = i + 1
                while j < len(line) and line[j] != c:
                    j += 2 if line[j] == "\\" else 1
                i = j + 1
                continue
            mask[i] = True
            i += 1
        masks.append(mask)
    return masks


def skipped_lines(lines, masks):
    """Lines where a runtime choice cannot stand: preprocessor lines,
    declarations of constants, case labels, templates, and every line of a
    constexpr table."""
    skip = set()
    depth_table = 0
    for n, line in enumerate(lines):
        code = "".join(ch if masks[n][i] else " " for i, ch in enumerate(line))
        s = code.strip()
        opens = code.count("{") - code.count("}")
        if depth_table > 0:
            skip.add(n)
            depth_table += opens
            if depth_table <= 0:
                depth_table = 0
            continue
        if (s.startswith("#") or "constexpr" in s or "static_assert" in s or s.startswith("case ")
                or "template" in s or s.startswith("enum") or "alignas" in s
                or re.match(r"^(static\s+)?(const\s+)?[\w:<>]+[\s*&]+\w+\s*\[[^\]]*\]", s)):
            skip.add(n)
            if ("constexpr" in s or "static const" in s) and opens > 0:
                depth_table = opens
            continue
        if ("static const" in s or re.match(r"^(const\s+)?\w[\w:<>]*\s+k[A-Z]\w*\s*(\[\])?\s*=", s)) and opens > 0:
            skip.add(n)
            depth_table = opens
    return skip


def operand_left(code, at):
    """Start of the left operand of a binary comparison at `at`, or None."""
    depth = 0
    i = at - 1
    while i >= 0:
        c = code[i]
        if c == ")":
            depth += 1
        elif c == "(":
            if depth == 0:
                return i + 1
            depth -= 1
        elif depth == 0:
            if c in ",;?{" or (c == ":" and code[i - 1:i + 1] != "::" and code[i:i + 2] != "::"):
                return i + 1
            if c == "=" and code[i - 1] not in "=!<>" and code[i + 1:i + 2] != "=":
                return i + 1
            if code[i - 1:i + 1] in ("&&", "||", "==", "!="):
                return i + 1
            if c in "&|^":  # bitwise operators bind looser than a comparison
                return i + 1
            if code[i - 5:i + 1] == "return" and (i - 6 < 0 or not code[i - 6].isalnum()):
                return i + 1
        i -= 1
    return None


def operand_right(code, at):
    """End (exclusive) of the right operand of a comparison whose operator
    ends before `at`, or None."""
    depth = 0
    i = at
    while i < len(code):
        c = code[i]
        if c == "(":
            depth += 1
        elif c == ")":
            if depth == 0:
                return i
            depth -= 1
        elif depth == 0:
            if c in ",;?}" or (c == ":" and code[i:i + 2] != "::" and code[i - 1:i + 1] != "::"):
                return i
            if code[i:i + 2] in ("&&", "||", "==", "!="):
                return i
            if c in "&|^":
                return i
        i += 1
    return None


def trimmed(line, a, b):
    while a < b and line[a] == " ":
        a += 1
    while b > a and line[b - 1] == " ":
        b -= 1
    return a, b


# ---- finding the places ------------------------------------------------------------------

NUMBER = re.compile(r"(?<![\w.'])(\d+)(?![\w.'])")
# A side's term that a bound move changes: a whole number (signed, or cast
# as Ext(100) and static_cast<Ext>(100) are) or a named constant.
BOUND_TERM = re.compile(r"^-?\s*(?:[\w:]+(?:<[\w:]+>)?\()?(\d+|(?:\w+::)*k[A-Z]\w*)\)?$")
# Text places in text cells and in pixels, with the range a literal keeps.
PLACE_CALLS = {"Locate": "cell", "PrintAt": "cell", "Blanks": "cell", "DrawText": "pixel"}
PLACE_RANGE = {"cell": (79, 23), "pixel": (639, 431)}


def normal_text(line):
    return " ".join(line.split())


RULE_HEAD = re.compile(r"^\s*((?:[\w:<>,*&~\[\]]+\s+)+)[*&]?([\w:~]+)\(")
NOT_RULE = {"if", "for", "while", "switch", "return", "else", "do", "catch", "throw", "new", "delete", "case"}


def enclosing_rule(lines, n):
    """The function a line belongs to: the nearest definition above it that
    is less indented (one at the margin, or a member of a class), or on the
    line itself."""
    depth = len(lines[n]) - len(lines[n].lstrip())
    for i in range(n, -1, -1):
        s = lines[i]
        indent = len(s) - len(s.lstrip())
        if not s.strip() or s.lstrip().startswith(("//", "#", "}")) or (indent >= depth and i != n):
            continue
        m = RULE_HEAD.match(s)
        if (m and not NOT_RULE & set(m.group(1).split()) and "=" not in s.split("(")[0]
                and not s.rstrip().endswith((";", ",")) and "{" in " ".join(lines[i:i + 4]).split(";")[0]):
            return m.group(2)
        if indent == 0:
            return ""
        depth = min(depth, indent)
    return ""


def additive_terms(code, a, b):
    """The terms of code[a:b] joined by + and - at the top level, as (start, end)."""
    terms = []
    depth = 0
    start = a
    prev = ""
    for i in range(a, b):
        c = code[i]
        if c in "([":
            depth += 1
        elif c in ")]":
            depth -= 1
        elif depth == 0 and c in "+-" and (prev.isalnum() or prev in ")]_") and code[i + 1:i + 2] not in "+-=>":
            terms.append((start, i))
            start = i + 1
        if not c.isspace():
            prev = c
    terms.append((start, b))
    return terms


def call_args(code, open_at, count):
    """Spans of the first `count` arguments of a call whose "(" is at
    `open_at`, each trimmed; None unless all are on this line."""
    spans = []
    depth = 0
    start = open_at + 1
    for j in range(open_at + 1, len(code)):
        c = code[j]
        if c in "([{":
            depth += 1
        elif c in ")]}" and depth > 0:
            depth -= 1
        elif (c == "," or c == ")") and depth == 0:
            spans.append((start, j))
            if len(spans) == count or c == ")":
                break
            start = j + 1
    return spans if len(spans) == count else None


def place_wrappers(lines, masks):
    """A file's own one-line wrappers of the place calls: NAME(int x, int y,
    ...) handing x and y on to one of them."""
    found = {}
    for n, line in enumerate(lines):
        m = re.match(r"^\s*(?:static\s+)?(?:inline\s+)?void\s+(\w+)\(int (\w+), int (\w+)[,)]", line)
        if not m or m.group(1) in PLACE_CALLS:
            continue
        body = " ".join(lines[n:n + 3])
        for call, unit in PLACE_CALLS.items():
            if re.search(rf"\b{call}\(\s*{m.group(2)}\s*,\s*{m.group(3)}\s*[,)]", body):
                found[m.group(1)] = unit
    return found


def find_sites(path, rel):
    text = path.read_text(encoding="utf-8")
    lines = text.split("\n")
    masks = code_mask(lines)
    skip = skipped_lines(lines, masks)
    calls = dict(PLACE_CALLS)
    calls.update(place_wrappers(lines, masks))
    call_re = re.compile(r"\b(" + "|".join(sorted(calls)) + r")\(")
    sites = []
    for n, line in enumerate(lines):
        if n in skip:
            continue
        mask = masks[n]
        code = "".join(ch if mask[i] else "@" for i, ch in enumerate(line))
        found = []

        def add(kind, a, b, new, what, draw=False):
            found.append(dict(kind=kind, file=rel, line=n + 1, start=a, end=b, orig=line[a:b], new=new,
                              what=what, draw=draw))

        near_draw = "Rnd" in line or "draw" in line.lower()
        bound_spans = set()
        # cmp and bound: " < ", " <= ", " > ", " >= " with spaces on both sides
        for m in re.finditer(r" (<=|>=|<|>) ", code):
            op = m.group(1)
            a = operand_left(code, m.start())
            b = operand_right(code, m.end())
            if a is None or b is None:
                continue
            a, b = trimmed(line, a, b)
            left, right = line[a:m.start()].strip(), line[m.end():b].strip()
            if not left or not right or "@" in code[a:b] or "<<" in code[a:b] or ">>" in code[a:b]:
                continue
            if left.startswith(("int ", "const ", "auto ", "for ", "size_t ")):
                continue
            whole = line[a:b]
            new_op = {"<": "<=", "<=": "<", ">": ">=", ">=": ">"}[op]
            add("cmp", a, b, f"{left} {new_op} {right}", f"{normal_text(whole)} -> {left} {new_op} {right}",
                near_draw)
            for side in ((a, m.start()), (m.end(), b)):
                for ta, tb in additive_terms(code, *side):
                    ta, tb = trimmed(line, ta, tb)
                    t = BOUND_TERM.match(line[ta:tb])
                    if not t:
                        continue
                    va, vb = ta + t.start(1), ta + t.end(1)
                    value = line[va:vb]
                    bound_spans.add((va, vb))
                    for step in (-1, 1):
                        if value.isdigit():
                            new = str(int(value) + step)
                            if int(new) < 0:
                                continue
                        else:
                            new = f"({value} {'-' if step < 0 else '+'} 1)"
                        shown = normal_text(line[a:va] + new + line[vb:b])
                        add("bound", va, vb, new, f"{normal_text(whole)} -> {shown}", near_draw)
        # place: the first two arguments of a place call, one each way
        for m in call_re.finditer(code):
            unit = calls[m.group(1)]
            spans = call_args(code, m.end() - 1, 2)
            if spans is None:
                continue
            for axis, (ca, cb) in zip(("column" if unit == "cell" else "x", "row" if unit == "cell" else "y"),
                                      spans):
                ca, cb = trimmed(line, ca, cb)
                arg = line[ca:cb]
                if not arg or "@" in code[ca:cb] or arg.startswith(("int ", "const ")):
                    continue
                top = PLACE_RANGE[unit][0 if axis in ("column", "x") else 1]
                for step in (-1, 1):
                    if arg.isdigit() and not 0 <= int(arg) + step <= top:
                        continue
                    new = str(int(arg) + step) if arg.isdigit() else f"({arg}) {'-' if step < 0 else '+'} 1"
                    add("place", ca, cb, new, f"{m.group(1)} {axis} {arg} {'-' if step < 0 else '+'}1")
        # draw: con::Rnd()
        for m in re.finditer(r"\bcon::Rnd\(\)", code):
            add("draw", m.start(), m.end(), None, "con::Rnd() swapped with the next draw", True)
        # const: whole numbers >= 1 in expressions, but for the bounds above and
        # the lines of places and shapes, where a number is a place or a size
        if not re.search(r"\b(Locate|Color|Box|BoxFill|Line|Pset|Circle|Paint|PrintAt|Blanks|DrawText)\(", code):
            for m in NUMBER.finditer(code):
                v = int(m.group(1))
                if v < 1 or v > 10000000 or (m.start(), m.end()) in bound_spans:
                    continue
                before = code[:m.start()].rstrip()
                if before.endswith(("[", "<", "::")) or code[m.end():].lstrip().startswith(("]", ">")):
                    continue
                if re.search(r"\b(Using|Sjis|substr|resize|reserve|std::string\()\s*$", before):
                    continue
                text = m.group(1)
                new = "0" + format(int(text, 8) + 1, "o") if len(text) > 1 and text[0] == "0" else str(v + 1)
                add("const", m.start(), m.end(), new, f"{text} -> {new}", "Rnd" in line)
        # one name per change on a line, so that a change is known by its line's text
        named = {}
        for s in found:
            count = named[s["what"]] = named.get(s["what"], 0) + 1
            if count > 1:
                s["what"] += f" (#{count})"
            s["text"] = normal_text(line)
            s["rule"] = enclosing_rule(lines, n)
        sites.extend(found)
    return sites


def nests(a, b):
    """Whether two places on one line can both stand: apart, one inside the
    other, or the same text."""
    return (a["end"] <= b["start"] or b["end"] <= a["start"] or (a["start"] <= b["start"] and b["end"] <= a["end"])
            or (b["start"] <= a["start"] and a["end"] <= b["end"])) and not (
            (a["kind"] == "draw" or b["kind"] == "draw") and (a["start"], a["end"]) == (b["start"], b["end"]))


def all_places(folders, kinds):
    sites = []
    for path in sorted((ROOT / "src").glob("*/*.cpp")):
        if path.name == "random.cpp" or (folders and path.parent.name not in folders):
            continue
        sites.extend(s for s in find_sites(path, str(path.relative_to(ROOT))) if s["kind"] in kinds)
    return sites


def choose_sites(all_sites, count, seed):
    """Every place (count None), or a fixed share of every folder, by kind,
    favouring the places next to a draw; two chosen places on a line are
    apart or nested."""
    rng = random.Random(seed)
    by_folder = {}
    for s in all_sites:
        by_folder.setdefault(s["file"].split("/")[1], []).append(s)
    total = len(all_sites)
    chosen = []
    for folder in sorted(by_folder):
        sites = by_folder[folder]
        share = len(sites) if count is None else max(6, round(count * len(sites) / total))
        weights = {"cmp": 4, "bound": 4, "const": 3, "place": 1, "draw": 3}
        pool = [(rng.random() ** (1.0 / (weights[s["kind"]] * (3 if s["draw"] else 1))), s) for s in sites]
        if count is None:
            pool = [(0, s) for s in sites]
        else:
            pool.sort(key=lambda p: -p[0])
        taken = []
        on_line = {}
        for _, s in pool:
            if len(taken) >= share:
                break
            key = (s["file"], s["line"])
            if any(not nests(s, t) for t in on_line.get(key, [])):
                continue
            taken.append(s)
            on_line.setdefault(key, []).append(s)
        chosen.extend(taken)
    chosen.sort(key=lambda s: (s["file"], s["line"], s["start"], -s["end"], s["what"]))
    for k, s in enumerate(chosen, start=1):
        s["id"] = k
    if len(chosen) >= MAX_PLACES:
        sys.exit(f"{len(chosen)} mutants: the trace holds at most {MAX_PLACES - 1}")
    return chosen


def with_every_draw(chosen):
    """The chosen places and every other draw of the game, built but never
    made live: a swapped draw hands its first number to the next draw made,
    wherever that stands, and only a draw built as a place takes it."""
    taken = {(s["file"], s["line"], s["start"]) for s in chosen if s["kind"] == "draw"}
    rest = [s for s in all_places([], ("draw",)) if (s["file"], s["line"], s["start"]) not in taken]
    for k, s in enumerate(rest, start=len(chosen) + 1):
        s["id"] = k
        s["carrier"] = True
    if len(chosen) + len(rest) >= MAX_PLACES:
        sys.exit(f"{len(chosen) + len(rest)} places: the trace holds at most {MAX_PLACES - 1}")
    return chosen + rest


# ---- writing the tree --------------------------------------------------------------------

def schema(s, inner):
    k = s["id"]
    if s["kind"] == "draw":
        return f"vorlanis_rnd({k})"
    return f"(vorlanis_on({k}) ? ({s['new']}) : ({inner}))"


def render(line, a, b, sites):
    """line[a:b] with the places in it written as choices; a place's own
    text stays as it is in the changed branch, and holds the places inside
    it in the unchanged one."""
    out = []
    pos = a
    rest = sorted(sites, key=lambda s: (s["start"], -s["end"], s["id"]))
    while rest:
        top = rest[0]
        span = (top["start"], top["end"])
        same = [s for s in rest if (s["start"], s["end"]) == span]
        inner = [s for s in rest if s not in same and span[0] <= s["start"] and s["end"] <= span[1]]
        rest = [s for s in rest if s not in same and s not in inner]
        out.append(line[pos:span[0]])
        text = render(line, span[0], span[1], inner)
        for s in same:
            text = schema(s, text)
        out.append(text)
        pos = span[1]
    out.append(line[pos:b])
    return "".join(out)


def write_file(tree, rel, sites):
    src = ROOT / rel
    lines = src.read_text(encoding="utf-8").split("\n")
    per_line = {}
    for s in sites:
        per_line.setdefault(s["line"], []).append(s)
    for n, on_line in per_line.items():
        line = lines[n - 1]
        lines[n - 1] = render(line, 0, len(line), on_line)
    text = "\n".join(lines)
    if sites:
        text = f'#include "{HEADER}"\n' + text
    out = tree / rel
    out.write_text(text, encoding="utf-8")
def by_file(sites):
    files = {}
    for s in sites:
        files.setdefault(s["file"], []).append(s)
    return files


def copy_tree(tree):
    if tree.exists():
        shutil.rmtree(tree)

    def ignore(folder, names):
        if Path(folder).resolve() != ROOT:
            return []
        return [n for n in names if n in (".git", "build", "game") or n.startswith("build-")]
    shutil.copytree(ROOT, tree, ignore=ignore, symlinks=True)
    (tree / "src" / HEADER).write_text(HEADER_TEXT, encoding="utf-8")
    (tree / "tests" / LISTENER).write_text(LISTENER_TEXT, encoding="utf-8")


def build(work, tree, sites, jobs, log, folder="build", options=()):
    bdir = work / folder
    if not (bdir / "CMakeCache.txt").exists():
        # ccache, where it is installed, spares most of a rebuild after new tests.
        launcher = ["-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"] if shutil.which("ccache") else []
        subprocess.run(["cmake", "-S", str(tree), "-B", str(bdir), "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                        "-DVORLANIS_TESTS=ON"] + list(options) + launcher,
                       check=True, stdout=log, stderr=subprocess.STDOUT)
    live = list(sites)
    for attempt in range(12):
        r = subprocess.run(["nice", "-n", "10", "cmake", "--build", str(bdir), f"-j{jobs}", "--", "-k"],
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        log.write(r.stdout)
        log.flush()
        if r.returncode == 0:
            return live
        bad = set()
        for m in re.finditer(r"^(\S+?\.cpp):(\d+):\d+: (?:error|  required from here)", r.stdout, re.M):
            path = Path(m.group(1))
            try:
                rel = str(path.resolve().relative_to(tree.resolve()))
            except ValueError:
                continue
            line = int(m.group(2)) - 1  # the header line the rewrite put on top
            for s in live:
                if s["file"] == rel and s["line"] == line:
                    bad.add(s["id"])
        if not bad:
            sys.exit("the mutant tree does not build, and no mutant is to blame: see " + log.name)
        print(f"  {len(bad)} place(s) do not compile where they stand; left out", flush=True)
        live = [s for s in live if s["id"] not in bad]
        files = by_file(live)
        for rel in {s["file"] for s in sites if s["id"] in bad}:
            write_file(tree, rel, files.get(rel, []))
    sys.exit("the mutant tree still does not build: see " + log.name)


# ---- the tests and where they reach ------------------------------------------------------

def base_env():
    env = dict(os.environ)
    env.update(SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    for name in ("VORLANIS_MUTANT", "VORLANIS_MUTANT_TRACE", "VORLANIS_GOLDEN_REWRITE", "VORLANIS_SCREENS", "GTEST_FILTER",
                 "GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX"):
        env.pop(name, None)
    return env


def alone(name):
    """The window's tests start and stop SDL's drivers: one process each."""
    return name.startswith("Window")


def run_tests(bdir, names, env, timeout, extra=()):
    """Runs the named tests in one process, in the program's order, up to
    the first failure: the failing test's name, "timeout", "exit N" (a crash)
    or None when all pass."""
    with tempfile.TemporaryDirectory(prefix="vorlanis-mutants-") as cwd:
        flags = Path(cwd) / "flags"
        flags.write_text("--gtest_filter=" + ":".join(names) + "\n")
        args = ["nice", "-n", "10", str(bdir / "vorlanis_tests"), f"--gtest_flagfile={flags}", "--gtest_fail_fast",
                "--gtest_brief=1"] + list(extra)
        # a test may borrow descriptor 0: give every run an open standard input;
        # and its own folder for the pictures the tests read back, as the same
        # test runs in several processes at once
        env = dict(env, VORLANIS_SCREENS=str(Path(cwd) / "screens"))
        p = subprocess.Popen(args, cwd=cwd, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT,
                             start_new_session=True)
        try:
            out, _ = p.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            try:
                os.killpg(p.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            p.communicate()
            return "timeout"
        if p.returncode == 0:
            return None
        text = out.decode("utf-8", "replace")
        m = re.search(r"^\[  FAILED  \] (\S+)", text, re.M)
        return m.group(1) if m else f"exit {p.returncode}"


def list_tests(bdir):
    with tempfile.TemporaryDirectory(prefix="vorlanis-mutants-") as cwd:
        out = Path(cwd) / "list.json"
        subprocess.run([str(bdir / "vorlanis_tests"), "--gtest_list_tests", f"--gtest_output=json:{out}"],
                       cwd=cwd, env=base_env(), stdout=subprocess.DEVNULL, check=True)
        data = json.loads(out.read_text())
    tests = []
    for suite in data["testsuites"]:
        for t in suite["testsuite"]:
            tests.append(dict(name=f"{suite['name']}.{t['name']}", suite=suite["name"],
                              folder=Path(t.get("file", "x/x")).parent.name))
    return tests


def read_trace(path, reach):
    """Adds to reach[k] the tests (names), suites ("@S") or everything ("*")
    that reach place k."""
    if not path.exists():
        return
    owner = "*"
    for line in path.read_text(errors="replace").split("\n"):
        if not line:
            continue
        if line[0] == "#":
            owner = line[1:]
        elif line[0] == "@":
            owner = "@" + line[1:] if len(line) > 1 else "*"
        else:
            reach.setdefault(int(line), set()).add(owner)


def baseline(work, jobs, slow):
    """Runs every test unmutated with the trace on, twice, the second time
    in another order: returns the tests (with their time and whether they
    run), and for each place reached the indices of the tests that reach
    it, or "*" (all of them)."""
    bdir = work / "build"
    tests = list_tests(bdir)
    index = {t["name"]: i for i, t in enumerate(tests)}
    shards = max(1, jobs)
    runs = []  # (filter, extra env, extra arguments, pass, tag)
    for order in (0, 1):
        shuffle = ["--gtest_shuffle", "--gtest_random_seed=7"] if order else []
        for i in range(shards):
            runs.append(("-Window*", {"GTEST_TOTAL_SHARDS": str(shards), "GTEST_SHARD_INDEX": str(i)}, shuffle,
                         order, f"order{order}-shard{i}"))
    for t in tests:
        if alone(t["name"]):
            runs.append((t["name"], {}, [], None, f"alone{index[t['name']]}"))
    traces = work / "traces"
    if traces.exists():
        shutil.rmtree(traces)
    traces.mkdir()

    def one(run):
        filt, extra, args, _, tag = run
        env = base_env()
        env.update(extra)
        env["VORLANIS_MUTANT_TRACE"] = str(traces / f"{tag}.trace")
        report = traces / f"{tag}.json"
        with tempfile.TemporaryDirectory(prefix="vorlanis-mutants-") as cwd:
            env["VORLANIS_SCREENS"] = str(Path(cwd) / "screens")
            subprocess.run(["nice", "-n", "10", str(bdir / "vorlanis_tests"), f"--gtest_filter={filt}",
                            f"--gtest_output=json:{report}"] + args,
                           cwd=cwd, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)

    with ThreadPoolExecutor(max_workers=jobs) as pool:
        list(pool.map(one, runs))
    seen = set()
    for run in runs:
        if run[3] == 1:
            continue  # the times and verdicts of the first order
        report = traces / f"{run[4]}.json"
        if not report.exists():
            continue
        data = json.loads(report.read_text())
        for suite in data["testsuites"]:
            for t in suite["testsuite"]:
                name = f"{suite['name']}.{t['name']}"
                if name not in index:
                    continue
                seen.add(name)
                info = tests[index[name]]
                info["seconds"] = float(t.get("time", "0s").rstrip("s"))
                info["golden"] = name.startswith("Golden/")
                if bool(t.get("failures")) or t.get("result") == "SKIPPED":
                    info["out"] = "fails or skips unmutated"
                elif info["seconds"] > slow and not info["golden"]:
                    info["out"] = f"{info['seconds']:.1f} s"
    for t in tests:
        if t["name"] not in seen:
            t.update(seconds=0.0, golden=False, out="did not run")
    by_suite = {}
    for i, t in enumerate(tests):
        by_suite.setdefault(t["suite"], []).append(i)

    def reach_of(order):
        """The tests that reach each place in one order, and the places that
        each process reached in one test at most."""
        owners = {}
        once = {}
        for run in runs:
            if run[3] in (None, order):
                mine = {}
                read_trace(traces / f"{run[4]}.trace", mine)
                for k, who in mine.items():
                    owners.setdefault(k, set()).update(who)
                    once[k] = once.get(k, True) and len(who) == 1
        reached = {}
        for k, who in owners.items():
            if "*" in who:
                reached[k] = "*"
                continue
            got = set()
            for o in who:
                if o.startswith("@"):
                    got.update(by_suite.get(o[1:], []))
                elif o in index:
                    got.add(index[o])
            reached[k] = sorted(got)
        return reached, once

    (first, once1), (second, once2) = reach_of(0), reach_of(1)
    reached = {}
    for k in set(first) | set(second):
        a, b = first.get(k, []), second.get(k, [])
        if a == b:
            reached[k] = a
        elif "*" in (a, b) or (once1.get(k, True) and once2.get(k, True)):
            # reached once a process, by whichever test came first: its work
            # is kept (a cache), and any test after it may use it
            reached[k] = "*"
        else:
            # reached by tests that the draws before them lead there, which
            # depend on the order: every test that reaches it in either
            reached[k] = sorted(set(a) | set(b))
    return tests, reached


# ---- running the mutants -----------------------------------------------------------------

# The test that last killed a mutant of each rule: the next mutant of the
# rule tries it first, as it most likely fails there too.
KILLERS = {}
KILLERS_LOCK = threading.Lock()


def sanitizer_env(env, tree, leaks):
    """The second pass of ./test.sh: a finding ends the run with a failure;
    the window's tests (one process each) run without the leak check."""
    return dict(env, ASAN_OPTIONS=f"detect_leaks={1 if leaks else 0}:abort_on_error=0:strict_string_checks=1",
                LSAN_OPTIONS=f"suppressions={tree / 'scripts' / 'sanitizer-leaks.supp'}:print_suppressions=0",
                UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1")


def run_mutant(work, s, tests, reached, confirm, sanitized=False):
    """The test that killed the last mutant of its rule first, then its own
    folder's tests and the golden runs, then the rest of the tests that
    reach it, each group fastest first; then, with confirm, every other
    test. Sanitized: the same in the sanitizer build, where every test
    takes longer. Returns (result, by)."""
    bdir = work / ("build-asan" if sanitized else "build")
    env = base_env()
    env["VORLANIS_MUTANT"] = str(s["id"])
    slower = 4 if sanitized else 1
    folder = s["file"].split("/")[1]
    live = [i for i, t in enumerate(tests) if "out" not in t]
    hit = reached.get(s["id"])
    if hit is None:
        return "unreached", ""
    chosen = live if hit == "*" else [i for i in hit if "out" not in tests[i]]
    if not chosen:
        return "unreached", "only by tests left out"
    chosen.sort(key=lambda i: tests[i]["seconds"])
    rule = (s["file"], s["rule"])
    with KILLERS_LOCK:
        killer = KILLERS.get(rule)
    likely = [i for i in chosen if i == killer]
    first = [i for i in chosen if (tests[i]["folder"] == folder or tests[i]["golden"]) and i != killer]
    rest = [i for i in chosen if i not in set(first) and i != killer]
    groups = [(likely, ""), (first, ""), (rest, "")]
    if confirm and hit != "*":
        taken = set(chosen)
        groups.append(([i for i in live if i not in taken], " (reaches it only through another test)"))
    names = {t["name"]: i for i, t in enumerate(tests)}
    for group, note in groups:
        together = [i for i in group if not alone(tests[i]["name"])]
        runs = [together] + [[i] for i in group if alone(tests[i]["name"])]
        for run in runs:
            if not run:
                continue
            seconds = sum(tests[i]["seconds"] for i in run)
            run_env = sanitizer_env(env, work / "tree", not alone(tests[run[0]]["name"])) if sanitized else env
            failed = run_tests(bdir, [tests[i]["name"] for i in run], run_env, 60 + 5 * slower * seconds)
            if failed:
                if failed in names and not sanitized:
                    with KILLERS_LOCK:
                        KILLERS[rule] = names[failed]
                return "killed", failed + note + (" (under the sanitizers)" if sanitized else "")
    return "survived", ""


def cost(s, tests, reached):
    """The seconds that the tests reaching a mutant take unmutated."""
    hit = reached.get(s["id"])
    if hit is None:
        return 0.0
    chosen = range(len(tests)) if hit == "*" else hit
    return sum(tests[i]["seconds"] for i in chosen if "out" not in tests[i])


# ---- the list of equivalent mutants ------------------------------------------------------

def read_equivalent(path):
    """(file, line text, change, rule) -> reason, from blocks of
        FILE
          at: THE LINE'S TEXT
          in: THE FUNCTION (only where the line's text stands in two)
          change: THE CHANGE
          why: THE REASON
    separated by blank lines; # starts a comment line. Without in:, the
    rule is None and the entry matches the line in any function."""
    found = {}
    if not path.exists():
        return found
    entry = {}
    problems = []

    def close(n):
        if not entry:
            return
        if not all(k in entry for k in ("file", "at", "change", "why")):
            problems.append(f"{path.name}:{n}: an entry needs a file, at:, change: and why:")
        else:
            found[(entry["file"], normal_text(entry["at"]), entry["change"].strip(),
                   entry["in"].strip() if "in" in entry else None)] = entry["why"].strip()
        entry.clear()

    for n, raw in enumerate(path.read_text(encoding="utf-8").split("\n"), start=1):
        if raw.startswith("#"):
            continue
        if not raw.strip():
            close(n)
            continue
        if not raw[0].isspace():
            close(n)
            entry["file"] = raw.strip()
            continue
        key, _, value = raw.strip().partition(":")
        if key in ("at", "in", "change", "why"):
            entry[key] = value.strip()
            entry["last"] = key
        elif "last" in entry:
            entry[entry["last"]] += " " + raw.strip()
        else:
            problems.append(f"{path.name}:{n}: a line outside an entry: {raw.strip()!r}")
    close(n + 1 if found or entry else 1)
    if problems:
        sys.exit("\n".join(problems))
    return found


def equivalence_key(s, equivalent):
    """The entry that lists a mutant: the one naming its function, else the
    one naming none."""
    named = (s["file"], s["text"], s["what"], s["rule"])
    return named if named in equivalent else (s["file"], s["text"], s["what"], None)


def entry_verdicts(equivalent, todo, found, folders, listed):
    """For each entry of the list in the folders: (entry, verdict, by), the
    verdict "equivalent", "equivalent, unreached", "killed in the plain
    pass", "killed in the sanitizer pass", "no such mutant now" or "left
    out" (its mutant does not compile where it stands). found holds each
    mutant's result before the list is applied; listed the entries that
    match a place of the source."""
    mine = {}
    for s in todo:
        mine.setdefault(equivalence_key(s, equivalent), []).append(found[s["id"]])
    verdicts = []
    for key in equivalent:
        if folders and key[0].split("/")[1] not in folders:
            continue
        got = mine.get(key, [])
        killed = [by for r, by in got if r == "killed"]
        if killed:
            sanitized = killed[0].endswith("(under the sanitizers)")
            verdicts.append((key, f"killed in the {'sanitizer' if sanitized else 'plain'} pass", killed[0]))
        elif got:
            unreached = all(r == "unreached" for r, _ in got)
            verdicts.append((key, "equivalent, unreached" if unreached else "equivalent", ""))
        else:
            verdicts.append((key, "left out" if key in listed else "no such mutant now", ""))
    return verdicts


# ---- what a run found --------------------------------------------------------------------

def summary(todo, results):
    """A table of results by folder and kind."""
    cols = ("killed", "survived", "equivalent", "unreached")
    rows = {}
    for s in todo:
        r = results[s["id"]][0]
        for key in ((s["file"].split("/")[1], s["kind"]), (s["file"].split("/")[1], "all"), ("all", s["kind"]),
                    ("all", "all")):
            row = rows.setdefault(key, dict.fromkeys(cols, 0))
            row[r] += 1
    out = [f"{'folder':10s} {'kind':6s} {'mutants':>8s} " + " ".join(f"{c:>10s}" for c in cols)]
    folders = sorted({f for f, _ in rows if f != "all"}) + ["all"]
    for f in folders:
        for k in [k for k in KINDS if (f, k) in rows] + ["all"]:
            row = rows[(f, k)]
            out.append(f"{f:10s} {k:6s} {sum(row.values()):8d} " + " ".join(f"{row[c]:10d}" for c in cols))
    return "\n".join(out)


def nearest_tests(s, tests, reached):
    """The tests that reach a place, its own folder's first: the tables a
    test that pins it would join."""
    hit = reached.get(s["id"])
    folder = s["file"].split("/")[1]
    if hit is None or hit == "*":
        mirror = ROOT / "tests" / folder / (Path(s["file"]).stem + "_test.cpp")
        return [f"no test reaches it{'; ' + str(mirror.relative_to(ROOT)) if mirror.exists() else ''}"]
    names = sorted(hit, key=lambda i: (tests[i]["folder"] != folder, tests[i]["golden"], tests[i]["seconds"]))
    suites = []
    for i in names:
        if tests[i]["suite"] not in suites:
            suites.append(tests[i]["suite"])
    return [", ".join(suites[:4]) + (f" (+{len(suites) - 4} suites)" if len(suites) > 4 else "")]


def write_report(path, todo, results, tests, reached):
    """The survivors by folder and rule, each line's text once with its
    changes under it, and the tests that reach the rule."""
    left = [s for s in todo if results[s["id"]][0] in ("survived", "unreached")]
    lines = [f"# {len(left)} mutants that no test kills", ""]
    for folder in sorted({s["file"].split("/")[1] for s in left}):
        mine = [s for s in left if s["file"].split("/")[1] == folder]
        lines += [f"## {folder} ({len(mine)})", ""]
        rules = {}
        for s in mine:
            rules.setdefault((s["file"], s["rule"]), []).append(s)
        for (rel, rule), group in sorted(rules.items(), key=lambda kv: (kv[0][0], kv[1][0]["line"])):
            lines.append(f"### {rel} {rule or '(outside a function)'} ({len(group)})")
            lines.append(f"nearest tests: {nearest_tests(group[0], tests, reached)[0]}")
            lines.append("")
            at = {}
            for s in sorted(group, key=lambda s: (s["line"], s["start"], s["kind"])):
                at.setdefault(s["line"], []).append(s)
            for n, on_line in at.items():
                lines.append(f"- {rel}:{n} `{on_line[0]['text']}`")
                for s in on_line:
                    r, by = results[s["id"]]
                    lines.append(f"  - {s['kind']}: `{s['what']}`" + (" (no test reaches it)" if r == "unreached" else ""))
            lines.append("")
    Path(path).write_text("\n".join(lines), encoding="utf-8")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--work", default="",
                    help="working folder (default build-mutants/, build-equivalents/ with --equivalents)")
    ap.add_argument("-j", "--jobs", type=int, default=3, help="builds and mutant runs side by side (default 3)")
    ap.add_argument("--count", default="400", help="mutants in all, shared by the folders, or all (default 400)")
    ap.add_argument("--seed", type=int, default=1, help="which places are chosen (default 1)")
    ap.add_argument("--folder", default="", help="only the places of these folders of src/ (a,b,...)")
    ap.add_argument("--kinds", default=",".join(KINDS), help=f"only these kinds of change (default {','.join(KINDS)})")
    ap.add_argument("--slow", type=float, default=30.0, help="tests over this many seconds are left out (default 30)")
    ap.add_argument("--confirm", action="store_true",
                    help="run a mutant that passes the tests that reach it against every other test as well")
    ap.add_argument("--only", default="", help="run only these mutants (K,K,... or all) of the built tree")
    ap.add_argument("--resume", action="store_true", help="go on with the built tree, past the mutants done")
    ap.add_argument("--sanitize", action="store_true",
                    help="run the survivors again in the sanitizer build of the tree (DIR/build-asan)")
    ap.add_argument("--first", default="", help="run the mutants of these folders of src/ first (a,b,...)")
    ap.add_argument("--list", action="store_true", help="print the mutants and stop")
    ap.add_argument("--report", default="", help="write the survivors, by folder and rule, to this file")
    ap.add_argument("--equivalents", action="store_true",
                    help="check the list of equivalent mutants alone, in the plain and the sanitizer build")
    args = ap.parse_args()
    if args.equivalents:
        args.sanitize = True
        args.count = "all"

    kinds = [k for k in args.kinds.split(",") if k]
    if any(k not in KINDS for k in kinds):
        sys.exit(f"--kinds: the kinds are {', '.join(KINDS)}")
    folders = [f for f in args.folder.split(",") if f]
    if any(not (ROOT / "src" / f).is_dir() for f in folders):
        sys.exit("--folder: no such folder of src/")
    count = None if args.count == "all" else int(args.count)
    work = Path(args.work or ROOT / ("build-equivalents" if args.equivalents else "build-mutants")).resolve()
    work.mkdir(parents=True, exist_ok=True)
    tree = work / "tree"
    sites_file = work / "mutants.json"
    journal = work / "journal.tsv"
    cached = work / "baseline.json"
    equivalent = read_equivalent(EQUIVALENT)

    started = time.time()
    places = all_places(folders, kinds)
    listed = {equivalence_key(s, equivalent) for s in places} & set(equivalent)
    if args.equivalents:
        places = [s for s in places if equivalence_key(s, equivalent) in listed]
    if args.list:
        chosen = choose_sites(places, count, args.seed)
        for s in chosen:
            print(f"{s['id']:5d} {s['kind']:6s} {s['file']}:{s['line']}  {s['what']}")
        print(f"{len(chosen)} mutants", file=sys.stderr)
        return
    if (args.only or args.resume) and not sites_file.exists():
        sys.exit(f"no built tree in {work}: run without --only and --resume first")
    if args.only:
        # the tests as they stand now (a test added since the build included)
        live = json.loads(sites_file.read_text())
        shutil.copytree(ROOT / "tests", tree / "tests", dirs_exist_ok=True)
        with open(work / "build.log", "a") as log:
            build(work, tree, live, args.jobs, log)
        if cached.exists():
            cached.unlink()
    elif args.resume:
        live = json.loads(sites_file.read_text())
    else:
        chosen = choose_sites(places, count, args.seed)
        print(f"{len(chosen)} mutants chosen; writing {tree}", flush=True)
        chosen = with_every_draw(chosen)
        copy_tree(tree)
        for rel, sites in by_file(chosen).items():
            write_file(tree, rel, sites)
        with open(work / "build.log", "w") as log:
            live = build(work, tree, chosen, args.jobs, log)
        sites_file.write_text(json.dumps(live, indent=1))
        (work / "left-out.txt").write_text("".join(
            f"{s['file']}:{s['line']}\t{s['kind']}\t{s['what']}\n"
            for s in chosen if s["id"] not in {x["id"] for x in live}))
        journal.write_text("")
        if cached.exists():
            cached.unlink()
        print(f"  built in {time.time() - started:.0f} s; {len(chosen) - len(live)} left out "
              f"(do not compile where they stand: {work / 'left-out.txt'})", flush=True)
    print(f"{sum(not s.get('carrier') for s in live)} mutants built; running the tests unmutated", flush=True)

    t0 = time.time()
    if cached.exists():
        data = json.loads(cached.read_text())
        tests, reached = data["tests"], {int(k): v for k, v in data["reached"].items()}
    else:
        tests, reached = baseline(work, args.jobs, args.slow)
        cached.write_text(json.dumps(dict(tests=tests, reached=reached)))
    left_out = [t for t in tests if "out" in t]
    run_seconds = sum(t["seconds"] for t in tests if "out" not in t)
    print(f"  {len(tests) - len(left_out)} tests ({run_seconds:.0f} s unmutated), {len(reached)} places reached "
          f"({time.time() - t0:.0f} s); left out: {len(left_out)}", flush=True)
    for t in left_out:
        print(f"    left out {t['name']} ({t['out']})")

    todo = [s for s in live if not s.get("carrier")]
    if args.only and args.only != "all":
        wanted = {int(x) for x in args.only.split(",") if x}
        todo = [s for s in live if s["id"] in wanted]
    todo = [s for s in todo if s["kind"] in kinds and (not folders or s["file"].split("/")[1] in folders)]
    # the folders take turns, and in each the kinds that move a rule come
    # before places and constants, so that every folder's survivors come early
    first = [f for f in args.first.split(",") if f]
    turn, taken = {}, {}
    for s in sorted(todo, key=lambda s: (RULE_FIRST.index(s["kind"]), s["id"])):
        folder = s["file"].split("/")[1]
        turn[s["id"]] = taken.get(folder, 0)
        taken[folder] = turn[s["id"]] + 1
    todo = sorted(todo, key=lambda s: (first.index(s["file"].split("/")[1]) if s["file"].split("/")[1] in first
                                       else len(first), turn[s["id"]], s["id"]))
    results = {}
    if args.resume and journal.exists():
        for row in journal.read_text().split("\n"):
            parts = row.split("\t")
            if len(parts) >= 3 and parts[0].isdigit():
                results[int(parts[0])] = (parts[1], parts[2])
    lock = threading.Lock()

    def record(s, result):
        results[s["id"]] = result
        with lock, open(journal, "a") as out:
            out.write(f"{s['id']}\t{result[0]}\t{result[1]}\n")

    t0 = time.time()
    pending = [s for s in todo if s["id"] not in results]
    for s in pending:
        if s["id"] not in reached:
            record(s, ("unreached", ""))
    pending = [s for s in pending if s["id"] not in results]
    if args.equivalents:
        # cheapest first: a run cut short has given the most entries a verdict
        pending.sort(key=lambda s: cost(s, tests, reached))
    print(f"{len(todo)} mutants: {len(todo) - len(pending)} done or unreached, {len(pending)} to run", flush=True)
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = {pool.submit(run_mutant, work, s, tests, reached, args.confirm): s for s in pending}
        for done, fut in enumerate(as_completed(futures), start=1):
            s = futures[fut]
            record(s, fut.result())
            r, by = results[s["id"]]
            if r != "killed":
                print(f"  {r}: {s['id']} {s['file']}:{s['line']} {s['kind']}: {s['what']}", flush=True)
            elif "through another" in by:
                print(f"  killed only by a test that does not reach it: {s['id']} {s['file']}:{s['line']} by {by}",
                      flush=True)
            if done % 100 == 0:
                print(f"  {done}/{len(futures)} run ({time.time() - t0:.0f} s)", flush=True)

    if args.sanitize:
        again = [s for s in todo if results[s["id"]][0] == "survived"]
        if args.equivalents:
            again.sort(key=lambda s: cost(s, tests, reached))
        print(f"{len(again)} survivors: running them in the sanitizer build", flush=True)
        if again:
            t1 = time.time()
            with open(work / "build-asan.log", "a") as log:
                if build(work, tree, live, args.jobs, log, "build-asan", ["-DVORLANIS_SANITIZE=ON"]) != live:
                    sys.exit("the sanitizer build leaves out places the plain build keeps: see " + log.name)
            print(f"  built in {time.time() - t1:.0f} s", flush=True)
            with ThreadPoolExecutor(max_workers=args.jobs) as pool:
                futures = {pool.submit(run_mutant, work, s, tests, reached, args.confirm, True): s for s in again}
                for fut in as_completed(futures):
                    s = futures[fut]
                    r, by = fut.result()
                    record(s, (r, by))
                    print(f"  {r}: {s['id']} {s['file']}:{s['line']} {s['kind']}: {s['what']}"
                          f"{' by ' + by if by else ''}", flush=True)

    found = {s["id"]: results[s["id"]] for s in todo}
    # a listed survivor is equivalent; a listed mutant that a test kills is not
    matched = set()
    rules_of = {}
    for s in todo:
        key = equivalence_key(s, equivalent)
        if key in equivalent:
            matched.add(key)
            rules_of.setdefault(key, set()).add(s["rule"])
            if results[s["id"]][0] in ("survived", "unreached"):
                results[s["id"]] = ("equivalent", equivalent[key])
            elif not args.equivalents:
                print(f"  listed as equivalent but {results[s['id']][0]}: {s['file']}:{s['line']} {s['what']}")
    for key, rules in rules_of.items():
        if key[3] is None and len(rules) > 1:
            print(f"  listed as equivalent in {len(rules)} functions ({', '.join(sorted(rules))}): "
                  f"{key[0]}: {key[1]} ({key[2]}); name the one meant with in:")
    scope = {s["file"] for s in todo}
    for key in equivalent:
        if key not in matched and key[0] in scope and not args.equivalents:
            print(f"  listed as equivalent, no such mutant now: {key[0]}: {key[1]} ({key[2]})")

    name = "results-only.tsv" if args.only and args.only != "all" else "results.tsv"
    with open(work / name, "w") as out:
        out.write("id\tkind\tplace\tchange\tresult\tby\n")
        for s in todo:
            r, by = results[s["id"]]
            out.write(f"{s['id']}\t{s['kind']}\t{s['file']}:{s['line']}\t{s['what']}\t{r}\t{by}\n")
    table = summary(todo, results)
    (work / "summary.txt").write_text(table + "\n")
    survivors = [s for s in todo if results[s["id"]][0] in ("survived", "unreached")]
    print(f"\n{table}\n\n{len(todo)} mutants run in {time.time() - t0:.0f} s "
          f"({time.time() - started:.0f} s in all, -j{args.jobs})")
    for s in survivors:
        r, note = results[s["id"]]
        print(f"  {s['id']:5d} {s['file']}:{s['line']}  {s['kind']}: {s['what']}"
              f"{'  (unreached)' if r == 'unreached' else ''}")
        print(f"        {s['text']}")
    if args.report:
        write_report(args.report, todo, results, tests, reached)
        print(f"survivors by folder and rule: {args.report}")
    if args.equivalents:
        verdicts = entry_verdicts(equivalent, todo, found, folders, listed)
        with open(work / "equivalents.tsv", "w") as out:
            out.write("verdict\tfile\tat\tin\tchange\tby\n")
            for (rel, at, change, rule), verdict, by in verdicts:
                out.write(f"{verdict}\t{rel}\t{at}\t{rule or ''}\t{change}\t{by}\n")
        counts = {}
        for _, verdict, _ in verdicts:
            counts[verdict] = counts.get(verdict, 0) + 1
        print(f"\n{len(verdicts)} entries: " + ", ".join(f"{n} {v}" for v, n in sorted(counts.items())))
        wrong = [v for v in verdicts if not v[1].startswith("equivalent")]
        for (rel, at, change, _), verdict, by in wrong:
            print(f"  {verdict}{': ' + by if by else ''}\n    {rel}: {at}\n    {change}")
        print(f"each entry's verdict: {work / 'equivalents.tsv'}")
        if wrong:
            sys.exit(1)


if __name__ == "__main__":
    main()
