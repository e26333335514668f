// AdventureRecordScreen: what the whole roster has achieved. The totals are
// counted on entry from the camp and kept for the ranking file.
#include "settings/adventure_record.h"

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "game/choices.h"
#include "game/items.h"
#include "game/save_file.h"
#include "monsters/bestiary.h"
#include "settings/play_record.h"
#include "settings/ranking_file.h"
#include "settings/settings_common.h"

namespace game {
namespace {

using con::Ext;

// The strip is cut wider than its boxes are drawn, each button reaching
// into the gap beside it: the second and third buttons answer from two
// pixels left of their boxes, and each of the last three a few pixels
// beyond its right edge.
constexpr Choice kRecordChoices[] = {
    {.box = {28, 370, 206, 428}, .keys = "Rr1", .value = 'R'},
    {.box = {228, 370, 376, 428}, .keys = "Mm2", .value = 'M', .hit = {226, 370, 381, 428}},
    {.box = {398, 370, 516, 428}, .keys = "Tt3", .value = 'T', .hit = {396, 370, 520, 428}},
    {.box = {538, 370, 636, 428}, .keys = "Ee0", .value = 'E', .hit = {536, 370, 638, 428}},
};

// Clears and redraws the whole screen from totals already computed, so it can be called again
// after another screen without a recount.
void ShowAdventureRecord(const Game& g, const RecordTotals& r) {
  con::Cls();
  con::Color(6);
  const float labyrinth = GlobalCell(g, GlobalRow::LabyrinthNumber);
  // The stored number is one less than the one shown: a stored 2 prints as 3. At 0 the line is
  // left out.
  if (labyrinth != 0) {
    settings::PrintAt(20, 1, con::Sjis("現在探検中の迷宮"));
    settings::PrintAt(50, 1, con::NumExpr(static_cast<Ext>(labyrinth) + 1) + con::Sjis("番目"));
  }
  settings::PrintAt(20, 4, con::Sjis("到達した最も深いフロア"));
  settings::PrintAt(50, 4, con::NumSingle(g.PartyState[PartyState::DeepestFloor]));
  settings::PrintAt(20, 7, con::Sjis("倒したモンスターの総数"));
  settings::PrintAt(50, 7, con::NumDouble(r.Kills));
  settings::PrintAt(20, 10, con::Sjis("倒したモンスターの種類"));
  settings::PrintAt(50, 10, con::NumSingle(r.MonsterKinds));
  settings::PrintAt(20, 13, con::Sjis("手に入れたアイテムの種類"));
  settings::PrintAt(50, 13, con::NumSingle(r.ItemKinds));
  settings::PrintAt(20, 16, con::Sjis("手に入れたゴールドの総額"));
  settings::PrintAt(50, 16, con::NumDouble(r.Gold));

  DrawButton(kRecordChoices[0]);
  con::DrawText(14, 378, "1", 13);
  con::DrawText(6, 402, "(R)", 13);
  con::DrawText(38, 378, con::Sjis("冒険の記録をＳＡＶＥ"), 13);
  con::DrawText(38, 402, con::Sjis("（ランキング応募用）"), 13);
  DrawButton(kRecordChoices[1]);
  con::DrawText(214, 378, "2", 13);
  con::DrawText(206, 402, "(M)", 13);
  con::DrawText(238, 378, con::Sjis("倒したモンスター"), 13);
  con::DrawText(238, 402, con::Sjis("一覧を見る"), 13);
  DrawButton(kRecordChoices[2]);
  con::DrawText(384, 378, "3", 13);
  con::DrawText(376, 402, "(T)", 13);
  con::DrawText(408, 378, con::Sjis("プレイ時間の"), 13);
  con::DrawText(408, 402, con::Sjis("記録を見る"), 13);
  DrawButton(kRecordChoices[3]);
  con::DrawText(524, 378, "0", 13);
  con::DrawText(516, 402, "(E)", 13);
  con::DrawText(555, 380, con::Sjis("戻る"), 13, 2, 2);
}

}  // namespace

// Reads the game without changing it. Kills and gold are summed over the 20 members; the kinds are
// then counted from packed cells, bits for monsters and decimal digits for items.
RecordTotals ComputeRecordTotals(const Game& g) {
  RecordTotals r;
  for (int i = 0; i < 20; ++i) {
    // The sum runs in Ext and is rounded to a double at each store, so a total beyond a double's
    // range is error 6.
    r.Kills = con::Dbl(static_cast<Ext>(r.Kills) + g.MemberValues(i, MemberValues::Kills));
    r.Gold = con::Dbl(static_cast<Ext>(r.Gold) + g.MemberValues(i, MemberValues::Gold));
  }
  r.Gold = con::Dbl(static_cast<Ext>(r.Gold) + g.GameValues[GameValues::ShopSpending]);
  // The cap comes after the shop's amount is added, so it holds for the whole sum.
  if (r.Gold > kRecordGoldCap) r.Gold = kRecordGoldCap;

  // Each cell packs 15 flags in bits 0 to 14. A value of 5 adds 2 kinds: 5/1 is odd, 5/2 floors to
  // 2 and is even, 5/4 floors to 1 and is odd.
  for (int e = 0; e < 2000; ++e) {
    const Ext value = g.DefeatedMonsters[e];
    if (value == 0) continue;
    Ext bit = 1;
    for (int b = 0; b <= 14; ++b, bit *= 2) {
      if (con::Mod(con::Int(value / bit), 2) == 1) r.MonsterKinds += 1;
    }
  }

  // An item number beyond the table is runtime error 9, like every other bad index.
  Arr<bool, 10001> held{};
  for (int i = 0; i < 20; ++i) {
    for (int k = 1; k <= 8; ++k) {
      const float v = SlotItem(g, i, k);
      // Marking by item number makes several copies of one item count once. Slots at 0 or below
      // are skipped.
      if (v > 0) held[ItemInRange(con::CInt(v))] = true;
    }
  }
  // Five items share a ShopStock cell, one decimal digit each, lowest digit first. Item 8 has e =
  // 7 / 5 = 1 and 7 % 5 = 2, so its digit is the hundreds of cell 1 and p is 100.
  for (int n = 1; n <= 10000; ++n) {
    const int e = (n - 1) / 5;
    Ext p = 1;
    for (int k = 0; k < (n - 1) % 5; ++k) p *= 10;
    // Cells are stored as a difference from 25555. A cell of 25555 gives 0 for its five items;
    // 25455 gives 100, so the hundreds digit is 1 and that item counts.
    const Ext c = 25555 - static_cast<Ext>(con::CInt(g.ShopStock[e]));
    const Ext d = con::Mod(con::Int(c / p), 10);
    // One test for both sources, so an item that is in the stock and also held by a member is
    // still one kind.
    if ((d >= 1 && d <= 5) || held[n]) r.ItemKinds += 1;
  }
  return r;
}

void AdventureRecordScreen(Game& g) {
  RecordTotals totals = ComputeRecordTotals(g);
  ShowAdventureRecord(g, totals);
  for (;;) {
    g.KeyInput = settings::PollKeyOrClick(g);
    const std::string& key = g.KeyInput;
    // A click is looked up by its position, anything else by the key. A result that is none of the
    // four letters below just polls again.
    const char choice = g.GameState[GameState::MouseClicked] != 0
                            ? static_cast<char>(ChoiceOfClick(kRecordChoices, g.GameState[GameState::MouseX],
                                                              g.GameState[GameState::MouseY], 0))
                            : static_cast<char>(ChoiceOfKey(kRecordChoices, key, 0));
    switch (choice) {
      case 'R':
        // The record is redrawn only when WriteRankingFile returns false; after true the screen
        // stays as that call left it.
        if (!WriteRankingFile(g, totals)) ShowAdventureRecord(g, totals);
        break;
      case 'M':
        KIROKU(g);
        ShowAdventureRecord(g, totals);
        break;
      case 'T':
        JIKAN(g);
        ShowAdventureRecord(g, totals);
        break;
      case 'E':
        return;
      default:
        break;
    }
  }
}

}  // namespace game
