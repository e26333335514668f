#include "console/console.h"
#include "console/cp932.h"
#include "console/using.h"
#include "console/val.h"
#include "game/packed.h"
#include "guild/train.h"

namespace game::guild {

int RosterConditionEntry(const Game& g, int s) {
  const float w = g.MemberStats(s, MemberStats::Condition);
  if (g.MemberStats(s, MemberStats::LeftFloor) > 0) return 9;
  if (w == Cond::Lost) return 8;
  if (w == Cond::Soul) return 7;
  if (w == Cond::Dead) return 6;
  if (w > 9999) return 5;
  if (IsParalysed(w)) return 3;
  if (IsPoisoned(w)) return 4;
  return 1;
}

int RosterKeySlot(const std::string& key) {
  if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'K') return key[0] - 56;
  if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'k') return key[0] - 'a' + 9;
  const int v = con::ValChar(key);
  return v >= 1 && v <= 9 ? v - 1 : -1;
}

int RosterClickSlot(float x, float y, int count) {
  if (x < 12 || x > 130) return -1;
  for (int i = 0; i < count; ++i)
    if (18 * i + 17 < y && y < 18 * i + 36) return i;
  return -1;
}

void RosterList(Game& g, TrainLocals& t) {
  t.TrainListCount = 0;
  for (int s = 0; s < 20; ++s) {
    if (g.MemberStats(s, MemberStats::Condition) == 0) continue;
    ++t.TrainListCount;
    con::Color(t.TrainListMark == 1 && s == t.TrainSelectedSlot ? 2 : 6);
    Button(12, 18 * s + 18, 130, 18 * s + 35);
    const int row = s + 1;
    const float code = g.MemberStats(s, MemberStats::ClassCode);
    PrintAt(0, row, s < 9 ? con::Using("#", {s + 1}) : std::string(1, static_cast<char>(s + 56)));
    PrintAt(3, row, g.MemberNames[s]);
    PrintAt(20, row, NameOf(g.AlignmentNames, AlignmentOf(code)));
    PrintAt(24, row, NameOf(g.ClassNames, ClassOf(code)));
    PrintAt(32, row, NameOf(g.RaceNames, RaceOf(code)));
    PrintAt(45, row, con::Using("#########", {g.MemberValues(s, MemberValues::Level)}));
    PrintAt(70, row, g.ConditionNames[RosterConditionEntry(g, s)]);
  }
}

Place RosterScreen(Game& g, TrainLocals& t) {
  con::Cls();
  con::Color(7);
  PrintAt(3, 0, con::Sjis("キャラクター名　　クラス　    　      　    レベル"));
  t.TrainListMark = 0;
  RosterList(g, t);
  for (;;) {
    Blanks(19, 22, 55);
    Blanks(19, 23, 55);
    Button(414, 385, 498, 425);
    con::Color(6);
    PrintAt(50, 22, con::Sjis("0    戻る"));
    con::Color(7);
    PrintAt(19, 22, con::Sjis("どのキャラクターですか ?"));
    int slot = -1;
    while (slot < 0) {
      const Input in = WaitChoice(g, t);
      if (in.click) {
        if (413 < in.x && in.x < 499 && 384 < in.y && in.y < 426) return Place::GuildMenu;
        slot = RosterClickSlot(in.x, in.y, t.TrainListCount);
      } else {
        if (in.key == "0") return Place::GuildMenu;
        slot = RosterKeySlot(in.key);
      }
    }
    t.TrainSelectedSlot = slot;
    if (g.MemberStats(slot, MemberStats::Condition) != 0) return Place::ChosenFromRoster;
  }
}

}  // namespace game::guild
