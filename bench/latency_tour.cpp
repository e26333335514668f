// How long the game takes to answer a key: a scripted tour of every screen,
// played headless, timing each key or click from the moment it is handed to
// the game to the game's next wait for input (or the end of the program).
// Each tour runs several times in a process of its own (a fresh game folder
// each time); a key's time is its fastest run, and the worst key of each
// screen is printed.
//
//   build/vorlanis-latency [--runs N] [--keep DIR] [--keys]
//
// --keys prints every key's time as well.
// --keep DIR leaves each tour's captures and game folder of the last run in
// DIR/<tour>/, to compare a change's screens and files byte for byte.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tour.h"

namespace {

using namespace tour;

std::string LineText(const std::string& script, int n) {
  std::istringstream in(script);
  std::string line;
  for (int i = 1; i <= n && std::getline(in, line); ++i) {
  }
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 3;
  fs::path keep;
  bool everyKey = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--keep" && i + 1 < argc) {
      keep = fs::absolute(argv[++i]);
    } else if (a == "--keys") {
      everyKey = true;
    } else {
      std::cerr << "usage: vorlanis-latency [--runs N] [--keep DIR] [--keys]\n";
      return 2;
    }
  }
  if (!HeadlessGame::Available()) {
    std::cerr << "vorlanis-latency: build/game/ holds no game data\n";
    return 1;
  }
  double worstAll = 0, worstCpuAll = 0;
  std::printf("%-16s %5s %10s %10s  %s\n", "screen", "keys", "worst ms", "cpu ms", "worst key (script line)");
  for (const Tour& t : kTours) {
    std::vector<KeyTime> best;
    for (int r = 0; r < runs; ++r) {
      const std::vector<KeyTime> keys = KeyTimes(RunOnce(t, r == runs - 1 && !keep.empty() ? keep / t.name : fs::path()));
      if (r == 0) {
        best = keys;
        continue;
      }
      for (size_t k = 0; k < std::min(best.size(), keys.size()); ++k) {
        best[k].ms = std::min(best[k].ms, keys[k].ms);
        best[k].cpuMs = std::min(best[k].cpuMs, keys[k].cpuMs);
      }
    }
    const std::vector<std::string> screens = ScreensOf(t.script);
    if (everyKey)
      for (const KeyTime& k : best)
        std::printf("  %s:%d %10.2f %10.2f  %s\n", t.name, k.line, k.ms, k.cpuMs, LineText(t.script, k.line).c_str());
    std::vector<std::string> order;
    // Per screen: the key of the worst wall time, the worst processor time, the count.
    struct Worst {
      KeyTime key;
      double cpuMs;
      int keys;
    };
    std::map<std::string, Worst> worst;
    for (const KeyTime& k : best) {
      const std::string& s = k.line > 0 && static_cast<size_t>(k.line) < screens.size() ? screens[k.line] : "?";
      auto it = worst.find(s);
      if (it == worst.end()) {
        order.push_back(s);
        worst[s] = {k, k.cpuMs, 1};
        continue;
      }
      ++it->second.keys;
      if (k.ms > it->second.key.ms) it->second.key = k;
      it->second.cpuMs = std::max(it->second.cpuMs, k.cpuMs);
    }
    for (const std::string& s : order) {
      const Worst& w = worst[s];
      worstAll = std::max(worstAll, w.key.ms);
      worstCpuAll = std::max(worstCpuAll, w.cpuMs);
      std::printf("%-16s %5d %10.2f %10.2f  %s (%s:%d)\n", s.c_str(), w.keys, w.key.ms, w.cpuMs,
                  LineText(t.script, w.key.line).c_str(), t.name, w.key.line);
    }
  }
  std::printf("worst key of the tour: %.2f ms wall, %.2f ms of processor time\n", worstAll, worstCpuAll);
  return 0;
}
