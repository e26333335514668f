// SPELL: the reference screen of all sixty spells, their levels and what
// each does.
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/using.h"
#include "game/choices.h"
#include "game/message_pause.h"
#include "game/mouse.h"
#include "game/screen_text.h"
#include "magic/spell_rules.h"
#include "magic/spells.h"

namespace game {

namespace {

// The suffix is kept apart from the text so that SpellEffectText can add it or, for priest type 3,
// decide on the mark itself.
struct Effect {
  const char* text;
  const char* suffix;
};

const char* const kInFight = "(戦闘中)";
const char* const kOutOfFight = "(非戦闘時)";

// Effect types 1.. of each school; an empty text has no description.
const Effect kPriest[] = {
    {"ＨＰの回復(街でも使用可能)", ""}, {"状態の回復(街でも使用可能)", ""}, {"味方のＡＣを下げる", ""},
    {"味方の能力値を増す(一回の戦闘)", ""}, {"", ""}, {"敵にダメージを与える", kInFight}, {"", ""},
    {"敵を麻痺させる", kInFight}, {"敵を死亡させる", kInFight}, {"敵の呪文能力を無くす", kInFight}, {"", ""},
    {"敵の呪文抵抗力を減す", kInFight}, {"敵の正体を知る", ""}, {"街にテレポートで戻る", ""},
    {"奇跡を起こす(使用するとレベル低下)", ""}, {"迷宮内を明るくする", ""}, {"罠の種類を判別する", kOutOfFight},
    {"", ""}};
// Type t is found at index t - 1, so the empty entries must stay to hold the later types in place.
// SpellEffectText has the lengths of both tables, 18 and 19, written out as numbers; a new entry
// has to change them too.
const Effect kMage[] = {
    {"火炎でダメージを与える", kInFight}, {"吹雪でダメージを与える", kInFight}, {"爆発・電撃でダメージ", kInFight},
    {"", ""}, {"敵を確実に消滅させる", kInFight}, {"敵を死亡させる", kInFight}, {"敵の状態を変える", kInFight},
    {"敵の特殊能力を無くす", kInFight}, {"敵のＡＣを増加させる", kInFight}, {"味方のＡＣを減少する", kInFight},
    {"味方の能力値を増す(一回の戦闘)", ""}, {"味方の武器の力を増す", kInFight}, {"敵の呪文から守る", kInFight},
    {"テレポートする", ""}, {"奇跡を起こす(使用するとレベル低下)", ""}, {"", ""}, {"位置を確認する", kOutOfFight},
    {"宝箱の罠を解除する", kOutOfFight}, {"壁を抜ける(非戦闘時・使用するとレベル低下)", ""}};

}  // namespace

namespace magic {

// What the line of spell s says after its level: the effect text and its
// mark. A type without a description shows nothing.
std::string SpellEffectText(const Game& g, int s) {
  // The memory spell is recognised by its number before the tables are looked at, so its line does
  // not depend on its effect type.
  if (s == 59) return con::Sjis("移動時にＭキーで５回ＭＡＰ表示") + con::Sjis(kOutOfFight);
  const int type = con::CInt(g.SpellTable(s, SpellTable::Effect));
  const bool priest = s <= 30;
  const int count = priest ? 18 : 19;
  // Guards the index below: type 0 or a type past the end of the school's table gives an empty
  // string.
  if (type < 1 || type > count) return {};
  const Effect& e = priest ? kPriest[type - 1] : kMage[type - 1];
  std::string out = con::Sjis(e.text);
  // The same priest type serves two kinds of spell, so its table entry has no suffix and the mark
  // for a fight is added only when Count is 1.
  if (priest && type == 3) {
    if (g.SpellTable(s, SpellTable::Count) == 1) out += con::Sjis(kInFight);
  } else {
    out += con::Sjis(e.suffix);
  }
  return out;
}

}  // namespace magic

namespace {

// The question which school's spells to show: 1 priest, 2 mage, 0 leave.
constexpr Choice kSchoolChoices[] = {
    {.box = {170, 380, 286, 430}, .keys = "1", .value = 1},
    {.box = {324, 380, 440, 430}, .keys = "2", .value = 2},
    {.box = {478, 380, 594, 430}, .keys = "0", .value = 0},
};

void DrawList(Game& g) {
  con::Cls();
  con::Color(7);
  PrintAt(16, 0, con::Sjis("神聖呪文                                魔法呪文"));
  for (int k = 0; k <= 29; ++k) {
    // One pass prints a priest spell and the mage spell 30 numbers on, each school in two columns
    // of fifteen. Spell 17 has k = 16 and lands at column 20, row 3; spell 46 has k = 15 and lands
    // at column 60, row 2.
    for (int s : {k + 1, k + 31}) {
      con::Locate(20 * (k / 15) + (s > 30 ? 40 : 0), k % 15 + 2);
      con::Color(7);
      con::Print(con::Using("##@", {s, " "}));
      con::Color(6);
      con::Print(g.SpellNames[s]);
    }
  }
  con::Color(7);
  PrintAt(25, 19, con::Sjis("どちらの呪文を見ますか ?"));
  for (const Choice& c : kSchoolChoices) DrawButton(c);
  con::DrawText(156, 396, con::Sjis("1    神聖呪文"), 13);
  con::DrawText(310, 396, con::Sjis("2    魔法呪文"), 13);
  con::DrawText(464, 396, "0", 13);
  con::DrawText(520, 396, con::Sjis("戻る"), 13);
}

// 1 priest, 2 mage, 0 leave.
int AskSchool(Game& g) {
  for (;;) {
    const std::string key = KeyOrClick(g);
    const int school = key.empty()
                           ? ChoiceOfClick(kSchoolChoices, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY])
                           : ChoiceOfKey(kSchoolChoices, key);
    // A 0 is a real answer, the way out, so only a negative result, from a key or click that
    // matched no choice, waits again.
    if (school >= 0) return school;
  }
}

void ShowSpellLine(Game& g, int s) {
  // Every block of fifteen starts again at row 3: spells 1, 16, 31 and 46 share that row, and 15
  // or 60 ends at row 17. WaitPage blanks exactly these rows, so the two must change together.
  const int row = (s - 1) % 15 + 3;
  con::Color(7);
  con::Locate(1, row);
  con::Print(con::Using("##", {s}));
  con::Color(6);
  PrintAt(5, row, g.SpellNames[s]);
  con::Locate(27, row);
  con::Print(con::Using("#", {SpellLevel(g, s)}));
  PrintAt(35, row, magic::SpellEffectText(g, s));
}

void WaitPage(Game& g, float& ticks) {
  con::Color(4);
  ArmClick(g);
  BlinkWait(g, 32, 21, kHitAnyKey, kClickLeftButton, ticks);
  // The prompt's counter also counts the rows blanked here, so every later
  // wait starts from one past the last row.
  for (ticks = 3; ticks <= 17; ++ticks) Blanks(0, static_cast<int>(ticks), 79);
}

}  // namespace

// Loops from the list of names to the chosen school's two pages of fifteen and back, until the
// school question is answered with 0. The headings in rows 0 and 2 are printed once and survive
// the page change, since WaitPage blanks only the rows below. The tick counter lives outside the
// loop, so its value carries over from page to page: the first wait starts at 0, and each later
// one at the 18 that the blanking loop leaves.
void SPELL(Game& g) {
  float ticks = 0;
  for (;;) {
    DrawList(g);
    const int school = AskSchool(g);
    if (school == 0) return;
    con::Cls();
    con::Color(7);
    PrintAt(5, 2, con::Sjis("名称                  レベル  効果"));
    con::Color(5);
    PrintAt(10, 0, con::Sjis(school == 1 ? "神聖呪文" : "魔法呪文"));
    const int base = school == 1 ? 0 : 30;
    for (int s = base + 1; s <= base + 15; ++s) ShowSpellLine(g, s);
    WaitPage(g, ticks);
    for (int s = base + 16; s <= base + 30; ++s) ShowSpellLine(g, s);
    WaitPage(g, ticks);
  }
}

}  // namespace game
