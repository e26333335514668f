#include "guild/operations_menu.h"

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/val.h"
#include "game/choices.h"
#include "game/text_cut.h"
#include "guild/train.h"
#include "sheet/look.h"

namespace game::guild {

namespace {

// The row of operations answers down to the window's last row, below its boxes.
constexpr Choice kOperations[] = {
    {.box = {523, 376, 629, 402}, .keys = "0", .value = 0},
    {.box = {11, 404, 117, 430}, .keys = "1", .value = 1, .hit = {11, 404, 117, 431}},
    {.box = {139, 404, 245, 430}, .keys = "2", .value = 2, .hit = {139, 404, 245, 431}},
    {.box = {267, 404, 373, 430}, .keys = "3", .value = 3, .hit = {267, 404, 373, 431}},
    {.box = {395, 404, 501, 430}, .keys = "4", .value = 4, .hit = {395, 404, 501, 431}},
    {.box = {523, 404, 629, 430}, .keys = "5", .value = 5, .hit = {523, 404, 629, 431}},
};

}  // namespace

ChoiceTable OperationsChoices() { return kOperations; }

Place ChosenFromRoster(Game&, TrainLocals&) {
  con::BoxFill(424, 390, 488, 420, 0);
  return Place::ShowChosenCharacter;
}

Place ShowChosenCharacter(Game& g, TrainLocals& t) {
  g.GameState[GameState::CurrentMember] = static_cast<float>(t.TrainSelectedSlot);
  LOOK(g);
  // The sheet's row of a member's effective stats and afflictions.
  Blanks(0, 4, 80);
  return Place::OperationsMenu;
}

namespace {

bool LeftInLabyrinth(const Game& g, const TrainLocals& t) {
  return g.MemberStats(t.TrainSelectedSlot, MemberStats::LeftFloor) > 0;
}

void TownOnlyNote(int colour) {
  con::DrawText(168, 378, con::Sjis("削除・クラス変更は街にいるキャラクターだけ"), colour);
}

void DrawOperations(Game& g, TrainLocals& t) {
  for (int r = 21; r <= 23; ++r) Blanks(0, r, 79);
  con::BoxFill(32, 380, 624, 430, 0);
  // A character left in the labyrinth is marked like a member of a party
  // down there: the menu refuses both alike.
  t.TrainInLabyrinthMember = InLabyrinthParty(g, t.TrainSelectedSlot) || LeftInLabyrinth(g, t) ? 1 : 0;
  con::DrawText(24, 378, con::Sjis("どれにしますか ?"), 15);
  const bool inLabyrinth = t.TrainInLabyrinthMember == 1;
  if (inLabyrinth) TownOnlyNote(7);
  // Deleting and the class change have no buttons for a member in the labyrinth.
  DrawButton(kOperations[1]);
  if (!inLabyrinth) {
    DrawButton(kOperations[2]);
    DrawButton(kOperations[3]);
  }
  DrawButton(kOperations[4]);
  DrawButton(kOperations[5]);
  DrawButton(kOperations[0]);
  if (!inLabyrinth) {
    con::DrawText(1, 408, con::Sjis("1  名前の変更   2     削除      3 クラスの変更  4 登録順の変更  5 特徴       "), 13);
    con::DrawText(513, 380, con::Sjis("0     戻る    "), 13);
  } else {
    con::DrawText(1, 408, con::Sjis("1  名前の変更"), 13);
    con::DrawText(129, 408, con::Sjis("2     削除      3 クラスの変更"), 5);
    con::DrawText(385, 408, con::Sjis("4 登録順の変更  5 特徴        "), 13);
  }
  const bool noChangesLeft = con::Mod(g.MemberStats(t.TrainSelectedSlot, MemberStats::FeatureChanges), 10) > 2;
  con::DrawText(561, 408, con::Sjis(noChangesLeft ? "を見る" : "の変更"), 13);
  if (inLabyrinth) con::DrawText(513, 380, con::Sjis("0     戻る    "), 13);
}

}  // namespace

Place OperationsMenu(Game& g, TrainLocals& t) {
  DrawOperations(g, t);
  for (;;) {
    const Input in = WaitChoice(g, t);
    const int choice = in.click ? ChoiceOfClick(kOperations, in.x, in.y) : ChoiceOfKey(kOperations, in.key);
    if (choice < 0) continue;
    if (choice == 0) return Place::RosterScreen;
    // Nobody in the labyrinth is deleted or changes class: what is drawn
    // unavailable is refused, and the refusal lights the note that says why.
    if ((choice == 2 || choice == 3) && t.TrainInLabyrinthMember == 1) {
      TownOnlyNote(13);
      continue;
    }
    t.TrainChoice = choice;
    con::Color(6);
    con::BoxFill(1, 376, 638, 431, 0);
    static constexpr Place kOperation[] = {Place::RenameCharacter, Place::DeleteCharacter, Place::ClassChange,
                                           Place::ChangeRosterOrder, Place::FeatureChoice};
    return kOperation[choice - 1];
  }
}

Place RenameCharacter(Game& g, TrainLocals& t) {
  const int s = t.TrainSelectedSlot;
  for (int r = 21; r <= 23; ++r) Blanks(0, r, 79);
  PrintAt(21, 23, con::Sjis("１２字（全角６字）以内       現在  ") + g.MemberNames[s]);
  con::Locate(19, 22);
  con::Color(7);
  const std::string line = con::LineInput(con::Sjis("新しい名前は何にしますか ?  "));
  if (line.empty()) return Place::OperationsMenu;
  // A cut never leaves half of a double-byte character behind.
  g.MemberNames[s] = CutToBytes(line, 12);
  con::Color(6);
  Blanks(36, 0, 12);
  PrintAt(36, 0, g.MemberNames[s]);
  return Place::OperationsMenu;
}

}  // namespace game::guild
