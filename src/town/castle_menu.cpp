#include <string>

#include "console/console.h"
#include "console/cp932.h"
#include "console/numeric.h"
#include "console/numform.h"
#include "game/mouse.h"
#include "game/packed.h"
#include "game/screen_text.h"
#include "town/castle.h"
#include "town/choice_wait.h"
#include "town/facility.h"

namespace game {
namespace {

using con::Ext;

struct StripButton {
  int choice;
  const char* label;
  int left;
};
// Right to left as they are drawn; each label starts ten pixels left of its box.
constexpr StripButton kStrip[] = {
    {3, "3 高速判定", 80}, {2, "2 上限まで", 192}, {1, "1 １レベル", 304}, {0, "0 中止する", 416}};

void DrawStrip(bool shortfallShown) {
  for (const StripButton& b : kStrip) {
    const bool available = b.choice == 0 || !shortfallShown;
    if (available) {
      Button(b.left, 398, b.left + 76, 430);
    }
    con::DrawText(b.left - 10, 405, con::Sjis(b.label), available ? 13 : 5);
  }
}

bool IsStopKey(const std::string& key) { return key == "0" || key == "N" || key == "n" || key == "-"; }

// Between repeated checks: a stop key or a click on the stop button ends
// them; anything else is dropped and the next check follows at once.
bool RepeatPoll(Game& g) {
  const std::string key = con::Inkey();
  if (g.GameState[GameState::MouseClicked] == 0) {
    if (key.empty()) return true;
    con::ClickEvent(false);
    if (IsStopKey(key)) return false;
    con::ClickEvent(true);
    return true;
  }
  const float x = g.GameState[GameState::MouseX];
  const float y = g.GameState[GameState::MouseY];
  if (415 < x && x < 493 && 397 < y && y < 431) return false;
  ArmClick(g);
  return true;
}

}  // namespace

void CastleShortfall(Game& g, CastleVisit& v) {
  con::Cls();
  if (v.toLimit == 1 || v.fast == 1) con::ClickEvent(false);
  const int s = ServedMember(g);
  con::Locate(29, 3);
  con::Print(g.MemberNames[s]);
  con::Locate(37, 5);
  con::Print(g.ClassNames[ClassOf(g.MemberStats(s, MemberStats::ClassCode))]);
  v.toLimit = 0;
  v.fast = 0;
  con::Locate(37, 7);
  con::Print("LEVEL  " + con::NumDouble(g.MemberValues(s, MemberValues::Level)));
  con::Locate(19, 19);
  con::Print(con::Sjis("次のレベルになるには 経験値が ") + con::NumExpr(Ext(v.needed) - v.experience) +
             con::Sjis(" 不足です"));
  v.shortfallShown = 1;
}

CastleChoice CastleStripClick(float x, float y, bool shortfallShown) {
  if (x < 80 || x > 492 || y < 398 || y > 430) return CastleChoice::None;
  // Thresholds between the buttons: a click in a gap counts for its zone.
  if (x < 398) {
    if (shortfallShown) return CastleChoice::None;
    if (x > 270) return CastleChoice::OneLevel;
    if (x > 158) return CastleChoice::ToLimit;
    return CastleChoice::Fast;
  }
  return CastleChoice::Stop;
}

CastleChoice CastleMenuKey(std::string_view key, bool shortfallShown) {
  if (key == "0" || key == "N" || key == "n" || key == "-") return CastleChoice::Stop;
  if (shortfallShown) return CastleChoice::None;
  if (key == "3") return CastleChoice::Fast;
  if (key == "2") return CastleChoice::ToLimit;
  if (key == "1" || key == "Y" || key == "y" || key == "+") return CastleChoice::OneLevel;
  return CastleChoice::None;
}

bool CastleFurtherCheck(Game& g, CastleVisit& v) {
  if (v.toLimit == 1 || v.fast == 1) return RepeatPoll(g);

  const int s = ServedMember(g);
  con::Color(7);
  con::Locate(17, 21);
  con::Print(g.MemberNames[s] + con::Sjis(" はさらにレベル判定を受けますか ?"));
  con::Color(6);
  con::Locate(63, 21);
  con::Print(con::Sjis("(高速判定では"));
  con::Locate(63, 22);
  con::Print(con::Sjis("ＨＰは１ＵＰ)"));
  const bool shortfall = v.shortfallShown == 1;
  DrawStrip(shortfall);

  for (;;) {
    const TownInput in = WaitKeyOrClick(g);
    const CastleChoice choice =
        in.click ? CastleStripClick(g.GameState[GameState::MouseX], g.GameState[GameState::MouseY], shortfall)
                 : CastleMenuKey(in.key, shortfall);
    switch (choice) {
      case CastleChoice::None:
        continue;
      case CastleChoice::Stop:
        return false;
      case CastleChoice::OneLevel:
        return true;
      case CastleChoice::ToLimit:
      case CastleChoice::Fast:
        // Choices 1 to 3 go; the stop button and the question stay.
        con::BoxFill(70, 398, 380, 430, 0);
        (choice == CastleChoice::ToLimit ? v.toLimit : v.fast) = 1;
        ArmClick(g);
        return true;
    }
  }
}

Where CastleEntrance(Game& g) {
  float member = 0;
  if (!FacilityEntrance(g, FacilityPlace::Castle, member)) return Where::Town;
  SetServedMember(g, member);
  CastleVisit v;
  for (;;) {
    switch (CastleLevelCheck(g, v)) {
      case CastleCheckEnd::LevelBound:
        // The entrance would take a lone member straight back to the same
        // check without end: such a party leaves for the town instead.
        return LeaveFacility(g, Where::Castle);
      case CastleCheckEnd::Shortfall:
        CastleShortfall(g, v);
        break;
      case CastleCheckEnd::Gained:
        break;
    }
    if (!CastleFurtherCheck(g, v)) return LeaveFacility(g, Where::Castle);
  }
}

}  // namespace game
