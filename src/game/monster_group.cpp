#include "game/monster_group.h"

#include "console/cp932.h"

namespace game {

int MonsterTypeOf(con::Ext typeCode) { return static_cast<int>(con::Int(typeCode / 1000)); }

std::string MonsterTypeName(int type) {
  static const char* const names[kMonsterTypes] = {"戦士", "魔術師", "聖職者", "盗賊", "巨人",
                                                   "神仏", "ドラゴン", "動物", "獣人", "アンデッド",
                                                   "悪魔", "魔物", "昆虫", "幻獣", "精霊"};
  if (type < 0 || type >= kMonsterTypes) throw con::RuntimeError(con::err::SubscriptOutOfRange);
  return con::Sjis(names[type]);
}

int SpeedDie(int type) {
  switch (type) {
    case 4: case 9: return 5;
    case 5: case 8: case 11: return 7;
    case 3: case 14: return 8;
    default: return 6;
  }
}

std::string ShownGroupName(const Game& g, int group) {
  return g.GroupNames(group, con::CInt(g.GroupUnidentified[group]));
}

}  // namespace game
