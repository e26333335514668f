#pragma once
// The magic procedures: choosing, paying for and learning spells, casting
// them, the spell list and the miracles.
#include "game/game.h"

namespace game {

// The spell at list position `position` of school 0 or 1 as the spell list
// shows it to roster slot m, when m can cast it now (SpellCastableBy); else 0.
int CastableSpellAt(const Game& g, int m, int school, int position);
// Asks the school if need be and lists its spells: SpellSchool 0 or 1 (9: back), SpellListCount cells.
void SPS(Game& g);
// Takes the price of `spell` times `multiplier` from roster slot `member`
// (points, some spells a level too); a multiplier below 1 is raised to 1
// where it stands. `casterSlot` is the caster's row of the party's combat
// table, whose drained levels the level cost counts; below 0 no level is
// taken.
void SPU(Game& g, int member, int spell, float& multiplier, int casterSlot);
// After a level or class change: learns the spells the level reaches, sets each level's points anew.
void SPM(Game& g);
// Casts GameState SpellCode by CasterSlot; afterwards SpellExitOf (game/spell_exit.h) says where the party went.
void SPL(Game& g);
// The reference screens of the sixty spells, school by school; returns when the player leaves them.
void SPELL(Game& g);
// The miracle of GameState MiracleSpell (fixed, random or the player's pick), left in CellOrMiracle.
void MRCH(Game& g);
// Works miracle GameState CellOrMiracle, clears the middle of the screen, puts the party in order.
// `wearer` is the party position of the ring's wearer whose miracle it is,
// whom a miracle that raises or changes one member works on; 0 for a spell.
void WorkMiracle(Game& g, int wearer);

// The checks that a spell passes before a member may cast it, however it was
// chosen (the list, a typed name, in a fight or on the sheet): the member
// knows it and has a point left at its level; a spell that costs levels asks
// for the level at which the member's class gains that spell level, and for
// a level to give.
bool SpellCastableBy(const Game& g, int rosterSlot, int spell);
// False only for a spell that costs levels and a caster of level 1, who has
// none to give (checked again when a fight's cast comes, as drained levels
// may have brought the caster down since the spell was chosen).
bool LevelCostPayable(const Game& g, int rosterSlot, int spell);
// The consent to a spell that costs levels, in a fight and on the sheet alike:
// "レベルが下がってもよろしいですか ?" at text cell (23, 8) over the large YES
// and NO buttons at y 190, asked by `AskLargeYesNo`: the plain yes/no keys
// or a click on the pair answer; any other key (Enter too: a level is too
// dear to give away by a stray key) or click is no answer. The question
// and the buttons are cleared before it returns; the caller blanks what
// stands under them first.
bool AskLevelCost(Game& g);
// A member's cast that does not come about: "<name> は 呪文を" and
// "唱えることができない", the message pause, then (in a fight: GameState
// SpellCode above 90) the fight's message rows blanked.
void ShowCastRefused(Game& g, int caster);
// A member's spell swallowed by a seal: the cast line (not when `caster` is
// below 0, for a cast already shown), "しかし呪文は失われている", each with
// the message pause, then as above.
void ShowSpellLost(Game& g, int caster, int spell, float n);
// A miracle that can do nothing outside a fight where the party stands:
// codes 1, 2 and 6 (monsters and a fight's armour) anywhere, 8 and 9 (the
// ways up and home) in town.
bool MiracleIdleOutsideFight(const Game& g, int code);

}  // namespace game
