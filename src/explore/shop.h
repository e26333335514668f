#pragma once
// The mystery shop: the meeting frame and what its services share.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/numeric.h"
#include "explore/walk_state.h"
#include "game/choices.h"
#include "game/game.h"
#include "game/where.h"

namespace game {

// How a service ends: back to the shop's member question (nullopt), or
// where the walk goes on when the visit is over.
using ShopNext = std::optional<Where>;

enum class ShopAnswer { None, Yes, No, Gather };
// The answer row's choices for a party of n (the gather button from two
// members), valued by ShopAnswer; its keys are the yes/no keys.
ChoiceTable ShopAnswerRow(int n);

// The answer row: the YES box only when `yesBox`, its label always, the NO
// button; the gather-gold button only when `gather` and the party has more
// than one member.
void DrawAnswerRow(Game& g, bool yesBox, bool gather);
// A question with a price: draws the gather button (party of more than
// one), then `texts` and the answer row, and waits. Gathering gold wipes
// the gather button and draws the texts and the row again. Returns true on
// YES while `canPay` holds, false on NO.
bool AskWithAnswerRow(Game& g, const std::function<void()>& texts, const std::function<bool()>& canPay);
// The same where the YES box and the acceptance of YES follow different rules.
bool AskWithAnswerRow(Game& g, const std::function<void()>& texts, const std::function<bool()>& yesBox,
                      const std::function<bool()>& yesAccepted);

// A new shop seed; the floor's shop is gone.
void ShopChoice(Game& g);
// Gathers the party's gold into the member who entered, g.ShopMember (GatherGoldInto); the gold
// column of the party list follows when `showList` (the item sale draws its
// own list again instead).
void PoolGold(Game& g, bool showList = true);
// The roster slot of the member who entered.
int Buyer(const Game& g);
double& BuyerGold(Game& g);
// Every payment to the shop: the buyer's gold goes down by `price`, and the
// gold paid to the shop up by as much, held at 999,999,999,999,999.
void Pay(Game& g, double price);
// "料金" and the price as text.
std::string PriceText(double price);
// A line of the services' screens (UTF-8) drawn at pixel (x, y).
void ShopLabel(int x, int y, const char* text, int colour = 13);

// The item sale's rules: the cost of item n; its choices, valued 0 leave, 1..18 a row (the keys 1 to 9, A
// to I), 19 gather gold (a party of more than one).
double ShopItemCost(Game& g, int n);
std::vector<Choice> ItemSaleChoices(int partySize);

// The recovery's rules: the price of curing a condition word for a member
// of `level`; the level choice's choices, valued 0 back, 1..8 a level (by
// its digit), 9 gather gold (a party of more than one).
double ConditionPrice(float condition, double level);
std::vector<Choice> LevelChoices(int partySize);

// The whole number a typed amount begins with (a fraction cut off); none
// when it lies beyond a double's range, so the question is put again.
std::optional<con::Ext> TypedAmount(const std::string& line);

// The services.
ShopNext GoldForExperience(Game& g);
ShopNext ItemSale(Game& g);
ShopNext TrapReveal(Game& g, WalkState& w);
ShopNext RecoveryService(Game& g);
ShopNext TeleportDown(Game& g, WalkState& w);
ShopNext BonusLabyrinthEntry(Game& g, WalkState& w);
ShopNext SealCancel(Game& g, WalkState& w);

}  // namespace game
