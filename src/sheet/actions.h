#pragma once
// The actions of the character sheet's action menu. Each runs inside CHARA
// with the member's sheet on rows 0 to 20 and the menu rows blank, and says
// where CHARA goes next: the start of the action menu (the action has drawn
// the sheet again where it needed to) or the end of CHARA.
#include <vector>

#include "runtime/numeric.h"
#include "game/choices.h"
#include "game/game.h"
#include "sheet/chara_locals.h"

namespace game {

// Action 1: a cast by the member on the sheet (roster slot GameState
// CurrentMember, party row `sheetMemberRow`). Draws the sheet again as it
// needs; true when CHARA is to end at once (the party moved).
bool CastSpellFromSheet(Game& g, int sheetMemberRow);
SheetNext GiveGold(Game& g, CharaLocals& c);       // 2
SheetNext GiveItem(Game& g, CharaLocals& c);       // 3
SheetNext EquipItems(Game& g, CharaLocals& c);     // 4
SheetNext UseItem(Game& g, CharaLocals& c);        // 5 and 6
SheetNext DiscardItem(Game& g, CharaLocals& c);    // 7
SheetNext IdentifyItem(Game& g, CharaLocals& c);   // 8
SheetNext ShowFeatures(Game& g, CharaLocals& c);   // 9

// The giver in the two giving actions (the gold, an item): the member on the
// sheet, by roster slot and party position. The sheet's rows 10 to 20 are
// cleared for the question to whom.
struct Giver {
  int slot;
  int position;
};
Giver StartGiving(Game& g, const CharaLocals& c);
// In a party of two the other member receives, unasked.
inline int OtherOfTwo(int position) { return 3 - position; }

// The member's items as numbered buttons from y 240 down, with the back
// button; leaves the list count and the equipped count in `c`.
void ItemChoiceList(Game& g, CharaLocals& c);
// Turns the chosen slot of the member into a broken item: number 0,
// identified, neither equipped nor cursed, the stat kept.
void BreakChosenItem(Game& g, const CharaLocals& c);

// Whether a scroll's spell (1..60) of effect type e may not be used here.
bool ItemSpellRefused(int spell, con::Ext e, bool town);

// The power a scroll casts with: its grade + 1, or 1 for the spells that
// do not grow with it.
int ScrollPower(float item);

// The buttons of the list of item rows the item actions share: the back
// button valued 0, then row k valued k (1..count).
std::vector<Choice> ItemListChoices(int count);

}  // namespace game
