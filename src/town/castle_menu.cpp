#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "game/choices.h"
#include "game/mouse.h"
#include "game/packed.h"
#include "game/screen_text.h"
#include "town/castle.h"
#include "town/choice_wait.h"
#include "town/facility.h"

namespace game {
namespace {

using con::Ext;

// Right to left as they are drawn; each label starts ten pixels left of its
// box. The strip is cut at thresholds between the buttons, so a click in a
// gap (or on a label's start) counts for the zone it falls in.
constexpr Choice kStrip[] = {
    {.box = {80, 398, 156, 430}, .label = "3 高速判定", .keys = "3", .value = static_cast<int>(CastleChoice::Fast),
     .hit = {80, 398, 158, 430}},
    {.box = {192, 398, 268, 430}, .label = "2 上限まで", .keys = "2", .value = static_cast<int>(CastleChoice::ToLimit),
     .hit = {159, 398, 270, 430}},
    {.box = {304, 398, 380, 430}, .label = "1 １レベル", .keys = "1Yy+",
     .value = static_cast<int>(CastleChoice::OneLevel), .hit = {271, 398, 397, 430}},
    {.box = {416, 398, 492, 430}, .label = "0 中止する", .keys = "0Nn-", .value = static_cast<int>(CastleChoice::Stop),
     .hit = {398, 398, 492, 430}},
};
const Choice& kStop = kStrip[3];

void DrawStrip(bool shortfallShown) {
  for (const Choice& b : kStrip) {
    const bool available = &b == &kStop || !shortfallShown;
    if (available) DrawButton(b);
    con::DrawText(b.box.x1 - 10, 405, con::Sjis(b.label), available ? 13 : 5);
  }
}

bool IsStopKey(const std::string& key) { return ChoiceOfKey({&kStop, 1}, key) >= 0; }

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
  // Between checks only the stop button itself answers, not its zone.
  if (kStop.box.Holds(x, y)) return false;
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

ChoiceTable CastleStrip(bool shortfallShown) {
  return shortfallShown ? ChoiceTable(&kStop, 1) : ChoiceTable(kStrip);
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
    const ChoiceTable strip = CastleStrip(shortfall);
    const int none = static_cast<int>(CastleChoice::None);
    const auto choice = static_cast<CastleChoice>(
        in.click ? ChoiceOfClick(strip, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY], none)
                 : ChoiceOfKey(strip, in.key, none));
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
