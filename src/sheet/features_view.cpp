// The features view: the seven feature groups of the member, its own
// choice in each marked as a button, until a key or a click.
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "game/message_pause.h"
#include "game/mouse.h"
#include "sheet/actions.h"
#include "sheet/feature_texts.h"
#include "sheet/look.h"

namespace game {

namespace {

// The choices stand at column 2 of row 1 + 3g, one over each mark, as on the
// guild's features screen, but for two lines that the sheet spaces with
// ordinary blanks where the guild has full-width ones; either way choice k
// stands inside the x range 128k + 12 to 128k + 116 of its mark.
const char* Choices(int group) {
  if (group == 0) return "男性　右利き　　女性　右利き　　男性　左利き　  女性　左利き";
  if (group == 5) return "極めて積極的    　 積極的　　　　　普通　　　　　  消極的　　　 極めて消極的";
  return kFeatureTexts[group].options;
}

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
      Button(128 * k + 12, 13 + 54 * group, 128 * k + 116, 40 + 54 * group);
    }
    if (v != (group == 0 ? 0 : 2)) normal = false;
    PrintAt(2, 1 + 3 * group, con::Sjis(Choices(group)));
    con::DrawText(group == 0 ? 144 : 1, 42 + 54 * group,
                  con::Sjis(kFeatureTexts[group].modifiers), 13);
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
