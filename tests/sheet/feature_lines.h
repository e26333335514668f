#pragma once
// The features' stat-change lines as the player reads them under each
// group's options, at their pixels: the sheet's view and the guild's choice
// draw them alike.
#include <vector>

#include "common/picture_text.h"

namespace testing_support {

// Group 0's line starts at x 144, the others at 1, one group per 54 pixels
// from y 42; the lines cross the option boxes.
inline std::vector<DrawnText> FeatureLines() {
  const char* lines[7] = {
      "体力-1 魅力+1   敏捷-1 器用+1   体力-1敏捷-1器用+1魅力+1",
      "体+2敏-1器-1魅-1   体 +1 敏 -1                    体 -1 敏 +1   体-2敏+1器+1魅-1",
      "体+3健-1敏-1器-1魅-1 体 +1 器 -1                  体 -1 器 +1 　体-2健-1敏+1器+1",
      "健-1信+2幸-1魅-1   信 +1 幸 -1                    信 -1 幸 +1   健-1信-2幸+2",
      "知+1敏-2器+1幸-1   知 +1 敏 -1                  知 -1 敏 +1 健-1知-1敏+1器-1幸+1",
      "健-1知+1敏+1幸-2   敏 +1 幸 -1                    敏 -1 幸 +1   健+1知-1敏-2幸+1",
      "知-2信-1敏+1魅+1   知 -1 魅 +1                    知 +1 魅 -1   知+1信+1敏-1魅-2",
  };
  std::vector<DrawnText> texts;
  for (int group = 0; group < 7; ++group)
    texts.push_back({group == 0 ? 144 : 1, 42 + 54 * group, lines[group], 13, kAnyGround});
  return texts;
}

}  // namespace testing_support
