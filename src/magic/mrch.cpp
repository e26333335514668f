// MRCH: which miracle a miracle spell works: a fixed one, one at random, or
// the player's pick among three offers.
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numform.h"
#include "runtime/random.h"
#include "game/choices.h"
#include "magic/spell_rules.h"
#include "magic/spells.h"

namespace game {

using con::Ext;

namespace magic {

std::string MiracleLabel(const Game& g, int code) {
  static const char* const kLabels[] = {
      "モンスターをすべて消滅させる", "生存者のＡＣを５０低下させる", "生存者の状態を正常に戻す",
      "生存者のＨＰをもとに戻す",     "生存者の呪文使用可能量を戻す", "モンスターの呪文を打ち消す",
      "死者を一人生き返らせる",       "テレポートで上の階へ脱出する", "全員を街に戻す",
      "一人のＨＰ上限を上昇させる"};
  if (code == 35) return con::Sjis("スキル２つのクラスになる");
  if (code == 34) return con::Sjis("スキル１つのクラスになる");
  // Only eight classes have names: any other code above 18 takes the first label.
  if (code >= 19 && code <= 26) return g.ClassNames[code - 19] + con::Sjis("になる");
  if (code >= 11 && code <= 18) return g.StatNames[code - 11] + con::Sjis("度を増加させる");
  if (code >= 1 && code <= 10) return con::Sjis(kLabels[code - 1]);
  return con::Sjis(kLabels[0]);
}

}  // namespace magic

void MRCH(Game& g) {
  const int s = con::CInt(g.GameState[GameState::MiracleSpell]);
  const float target = g.SpellTable(s, SpellTable::Target);
  const float power = g.SpellTable(s, SpellTable::Power);
  if (target < 3) {
    if (target == 1) {
      g.GameState[GameState::CellOrMiracle] = power;
    } else {
      g.GameState[GameState::CellOrMiracle] = con::Sng(con::Int(Ext(con::Rnd()) * 7) + 1);
    }
    return;
  }

  for (int e = 2; e <= 6; ++e) g.GameState[e] = 0;
  for (int row = 13; row <= 22; ++row) Blanks(0, row, 80);
  Blanks(0, 23, 78);
  con::BoxFill(0, 240, 639, 431, 0);

  // Three different codes cannot be drawn from fewer than three: such a row
  // lists its codes instead. A list never reaches past the six scratch cells.
  if (power == g.SpellTable(s, SpellTable::Count) || power < 3) {
    const int last = con::CInt(power) < 6 ? con::CInt(power) : 6;
    for (int k = 1; k <= last; ++k) g.GameState[k + 1] = static_cast<float>(k);
  } else {
    for (int i = 1; i <= 3; ++i) {
      for (;;) {
        const float c = con::Sng(con::Int(Ext(con::Rnd()) * power) + 1);
        bool same = false;
        for (int j = 1; j < i; ++j) same = same || g.GameState[j + 1] == c;
        g.GameState[i + 1] = c;
        if (!same) break;
      }
    }
  }

  static constexpr Choice kEffects[] = {
      {.box = {184, 286, 440, 316}, .keys = "1", .value = 1},
      {.box = {184, 322, 440, 352}, .keys = "2", .value = 2},
      {.box = {184, 358, 440, 388}, .keys = "3", .value = 3},
  };
  for (int i = 1; i <= 3; ++i) {
    const int code = con::CInt(g.GameState[i + 1]);
    DrawButton(kEffects[i - 1]);
    con::DrawText(162, 36 * i + 255, con::StrSingle(static_cast<float>(i)), 13);
    con::DrawText(200, 36 * i + 255, magic::MiracleLabel(g, code), 13);
  }
  con::Color(7);
  PrintAt(25, 14, con::Sjis("呪文の効果はどれにしますか ?"));

  int pick = 0;
  while (pick == 0) {
    const std::string key = KeyOrClick(g);
    pick = key.empty() ? ChoiceOfClick(kEffects, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY], 0)
                       : ChoiceOfKey(kEffects, key, 0);
  }
  con::BoxFill(160, 250, 440, 390, 0);
  g.GameState[GameState::CellOrMiracle] = g.GameState[pick + 1];
}

}  // namespace game
