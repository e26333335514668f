// The features view: the seven feature groups of the member, its own
// choice in each marked as a button, until a key or a click.
#include <string>

#include "console/console.h"
#include "console/cp932.h"
#include "console/numeric.h"
#include "game/message_pause.h"
#include "game/mouse.h"
#include "game/procedures.h"
#include "sheet/actions.h"

namespace game {

namespace {

struct FeatureLines {
  const char* choices;    // at column 2 of row 1 + 3g, one choice over each mark
  const char* modifiers;  // under the choices, as pixels
};

// Full-width and ordinary blanks mixed so that choice k stands inside the
// x range 128k + 12 to 128k + 116 of its mark.
const FeatureLines kGroups[7] = {
    {"男性　右利き　　女性　右利き　　男性　左利き　  女性　左利き",
     "体力-1 魅力+1   敏捷-1 器用+1   体力-1敏捷-1器用+1魅力+1"},
    {"体格は超大柄　　 体格は大柄　　　体格は普通　　　体格は小柄　　 体格は超小柄",
     "体+2敏-1器-1魅-1   体 +1 敏 -1                    体 -1 敏 +1   体-2敏+1器+1魅-1"},
    {"体型は超肥満　　 体型は太め　　　体型は普通　　　体型は細め　　 体型は超痩身",
     "体+3健-1敏-1器-1魅-1 体 +1 器 -1                  体 -1 器 +1 　体-2健-1敏+1器+1"},
    {"極めてまじめ　　 　まじめ　　　　　普通　　　　　ふまじめ　　　 超ふまじめ　",
     "健-1信+2幸-1魅-1   信 +1 幸 -1                    信 -1 幸 +1   健-1信-2幸+2"},
    {"極めて緻密　　　 やや緻密　　　　　普通　　　　　やや適当　　　 超おおざっぱ",
     "知+1敏-2器+1幸-1   知 +1 敏 -1                  知 -1 敏 +1 健-1知-1敏+1器-1幸+1"},
    {"極めて積極的    　 積極的　　　　　普通　　　　　  消極的　　　 極めて消極的",
     "健-1知+1敏+1幸-2   敏 +1 幸 -1                    敏 -1 幸 +1   健+1知-1敏-2幸+1"},
    {"極めて外向的　　 　外向的　　　　　普通　　　　　　内向的　　　 極めて内向的",
     "知-2信-1敏+1魅+1   知 -1 魅 +1                    知 +1 魅 -1   知+1信+1敏-1魅-2"}};

}  // namespace

SheetNext ShowFeatures(Game& g, CharaLocals&) {
  const int s = con::CInt(g.GameState[GameState::CurrentMember]);
  con::Cls();
  con::Color(6);
  bool normal = true;
  for (int group = 0; group < 7; ++group) {
    const float v = g.MemberFeatures(s, group);
    const int choices = group == 0 ? 4 : 5;
    for (int k = 0; k < choices; ++k) {
      if (v != k) continue;
      con::Box(128 * k + 12, 13 + 54 * group, 128 * k + 116, 40 + 54 * group, 15);
      con::BoxFill(128 * k + 13, 14 + 54 * group, 128 * k + 115, 39 + 54 * group, 1);
    }
    if (v != (group == 0 ? 0 : 2)) normal = false;
    PrintAt(2, 1 + 3 * group, con::Sjis(kGroups[group].choices));
    con::DrawText(group == 0 ? 144 : 1, 42 + 54 * group,
                  con::Sjis(kGroups[group].modifiers), 13);
  }
  if (normal) {
    con::Color(7);
    PrintAt(4, 23, con::Sjis("変更は冒険者ギルドで"));
  }
  con::Color(4);
  float counter = 0;
  ArmClick(g);
  BlinkWait(g, 61, 23, kHitAnyKey, kClickLeftButton, counter);
  LOOK(g);
  return SheetNext::Menu;
}

}  // namespace game
