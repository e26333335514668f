#include "guild/guild_menu.h"

#include "console/console.h"
#include "console/cp932.h"
#include "guild/train.h"

namespace game::guild {

int GuildMenuClick(float x, float y) {
  // The provisional-naming box answers whether or not it is drawn.
  if (517 < x && x < 611 && 145 < y && y < 197) return 5;
  if (x < 180 || x > 492) return -1;
  if (145 < y && y < 197) return 1;
  if (199 < y && y < 251) return 2;
  if (253 < y && y < 305) return 3;
  if (307 < y && y < 359) return 4;
  if (361 < y && y < 413) return 0;
  return -1;
}

int GuildMenuKey(const std::string& key) {
  if (key.size() == 1 && key[0] >= '0' && key[0] <= '5') return key[0] - '0';
  return -1;
}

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
  if (g.MemberStats(19, MemberStats::Condition) > 0) {
    con::Color(2);
  } else {
    con::Color(6);
    Button(180, 146, 492, 196);
    con::Box(518, 146, 610, 196, 1);
    con::DrawText(508, 162, con::Sjis("5  暫定命名"), 12);
  }
  PrintAt(21, 9, con::Sjis("1   キャラクターを新規に作成する"));

  if (g.MemberStats(0, MemberStats::Condition) == 0) {
    con::Color(2);
    t.TrainRosterEmpty = 2;
  } else {
    con::Color(6);
    t.TrainRosterEmpty = 0;
    Button(180, 200, 492, 250);
  }
  PrintAt(21, 12, con::Sjis("2   既成のキャラクターを操作する"));

  struct Item { int top; int row; const char* label; };
  static constexpr Item kItems[] = {
      {254, 15, "3   レベルアップに必要な経験値を見る"},
      {308, 18, "4   クラス選択の条件を見る"},
      {362, 21, "0   街に戻る"},
  };
  for (const Item& item : kItems) {
    Button(180, item.top, 492, item.top + 50);
    con::Color(6);
    PrintAt(21, item.row, con::Sjis(item.label));
  }
}

}  // namespace

Place GuildMenu(Game& g, TrainLocals& t) {
  DrawGuildMenu(g, t);
  for (;;) {
    const Input in = WaitChoice(g, t);
    const int choice = in.click ? GuildMenuClick(in.x, in.y) : GuildMenuKey(in.key);
    if (choice < 0) continue;
    if (choice == 2 && t.TrainRosterEmpty > 0) continue;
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
