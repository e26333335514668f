// WriteRankingFile: the record block with its check number, then the play
// record. The file is made anew at every request.
#include "settings/ranking_file.h"

#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/errors.h"
#include "console/files.h"
#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "console/safe_file.h"
#include "game/error_handler.h"
#include "game/items.h"
#include "game/packed.h"
#include "game/party.h"
#include "game/save_file.h"
#include "settings/play_record.h"

namespace game {
namespace {

using con::Ext;
using con::Int;
using con::Mod;

Ext LowPart(Ext v, Ext unit) { return v - Int(v / unit) * unit; }

bool Counted(const Game& g, int s) {
  const float condition = g.MemberStats(s, MemberStats::Condition);
  return condition > Cond::Free && condition < Cond::Lost;
}

double Highest(const Game& g, int column) {
  double best = 0;
  for (int s = 0; s < 20; ++s) {
    if (Counted(g, s) && g.MemberValues(s, column) > best) best = g.MemberValues(s, column);
  }
  return best;
}

// The lowest armour class that equipped items give a counted character.
double LowestArmourClass(Game& g) {
  double lowest = 10;
  for (int s = 0; s < 20; ++s) {
    float a = 10;
    for (int k = 1; k <= 8; ++k) {
      const float item = SlotItem(g, s, k);
      if (item == 0 || !SlotEquipped(g.MemberStats(s, MemberStats::SlotFlagsColumn(k)))) continue;
      a = static_cast<float>(static_cast<Ext>(a) - ArmourWorn(ItemPropsOf(item)[ItemProps::ClassCode]));
    }
    if (Counted(g, s) && a < lowest) lowest = a;
  }
  return lowest;
}

// The first block, line by line, as the file holds it.
std::vector<std::string> RecordBlock(Game& g, RecordTotals& r) {
  std::vector<std::string> lines;
  auto text = [&](const char* utf8) { lines.push_back(con::Sjis(utf8)); };
  RankingValues v;
  text("記録日");
  lines.push_back(con::Date());
  text("到達した最も深いフロア");
  lines.push_back(con::NumSingle(g.PartyState[PartyState::DeepestFloor]));
  v.deepest = g.PartyState[PartyState::DeepestFloor];
  v.level = Highest(g, MemberValues::Level);
  text("最大キャラクターレベル");
  lines.push_back(con::NumDouble(v.level));
  v.experience = Highest(g, MemberValues::Experience);
  text("最大獲得経験値");
  lines.push_back(con::NumDouble(v.experience));
  v.maxHp = Highest(g, MemberValues::MaxHP);
  text("最大ＨＰ");
  lines.push_back(con::NumDouble(v.maxHp));
  v.lowestAc = LowestArmourClass(g);
  text("最小ＡＣ");
  lines.push_back(con::NumDouble(v.lowestAc));
  v.kills = r.Kills;
  v.monsterKinds = r.MonsterKinds;
  v.itemKinds = r.ItemKinds;
  v.gold = r.Gold;
  text("倒したモンスターの総数");
  lines.push_back(con::NumDouble(r.Kills));
  text("倒したモンスターの種類");
  lines.push_back(con::NumSingle(r.MonsterKinds));
  text("手に入れたアイテムの種類");
  lines.push_back(con::NumSingle(r.ItemKinds));
  text("手に入れたゴールドの総額");
  lines.push_back(con::NumDouble(r.Gold));
  text("冒険回数");
  lines.push_back(con::NumDouble(g.GameValues[GameValues::AdventureCount]));
  text("パーティの構成");
  const int n = PartySize(g);
  for (int p = 1; p <= n; ++p) {
    const int slot = RosterSlotAt(g, p);
    const int cls = ClassOf(g.MemberStats(slot, MemberStats::ClassCode));
    lines.push_back(g.ClassNames[cls]);
  }
  text("バージョンナンバー");
  lines.push_back(con::NumSingle(GlobalCell(g, GlobalRow::FileVersion)));
  text("チェックナンバー");
  r.RankingCheckNumber = RankingCheckOf(v);
  lines.push_back(con::NumDouble(r.RankingCheckNumber));
  return lines;
}

}  // namespace

double RankingCheckOf(const RankingValues& v) {
  const Ext L = v.level, E = v.experience, H = v.maxHp, A = v.lowestAc, K = v.kills, G = v.gold;
  const Ext digits[13] = {
      Mod(Mod(v.deepest, 177), 10),
      Mod(Mod(LowPart(L, 100000), 219), 10),
      Mod(Mod(Int(E / 10000000), 71), 10),
      Mod(Mod(LowPart(E, 10000000), 171), 10),
      Mod(Mod(Int(H / 100000), 23), 10),
      Mod(Mod(LowPart(H, 100000), 273), 10),
      A > 0 ? 0 : Mod(Mod(-A, 29), 10),
      Mod(Mod(Int(K / 1000000), 57), 10),
      Mod(Mod(LowPart(K, 1000000), 177), 10),
      Mod(Mod(v.monsterKinds, 19), 10),
      Mod(Mod(v.itemKinds, 17), 10),
      Mod(Mod(Int(G / 1000000), 83), 10),
      Mod(Mod(LowPart(G, 1000000), 473), 10),
  };
  double check = static_cast<double>(digits[0]);
  for (int i = 1; i < 13; ++i) check = con::Dbl(static_cast<Ext>(check) * 10 + digits[i]);
  return check;
}

bool WriteRankingFile(Game& g, RecordTotals& r) {
  // The whole file, the play record included, replaces the old one in one
  // step, so that a disk error and its retry never leave a part twice.
  // Disk trouble is shown and the whole file written again when the player
  // is ready; a disk still in trouble lets the player go on without the file,
  // and any other failure gives the request up, the player told.
  return RunAskedWrite(g, MainStep::Screen, kRankingFile, kGoOnWithoutWriting, [&] {
           std::vector<std::string> lines = RecordBlock(g, r);
           for (std::string& line : PlayRecordLines()) lines.push_back(std::move(line));
           con::ReplaceFileSafely(con::HostPath(kRankingFile), FileBytes(lines));
         }) == Recovery::Done;
}

}  // namespace game
