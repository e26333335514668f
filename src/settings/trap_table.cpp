// HYOJI9: the twelve traps of the treasure chest, each beside what it does.
#include "console/console.h"
#include "runtime/cp932.h"
#include "game/chest_traps.h"
#include "settings/help_screens.h"
#include "settings/settings_common.h"

namespace game {

void HYOJI9(Game& g) {
  con::Cls();
  // The names keep the colour the camp left set.
  int row = 5;
  for (int kind : kTrapKinds) settings::PrintAt(9, row++, g.TrapNames[kind]);
  con::Color(6);
  // By kTrapKinds.
  constexpr const char* kEffects[12] = {
      "罠の解除を試みた者が毒に侵される",
      "罠の解除を試みた者がダメージを受ける",
      "全員が少しのダメージを受ける",
      "何人かが毒に侵される",
      "何人かがダメージを受ける",
      "魔法呪文の使い手が麻痺･石化する",
      "神聖呪文の使い手が麻痺･石化する",
      "盗賊技能の使い手が麻痺･石化する",
      "何人かがアイテムを失う",
      "何人かが呪文の残りが減少する",
      "誰か１人の能力値が減少する",
      "誰か１人が霊魂となる",
  };
  for (int i = 0; i < 12; ++i) settings::PrintAt(39, 5 + i, con::Sjis(kEffects[i]));
  settings::HelpScreenWait(g, 20);
}

}  // namespace game
