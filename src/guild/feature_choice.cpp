/*
 * Shows a character's features and lets the player choose them anew. FeatureChoice asks first
 * whether to change; a yes keeps the old row aside through BeginFeatureChange and enters
 * FeatureChoiceLoop. There each accepted click is written at once by ApplyFeatureChoice and the
 * screen drawn again, until the full set is confirmed or a cancel puts the old row back.
 * GroupChosen marks the groups closed during one visit and is cleared on entry and on leaving.
 */
#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/using.h"
#include "game/choices.h"
#include "game/features.h"
#include "game/message_pause.h"
#include "game/mouse.h"
#include "guild/feature_change.h"
#include "guild/train.h"
#include "sheet/feature_texts.h"

namespace game::guild {
namespace {

// The seven groups with their options and modifier texts, and the eight
// modifiers. Showing (FeatureMode 0): each group's current option framed;
// choosing (1): every option of a group still open framed.
void FeatureScreen(Game& g, const TrainLocals& t) {
  const int s = t.TrainSelectedSlot;
  con::Cls();
  con::Color(6);
  const std::vector<Choice> cells = FeatureCells();
  for (int gr = 0; gr <= 6; ++gr) {
    // Group 0 has only four options, but FeatureCells still lays out five cells for it, so the
    // index below stays 5 * group + option: option 2 of group 3 is cell 17.
    const int options = gr == 0 ? 4 : 5;
    for (int k = 0; k < options; ++k) {
      const bool open = t.FeatureMode == 1 && t.GroupChosen[static_cast<size_t>(gr)] == 0;
      if (open || g.MemberFeatures(s, gr) == k) DrawButton(cells[static_cast<size_t>(5 * gr + k)]);
    }
    PrintAt(2, 3 * gr + 1, con::Sjis(kFeatureTexts[gr].options));
    const int x = gr == 0 ? 144 : 1;
    con::DrawText(x, 54 * gr + 42, con::Sjis(kFeatureTexts[gr].modifiers), 13);
  }
  con::Locate(1, 22);
  con::Color(5);
  const auto m = [&](int k) { return g.MemberFeatures(s, MemberFeatures::StatModifierColumn(k)); };
  con::Print(con::Using("@###@###@###@###@###@###@###@###",
                        {con::Sjis("体力"), m(0), con::Sjis("   健康"), m(1), con::Sjis("   知識"), m(2),
                         con::Sjis("   信仰"), m(3), con::Sjis("   敏捷"), m(4), con::Sjis("   器用"), m(5),
                         con::Sjis("   幸運"), m(6), con::Sjis("   魅力"), m(7)}));
}

void TwoButtons(const char* left, const char* right) {
  const ChoiceTable buttons = FeatureButtons();
  for (size_t i = 0; i < 2; ++i) {
    DrawButton(buttons[i]);
    con::DrawText(buttons[i].col, buttons[i].row, con::Sjis(i == 0 ? left : right), 13);
  }
}

bool AllChosen(const TrainLocals& t) {
  for (int c : t.GroupChosen)
    if (c == 0) return false;
  return true;
}

// Leaving the features screen, whichever way: back to the sheet and the menu.
Place LeaveFeatureChoice(TrainLocals& t) {
  t.GroupChosen = {};
  return Place::ShowChosenCharacter;
}

Place FeatureChoiceLoop(Game& g, TrainLocals& t) {
  const int s = t.TrainSelectedSlot;
  for (;;) {
    t.FeatureMode = 1;
    FeatureScreen(g, t);
    con::Locate(10, 23);
    con::Color(7);
    if (!AllChosen(t)) {
      con::Print(con::Sjis("どれを選択しますか ?  "));
    } else {
      con::Print(con::Sjis("これでよろしいですか ?"));
      TwoButtons("1    決 定", "0    中 止");
    }
    // Runs until a choice is recorded; the outer loop then redraws the screen with that group
    // closed.
    for (bool recorded = false; !recorded;) {
      const Input in = WaitChoice(g, t);
      bool confirm = false;
      if (in.click) {
        const int cell = ChoiceOfClick(FeatureCells(), in.x, in.y);
        // Cell 0 is a real answer (group 0, option 0), so a miss has to be negative here; the
        // buttons, valued 1 and 2, can use 0 for it.
        if (cell >= 0) {
          // A value of 32 is group 3, option 2.
          const int gr = cell / 10, k = cell % 10;
          if (gr == 0 && k == 4) continue;
          if (t.GroupChosen[static_cast<size_t>(gr)] == 1) continue;
          // A group also has to hold its starting option still: 0 in group 0, 2 in the others.
          if (gr == 0 && g.MemberFeatures(s, 0) > 0) continue;
          if (gr > 0 && g.MemberFeatures(s, gr) != 2) continue;
          t.FeatureGroup = gr;
          t.FeatureOption = k;
          ApplyFeatureChoice(g, t);
          recorded = true;
          continue;
        }
      }
      const int button =
          in.click ? ChoiceOfClick(FeatureButtons(), in.x, in.y, 0) : ChoiceOfKey(FeatureButtons(), in.key, 0);
      // Giving up is possible before every group is chosen, while the buttons are not drawn yet,
      // and it does not add to the count.
      if (button == 2) {
        CancelFeatureChange(g, t);
        return LeaveFeatureChoice(t);
      }
      confirm = button == 1;
      // A confirmation counts only with every group closed, so a half-made set never uses up a
      // change.
      if (confirm && AllChosen(t)) {
        CountFeatureChange(g, s);
        return LeaveFeatureChoice(t);
      }
    }
  }
}

}  // namespace

Place FeatureChoice(Game& g, TrainLocals& t) {
  const int s = t.TrainSelectedSlot;
  t.GroupChosen = {};
  t.FeatureMode = 0;
  FeatureScreen(g, t);
  // The units digit is the number of changes used: 12 means two used and one left.
  const int d = static_cast<int>(con::Mod(g.MemberStats(s, MemberStats::FeatureChanges), 10));

  if (d >= 3) {
    // Nothing left to change: the features stand until a key or a click.
    con::Color(4);
    float counter = 0;
    ArmClick(g);
    t.TrainKey = BlinkWait(g, 61, 23, kHitAnyKey, kClickLeftButton, counter);
    return LeaveFeatureChoice(t);
  }

  con::Color(7);
  PrintAt(10, 23, con::Sjis("どうしますか ?"));
  con::Color(4);
  PrintAt(63, 0, con::Using("@##@", {con::Sjis("あと"), 3 - d, con::Sjis("回 変更可能")}));
  TwoButtons("1    変 更", "0    保 留");
  for (;;) {
    const Input in = WaitChoice(g, t);
    const int answer =
        in.click ? ChoiceOfClick(FeatureButtons(), in.x, in.y, 0) : ChoiceOfKey(FeatureButtons(), in.key, 0);
    if (answer == 2) {
      // Putting the change off uses one all the same.
      CountFeatureChange(g, s);
      return LeaveFeatureChoice(t);
    }
    if (answer == 1) break;
  }
  // Has to come before the loop: it keeps the row that a cancel writes back, and it sets the
  // defaults that the loop's checks look at.
  BeginFeatureChange(g, t);
  return FeatureChoiceLoop(g, t);
}

}  // namespace game::guild
