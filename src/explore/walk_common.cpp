#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "explore/walk.h"
#include "game/mouse.h"
#include "game/packed.h"
#include "game/scene_music.h"
#include "labyrinth/floor_map.h"

namespace game {

float MoveToSquareTarget(Game& g, WalkState& w) {
  const int x = con::CInt(w.SquareX), y = con::CInt(w.SquareY);
  float& p = g.PartyState[PartyState::Position];
  const auto [toX, toY] = LinkOf(g, x, y);
  p = WithSquare(p, toX, toY);
  return p;
}

void DrawEventBox(int outline) {
  con::Box(200, 135, 440, 260, outline);
  con::BoxFill(201, 136, 439, 259, 0);
}

std::vector<Choice> WhoEntersChoices(int n) {
  std::vector<Choice> choices;
  for (int p = 1; p <= n; ++p) choices.push_back({.box = {38 * p + 169, 218, 38 * p + 205, 251}, .value = p});
  // The back button answers from y 190, where its label's letters start,
  // so that a click must reach the label: its top four rows answer nothing.
  choices.push_back({.box = {390, 186, 438, 211}, .value = 0, .hit = {390, 190, 438, 211}});
  return choices;
}

void DrawWhoEnters(int n, const char* back) {
  const std::vector<Choice> choices = WhoEntersChoices(n);
  DrawChoices(choices);
  // The digits in double-width letters; the back label in the font's own.
  for (int p = 1; p <= n; ++p) con::DrawText(38 * p + 179, 226, std::to_string(p), 13, 2, 1);
  con::DrawText(398, 190, con::Sjis(back), 13);
  con::DrawText(228, 190, con::Sjis("だれが入りますか ?"), 15);
}

int ReadWhoEnters(Game& g, int n) {
  const std::string key = ReadKeyOrClick(g);
  if (key.empty())
    return ChoiceOfClick(WhoEntersChoices(n), g.GameState[GameState::MouseX], g.GameState[GameState::MouseY]);
  if (key == "0") return 0;
  const int member = KeyDigit(key);
  if (member < 1 || member > n) return -1;
  return member;
}

void CloseWalkMusic(Game& g) { CloseSceneMusic(g); }

}  // namespace game
