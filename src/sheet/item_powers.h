#pragma once
// The powers of items: the special items (the MYSTIC ROD, the MIRACLE
// STONEs, the CRYSTAL BALLs and the "???"), the miracle of a MIRACLE ring,
// and a scroll whose spell is a miracle.
#include "game/game.h"
#include "game/items.h"
#include "sheet/chara_locals.h"

namespace game {

// Back to the item prompt, the sheet and the action menu, or the end of CHARA.
enum class PowerNext { Prompt, Menu, End };

// The chosen slot holds 9901..9916.
SheetNext SpecialItemPower(Game& g, CharaLocals& c);
// The chosen slot's item, of decoded values `props`, for its miracle power.
PowerNext MiraclePower(Game& g, CharaLocals& c, const ItemPropValues& props);
// A scroll whose spell (GameState SpellCode) is a miracle; `useValue` its
// whole SpellUse value.
PowerNext MiracleSpell(Game& g, CharaLocals& c, float useValue);

// The colour a MIRACLE STONE explodes in (0..6): its own once identified,
// otherwise drawn, red seldom. Draws two or three numbers when unidentified.
int StoneColour(float item, bool identified);

}  // namespace game
