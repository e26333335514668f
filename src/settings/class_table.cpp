// SETUMEI: what each class needs: its abilities, the least of each stat and
// the alignments that may take it, from the class table.
#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/using.h"
#include "game/packed.h"
#include "settings/help_screens.h"
#include "settings/settings_common.h"

namespace game {

// Prints one row per class, indexes 0 to 7 on text rows 8 to 15, under headings placed first. The
// loops compute columns that must stay in step with those fixed headings. Abilities, least stats
// and closed alignments are looked up per class, and the closing HelpScreenWait holds the table on
// the screen.
void SETUMEI(Game& g) {
  con::Cls();
  con::Color(7);
  settings::PrintAt(1, 1, con::Sjis("選択可能なクラス"));
  con::Color(6);
  settings::PrintAt(5, 3, con::Sjis("    　　    戦  神　魔　盗　　  　    必要能力値"));
  settings::PrintAt(5, 4, con::Sjis("            闘　聖　法　賊"));
  settings::PrintAt(5, 5, con::Sjis("名称        技　呪　呪　技    　体 健 知 信 敏 器 幸 魅"));
  settings::PrintAt(5, 6, con::Sjis("  　        能  文　文  能  　  力 康 識 仰 捷 用 運 力"));
  settings::PrintAt(64, 4, con::Sjis("選択可能な性格"));
  settings::PrintAt(65, 6, con::Sjis("善　中立　悪"));
  const std::string mark = con::Sjis("Ｏ");
  for (int c = 0; c <= 7; ++c) {
    const int row = c + 8;
    const con::Ext abilities = g.ClassTable(c, ClassTable::Abilities);
    for (int k = 0; k <= 3; ++k) {
      // The ability constants run downward from Fighter, so k = 0 to 3 fills columns 17, 21, 25
      // and 29.
      if (HasAbility(abilities, Ability::Fighter - k)) settings::PrintAt(17 + 4 * k, row, mark);
    }
    settings::PrintAt(0, row, con::Using("##", {c + 1}));
    settings::PrintAt(4, row, g.ClassNames[c]);
    for (int k = 0; k < Stat::Count; ++k) {
      const float least = StatMinimumOf(g, c, k);
      // A least value of 0 or below means no requirement and prints the star.
      settings::PrintAt(37 + 3 * k, row, least > 0 ? con::Using("##", {least}) : con::Sjis("＊"));
    }
    for (int a = 1; a <= 3; ++a) {
      if (!ClosedToAlignment(g, c, a)) settings::PrintAt(60 + 5 * a, row, mark);
    }
  }
  settings::HelpScreenWait(g, 20);
}

}  // namespace game
