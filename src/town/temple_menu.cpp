#include "console/console.h"
#include "console/cp932.h"
#include "game/scene_music.h"
#include "game/screen_text.h"
#include "town/temple.h"
#include "town/choice_wait.h"
#include "town/facility.h"

namespace game {
namespace {

struct MenuButton {
  int choice;
  const char* label;
  int row;
  int top;
};
constexpr MenuButton kButtons[] = {{1, "1   蘇生･回復", 11, 188},
                                   {2, "2   解呪", 14, 242},
                                   {3, "3   位置確認", 17, 296},
                                   {0, "0   外に出る", 20, 350}};

}  // namespace

int TempleMenuClick(float x, float y) {
  if (x < 260 || x > 372) return -1;
  for (const MenuButton& b : kButtons)
    if (b.top - 1 < y && y < b.top + 39) return b.choice;
  return -1;
}

int TempleMenuKey(const std::string& key) {
  if (key.size() == 1 && key[0] >= '0' && key[0] <= '3') return key[0] - '0';
  return -1;
}

Where TempleEntrance(Game& g) {
  float member = 0;  // the temple's menu serves the whole party
  FacilityEntrance(g, FacilityPlace::TempleMenu, member);
  con::Color(7);
  con::Locate(29, 7);
  con::Print(con::Sjis("目的はどちらですか ?"));
  con::Color(6);
  for (const MenuButton& b : kButtons) {
    Button(260, b.top, 372, b.top + 38);
    con::Locate(31, b.row);
    con::Print(con::Sjis(b.label));
  }
  for (;;) {
    const TownInput in = WaitKeyOrClick(g);
    const int choice =
        in.click ? TempleMenuClick(g.GameState[GameState::MouseX], g.GameState[GameState::MouseY]) : TempleMenuKey(in.key);
    switch (choice) {
      case 1: return TempleRevival(g);
      case 2: return TempleCurseRemoval(g);
      case 3: return TempleCharacterSearch(g);
      case 0:
        CloseSceneMusic(g);
        return Where::Town;
      default: break;
    }
  }
}

}  // namespace game
