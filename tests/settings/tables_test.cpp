// The fixed tables of the help screens, whole: each entry in its place.
#include "settings/help_screens.h"
#include "settings/settings_fixture.h"

namespace game {
namespace {

using TrapEffectTable = testing::SettingsFixture;

// Each of the twelve traps' effect texts on its row, beside the name of its
// kind, and nothing after it.
TEST_F(TrapEffectTable, EveryTrapsTextBesideItsKind) {
  struct Row { int kind; const char* effect; };
  const Row rows[12] = {
      {0, "罠の解除を試みた者が毒に侵される"},   {1, "罠の解除を試みた者がダメージを受ける"},
      {2, "全員が少しのダメージを受ける"},       {3, "何人かが毒に侵される"},
      {4, "何人かがダメージを受ける"},           {6, "魔法呪文の使い手が麻痺･石化する"},
      {7, "神聖呪文の使い手が麻痺･石化する"},    {8, "盗賊技能の使い手が麻痺･石化する"},
      {10, "何人かがアイテムを失う"},            {11, "何人かが呪文の残りが減少する"},
      {13, "誰か１人の能力値が減少する"},        {14, "誰か１人が霊魂となる"},
  };
  for (int k = 0; k <= 14; ++k) g.TrapNames[k] = "TRAP" + std::to_string(k);
  Run("type x\n", [&] { HYOJI9(g); });
  for (int i = 0; i < 12; ++i) {
    const std::string effect = S(rows[i].effect);
    const std::string name = "TRAP" + std::to_string(rows[i].kind);
    EXPECT_EQ(Cells(5 + i, 9, name.size()), name) << "the trap of row " << 5 + i;
    EXPECT_EQ(con::ToUtf8(Cells(5 + i, 39, effect.size())), rows[i].effect) << "the effect of trap kind " << rows[i].kind;
    EXPECT_EQ(Cells(5 + i, 39 + static_cast<int>(effect.size()), 80 - 39 - effect.size()),
              std::string(80 - 39 - effect.size(), ' '))
        << "after the effect of trap kind " << rows[i].kind;
  }
}

}  // namespace
}  // namespace game
