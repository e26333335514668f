#pragma once
// The game's procedures: each takes its inputs from agreed elements of the
// game state and leaves its results there. Declared together so that any
// subsystem can call any procedure; each is defined in its own subsystem's
// files. One also declared in its owner's header is described there.
#include "game/game.h"

namespace game {

// Start-up, game data and town hub
void TMWAIT(Game& g);
void CCHEC(Game& g);
void CCHEC2(Game& g);
void CCHEC3(Game& g);
void CCHEC4(Game& g);
void CCHEC5(Game& g);
void HYOJI(Game& g);
void HYOJI2(Game& g);
void HYOJI3(Game& g);
void HYOJI4(Game& g);
void HYOJI5(Game& g);
void HYOJI6(Game& g);
void ICAL(Game& g);
void INAME(Game& g);
void IHYJ(Game& g);
void LVCALC(Game& g);
// Labyrinth floors and view
void CALC(Game& g);
void MAP3D(Game& g);
void FLREAD(Game& g);
void MWRIT(Game& g);
void KIKAN(Game& g);
// Monsters and treasure
// Names monster id GameState MonsterIdArg into GroupNames row MonsterGroupArg (full name, species).
void MNAME(Game& g);
// The bestiary of defeated monsters, page by page with its detail pages; returns when the player leaves it.
void KIROKU(Game& g);
// Combat
// A whole fight of GameState EncounterKind up to the chest; SpellCode says where a spell sent the party.
void FIGHT(Game& g);
// Magic
// List position GameState SpellPick of SpellSchool back to its spell in SpellPick (0: not castable now).
void SPK(Game& g);
// Asks the school if need be and lists its spells: SpellSchool 0 or 1 (9: back), SpellListCount cells.
void SPS(Game& g);
// Takes the price of GameState SpellCode times PowerMultiplier from the caster (points, some a level).
void SPU(Game& g);
// After a level or class change: learns the spells the level reaches, sets each level's points anew.
void SPM(Game& g);
// Casts GameState SpellCode by CasterSlot; SpellCode 1000, 2000 or 2500 after it: where the party went.
void SPL(Game& g);
// The reference screens of the sixty spells, school by school; returns when the player leaves them.
void SPELL(Game& g);
// The miracle of GameState MiracleSpell (fixed, random or the player's pick), left in CellOrMiracle.
void MRCH(Game& g);
// Works miracle GameState CellOrMiracle, clears the middle of the screen, puts the party in order.
void MIRACLE(Game& g);
// Character sheet and items
void LOOK(Game& g);
// The member choice, the character sheet and its action menu; returns when the player leaves them.
void CHARA(Game& g);
void GDD(Game& g);
// Training ground
void TRAIN(Game& g);
// Settings, sound, help and records
// The fight's message-time screen: waits for a value and leaves it in GameState MessageTime.
void TCH(Game& g);
// The sound settings (format, set, folder, music off); opens no music and leaves the screen cleared.
void WAVC(Game& g);
// The play record from the play log, on the screen or (GameState RecordToFile) onto the ranking file.
void JIKAN(Game& g);
// Draws the labyrinth entrance screen's keys, click diagram and buttons; the caller reads the answer.
void HYOJI7(Game& g);
// The help screen of walking by clicks and keys; returns after a key or click.
void HYOJI8(Game& g);
// The table of the treasure chest's twelve traps and what each does; returns after a key or click.
void HYOJI9(Game& g);
// The table of what each class needs (abilities, least stats, alignments); returns after a key or click.
void SETUMEI(Game& g);

}  // namespace game
