#include "game/new_game.h"

#include "game/features.h"
#include "game/items.h"
#include "game/message_pause.h"
#include "game/save_file.h"

namespace game {

namespace {
// The stock digit of item n in a new game: the plain items of the first grade
// in good supply, the better grades a few pieces each (the shop offers them
// only once the party has gone deep enough), nothing above item 200.
int StartingStock(int n) {
  if (n > 200) return 0;
  int grade = (n - 1) / 20;
  bool wearable = DecodeItemNumber(n).kind < ItemKind::Bag;
  if (grade == 0) return wearable ? 5 : 2;
  if (!wearable) return 1;
  return grade < 4 ? 3 : grade < 7 ? 2 : 1;
}
}  // namespace

void NewGameState(Game& g) {
  for (int s = 0; s < 20; ++s) SetDefaultFeatures(g, s);
  for (int i = 0; i <= 1999; ++i) {
    int p = 0, weight = 1;
    for (int j = 0; j < 5; ++j, weight *= 10) p += StartingStock(i * 5 + j + 1) * weight;
    g.ShopStock[i] = static_cast<float>(25555 - p);
  }
  g.GameState[GameState::MessageTime] = kDefaultMessageTime;
  g.MusicPath[2] = "M";
  GlobalCell(g, GlobalRow::FileVersion) = kSaveVersion;
}

}  // namespace game
