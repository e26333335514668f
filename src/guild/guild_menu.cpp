/*
 * Draws the guild's main menu and turns a key or a click into the next place. The table kMenu
 * serves both the drawing and the answers. Drawing also finds out whether the roster is empty and
 * leaves that in TrainRosterEmpty, which the answering loop checks before it opens the roster.
 */
#include "guild/guild_menu.h"

#include "console/console.h"
#include "runtime/cp932.h"
#include "game/choices.h"
#include "game/packed.h"
#include "guild/train.h"

namespace game::guild {

namespace {

constexpr Choice kMenu[] = {
    {.box = {180, 146, 492, 196}, .label = "1   キャラクターを新規に作成する", .col = 21, .row = 9, .keys = "1", .value = 1},
    {.box = {180, 200, 492, 250}, .label = "2   既成のキャラクターを操作する", .col = 21, .row = 12, .keys = "2", .value = 2},
    {.box = {180, 254, 492, 304}, .label = "3   レベルアップに必要な経験値を見る", .col = 21, .row = 15, .keys = "3",
     .value = 3},
    {.box = {180, 308, 492, 358}, .label = "4   クラス選択の条件を見る", .col = 21, .row = 18, .keys = "4", .value = 4},
    {.box = {180, 362, 492, 412}, .label = "0   街に戻る", .col = 21, .row = 21, .keys = "0", .value = 0},
    // The provisional naming: an outline beside creation, which answers
    // whether or not it is drawn.
    {.box = {518, 146, 610, 196}, .label = "5  暫定命名", .col = 508, .row = 162, .keys = "5", .value = 5},
};
// These pick entries by their position in kMenu, not by their digit; reordering the table means
// changing them and the subspan in DrawGuildMenu.
const Choice& kCreate = kMenu[0];
const Choice& kOperate = kMenu[1];
const Choice& kProvisional = kMenu[5];

}  // namespace

ChoiceTable GuildMenuChoices() { return kMenu; }

namespace {

void DrawGuildMenu(Game& g, TrainLocals& t) {
  con::Cls();
  con::BoxFill(0, 0, 639, 431, 2);
  con::BoxFill(18, 18, 621, 413, 0);
  con::Color(6);
  PrintAt(32, 2, con::Sjis("冒険者ギルド"));
  con::Color(7);
  PrintAt(30, 5, con::Sjis("どれにしますか ?"));

  // A full roster shows creation in red without its buttons; the choice
  // itself stays open and says so.
  if (g.MemberStats(19, MemberStats::Condition) > Cond::Free) {
    // DeleteFromRoster closes gaps and CreateCharacter takes the lowest free slot, so slot 19 in
    // use stands for a full roster, and slot 0 free, below, for an empty one.
    con::Color(2);
  } else {
    con::Color(6);
    DrawButton(kCreate);
    const Rect& p = kProvisional.box;
    con::Box(p.x1, p.y1, p.x2, p.y2, 1);
    con::DrawText(kProvisional.col, kProvisional.row, con::Sjis(kProvisional.label), 12);
  }
  PrintAt(kCreate.col, kCreate.row, con::Sjis(kCreate.label));

  if (g.MemberStats(0, MemberStats::Condition) == Cond::Free) {
    con::Color(2);
    t.TrainRosterEmpty = 2;
  } else {
    con::Color(6);
    t.TrainRosterEmpty = 0;
    DrawButton(kOperate);
  }
  PrintAt(kOperate.col, kOperate.row, con::Sjis(kOperate.label));

  con::Color(6);
  // Entries 2 to 4, the digits 3, 4 and 0, which are drawn the same whatever the roster holds.
  DrawChoices(ChoiceTable(kMenu).subspan(2, 3));
}

}  // namespace

Place GuildMenu(Game& g, TrainLocals& t) {
  DrawGuildMenu(g, t);
  for (;;) {
    const Input in = WaitChoice(g, t);
    const int choice = in.click ? ChoiceOfClick(kMenu, in.x, in.y) : ChoiceOfKey(kMenu, in.key);
    // 0 is the way back to town, so a miss is negative.
    if (choice < 0) continue;
    if (choice == 2 && t.TrainRosterEmpty > 0) continue;
    // CreateCharacter reads this to tell 1, a typed name, from 5, the slot's number as the name;
    // that is why both can lead to the same place.
    t.TrainChoice = choice;
    switch (choice) {
      case 1:
      case 5: return Place::CreateCharacter;
      case 2: return Place::RosterScreen;
      case 3: return Place::ExperienceTable;
      case 4: return Place::ClassConditions;
      default: return Place::GuildExit;
    }
  }
}

}  // namespace game::guild
