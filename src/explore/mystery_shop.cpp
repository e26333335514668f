// The mystery shop: who enters, which service, and what the services share.
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "runtime/using.h"
#include "runtime/val.h"
#include "explore/energy_drain.h"
#include "explore/shop.h"
#include "explore/view_refresh.h"
#include "explore/walk.h"
#include "game/choices.h"
#include "game/labyrinth_state.h"
#include "game/packed.h"
#include "game/panels.h"
#include "game/party_combat.h"
#include "game/party_gold.h"
#include "game/save_pack.h"

namespace game {
namespace {

// Draws one row for each member in marching order, from row 18 down. The roster slot s finds name,
// class, HP and gold, while the combat values are found by position, i - 1.
void DrawPartyList(Game& g) {
  for (int i = 1; i <= PartySize(g); ++i) {
    const int s = RosterSlotAt(g, i);
    const int row = 17 + i;
    con::Color(7);
    con::Locate(0, row);
    con::Print(con::Using("#", {i}));
    con::Color(6);
    con::Locate(3, row);
    con::Print(g.MemberNames[s]);
    const float code = g.MemberStats(s, MemberStats::ClassCode);
    con::Locate(19, row);
    con::Print(g.AlignmentNames[AlignmentOf(code)]);
    con::Locate(24, row);
    con::Print(g.ClassNames[ClassOf(code)]);
    con::Locate(38, row);
    // The member's ProtectionAC is taken off the combat value before it is shown.
    con::Print(con::NumExpr(static_cast<con::Ext>(g.PartyCombat(i - 1, PartyCombat::ArmourClass)) -
                            g.MemberStats(s, MemberStats::ProtectionAC)));
    con::Locate(45, row);
    con::Print(con::Using("#########@", {g.MemberValues(s, MemberValues::HP), " /"}));
    const float change = g.PartyCombat(i - 1, PartyCombat::HPChange);
    con::Locate(54, row);
    // Only the sign of HPChange is shown; at zero the column is left alone.
    if (change < 0) con::Print("-");
    if (change > 0) con::Print("+");
    con::Locate(56, row);
    con::Print(con::NumDouble(g.MemberValues(s, MemberValues::MaxHP)));
    con::Locate(65, row);
    con::Print(con::Using("##############", {g.MemberValues(s, MemberValues::Gold)}));
  }
}

void DrawShopBox(Game& g) {
  const int n = PartySize(g);
  DrawEventBox(9);
  ShopLabel(208, 154, "ミステリーショップがあります");
  DrawWhoEnters(n, "無視");
}

// The member who enters (1..n), or 0 to leave.
int ChooseMember(Game& g) {
  const int n = PartySize(g);
  for (;;) {
    const int member = ReadWhoEnters(g, n);
    // A negative answer is no valid choice, so the question is read again; 0 means leave.
    if (member < 0) continue;
    if (member == 0) return 0;
    // Stored before the reach test, so a refused member stays in ShopMember until the next choice
    // replaces it. Buyer and PoolGold rely on this position.
    g.ShopMember = static_cast<float>(member);
    if (OutOfReach(ConditionAt(g, member))) continue;
    return member;
  }
}

// Runs the service held in ShopService. An empty result brings the shop screen back, while a value
// ends the visit and tells the walk where to go on.
ShopNext Service(Game& g, WalkState& w) {
  // The seal is tested first, so while it is set none of the numbered services can be reached.
  if (SealSetSinceLastSave(g)) return SealCancel(g, w);
  switch (con::CInt(g.GameState[GameState::ShopService])) {
    case 2: return ItemSale(g);
    case 3: return TrapReveal(g, w);
    case 4: return TeleportDown(g, w);
    case 5: return RecoveryService(g);
    // In expert mode service 6 becomes the trap service instead of the bonus labyrinth.
    case 6: return g.GameState[GameState::ExpertMode] == 1 ? TrapReveal(g, w) : BonusLabyrinthEntry(g, w);
    // Also takes 0, the value ShopChoice leaves behind.
    default: return GoldForExperience(g);
  }
}

}  // namespace

namespace {

// The click areas of the answer row meet, so that no click along it is
// lost: the three pixels right of the YES box answer yes and the three left
// of the gather button gather; only the NO box answers as drawn.
constexpr Choice kAnswerRow[] = {
    {.box = {204, 210, 272, 248}, .label = "ＹＥＳ", .col = 214, .row = 220, .scale = 1,
     .value = static_cast<int>(ShopAnswer::Yes), .hit = {204, 210, 275, 248}},
    {.box = {276, 210, 344, 248}, .label = "ＮＯ", .col = 294, .row = 220, .scale = 1,
     .value = static_cast<int>(ShopAnswer::No)},
    {.box = {348, 210, 436, 248}, .label = "金を集める", .col = 352, .row = 220, .scale = 1,
     .value = static_cast<int>(ShopAnswer::Gather), .hit = {345, 210, 436, 248}},
};
// References into the table, so what is drawn and what answers a click come from the same entries;
// they depend on the table's order.
const Choice& kYes = kAnswerRow[0];
const Choice& kGather = kAnswerRow[2];

// An empty key stands for a click, looked up in the same row of buttons; keys can only answer yes
// or no, so gathering is done with the mouse.
ShopAnswer AnswerOf(const Game& g, const std::string& key) {
  if (key.empty()) {
    return static_cast<ShopAnswer>(ChoiceOfClick(ShopAnswerRow(PartySize(g)), g.GameState[GameState::MouseX],
                                                 g.GameState[GameState::MouseY],
                                                 static_cast<int>(ShopAnswer::None)));
  }
  switch (YesNoOfKey(key)) {
    case 'Y': return ShopAnswer::Yes;
    case 'N': return ShopAnswer::No;
    default: return ShopAnswer::None;
  }
}

}  // namespace

// Gather is last in the table so that it can be cut off: a party of one has nobody to gather from
// and gets two choices.
ChoiceTable ShopAnswerRow(int n) { return ChoiceTable(kAnswerRow).first(n > 1 ? 3 : 2); }

// yesBox controls only the frame; the YES label and the NO button are drawn either way.
void DrawAnswerRow(Game& g, bool yesBox, bool gather) {
  if (gather && PartySize(g) > 1) DrawChoices({&kGather, 1});
  if (yesBox) Button(kYes.box.x1, kYes.box.y1, kYes.box.x2, kYes.box.y2);
  ShopLabel(kYes.col, kYes.row, kYes.label);
  DrawChoices({&kAnswerRow[1], 1});
}

// The usual case, where one condition both frames YES and accepts it.
bool AskWithAnswerRow(Game& g, const std::function<void()>& texts, const std::function<bool()>& canPay) {
  return AskWithAnswerRow(g, texts, canPay, canPay);
}

// Asks until NO, or until a YES that yesAccepted allows; a refused YES is ignored and reading goes
// on. yesBox decides only the look, so the two conditions may differ. Both are called again as the
// gold changes, so they should test the present state.
bool AskWithAnswerRow(Game& g, const std::function<void()>& texts, const std::function<bool()>& yesBox,
                      const std::function<bool()>& yesAccepted) {
  bool gatherShown = true;
  for (;;) {
    // The row is drawn once before the texts and again after them, when the YES frame is settled.
    // The gather button appears only on the first pass.
    DrawAnswerRow(g, false, gatherShown);
    gatherShown = false;
    texts();
    DrawAnswerRow(g, yesBox(), false);
    for (;;) {
      const ShopAnswer a = AnswerOf(g, ReadKeyOrClick(g));
      if (a == ShopAnswer::No) return false;
      if (a == ShopAnswer::Yes && yesAccepted()) return true;
      if (a == ShopAnswer::Gather) {
        PoolGold(g);
        con::BoxFill(348, 210, 436, 248, 0);
        // Leaves only the inner loop, so the texts and the YES frame are worked out anew with the
        // pooled gold.
        break;
      }
    }
  }
}

// Called when the party leaves without choosing a member: draws a new seed and resets the service
// to 0.
void ShopChoice(Game& g) {
  DrawShopSeed(g);
  g.GameState[GameState::ShopService] = 0;
}

// Gathers the gold to the member in ShopMember. With showList the gold column is reprinted at the
// same column and rows as in DrawPartyList, so the rest of the list can stay.
void PoolGold(Game& g, bool showList) {
  GatherGoldInto(g, con::CInt(g.ShopMember));
  if (!showList) return;
  for (int i = 1; i <= PartySize(g); ++i) {
    con::Locate(65, 17 + i);
    con::Print(con::Using("##############", {g.MemberValues(RosterSlotAt(g, i), MemberValues::Gold)}));
  }
}

// ShopMember is a marching position from 1, not a roster slot, and has to be converted before
// member data is read.
int Buyer(const Game& g) { return RosterSlotAt(g, con::CInt(g.ShopMember)); }

double& BuyerGold(Game& g) { return g.MemberValues(Buyer(g), MemberValues::Gold); }

// Does not test whether the gold suffices; the caller must have done so, as AskWithAnswerRow does
// through its condition. Example: with 5000 gold and a price of 1200, the buyer keeps 3800 and
// ShopSpending grows by 1200, after which the total is held at its cap.
void Pay(Game& g, double price) {
  double& gold = BuyerGold(g);
  gold = con::Dbl(static_cast<con::Ext>(gold) - price);
  double& paid = g.GameValues[GameValues::ShopSpending];
  paid = con::Dbl(static_cast<con::Ext>(paid) + price);
  HoldShopSpendingAtCap(g);
}

std::string PriceText(double price) { return con::Sjis("料金") + con::StrDouble(price); }

void ShopLabel(int x, int y, const char* text, int colour) { con::DrawText(x, y, con::Sjis(text), colour); }

// Each pass redraws the whole screen, since a service may have changed gold, HP or the box. The
// visit ends when nobody enters or when a service returns a destination.
Where MysteryShop(Game& g, WalkState& w) {
  RedrawView(g, w);
  g.GameState[GameState::PanelPos] = 18;
  HYOJI(g);
  for (;;) {
    con::Cls();
    DrawPartyList(g);
    DrawShopBox(g);
    if (ChooseMember(g) == 0) {
      ShopChoice(g);
      return CloseEventBox(g, w);
    }
    // Empties the inside of the event box, leaving its frame, before the service draws there.
    con::BoxFill(201, 136, 439, 259, 0);
    const ShopNext next = Service(g, w);
    if (next) return *next;
  }
}

}  // namespace game
