// The treasure chest: gold alone or a chest with its trap, the chest's menu
// and its dispatch, and opening the chest by force.
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/random.h"
#include "runtime/val.h"
#include "game/choices.h"
#include "game/message_pause.h"
#include "game/mouse.h"
#include "game/packed.h"
#include "game/scene_music.h"
#include "monsters/chest.h"
#include "monsters/chest_rewards.h"
#include "monsters/chest_screen.h"
#include "monsters/trap_effects.h"

namespace game {

using con::Ext;
using namespace chest;

namespace {

// The values equal the ChestAction constants, so TreasureChest can switch on the answer directly.
// Boxes are in pixels, col and row in text cells, so moving a button means changing both.
constexpr Choice kMenu[7] = {
    {.box = {248, 97, 408, 137}, .label = "0  その場に放置する", .col = 29, .row = 6, .keys = "0", .value = 0},
    {.box = {440, 97, 600, 137}, .label = "1  強引に開ける", .col = 53, .row = 6, .keys = "1", .value = 1},
    {.box = {248, 151, 408, 191}, .label = "2  罠を解除する", .col = 29, .row = 9, .keys = "2", .value = 2},
    {.box = {440, 151, 600, 191}, .label = "3  罠の判別を試みる", .col = 53, .row = 9, .keys = "3", .value = 3},
    {.box = {248, 205, 408, 245}, .label = "4  判別の呪文を唱える", .col = 29, .row = 12, .keys = "4", .value = 4},
    {.box = {440, 205, 600, 245}, .label = "5  解除の呪文を唱える", .col = 53, .row = 12, .keys = "5", .value = 5},
    {.box = {248, 259, 408, 299}, .label = "6  アイテムを使う", .col = 29, .row = 15, .keys = "6", .value = 6},
};

// 0..14 a trap kind, 15 none; the kinds without a name are drawn again.
float RollTrap() {
  // Of the 18 numbers 0 to 17, those from 15 up all become None, which gives an untrapped chest
  // three numbers where a named trap has one. Rejected kinds are drawn again, so the remaining
  // results keep their odds relative to each other.
  for (;;) {
    int k = static_cast<int>(con::Int(Ext(con::Rnd()) * 18));
    if (k > TrapKind::None) k = TrapKind::None;
    if (!UnusedTrapKind(k)) return static_cast<float>(k);
  }
}

// Reads the marks that TreasureChest clears and ChestIdentifyBySkill sets, one for each party
// position.
bool EveryoneTriedToTell(const Game& g) {
  for (int p = 1; p <= PartySize(g); ++p)
    if (g.GameState[GameState::SlotWork1 + p - 1] == 0) return false;
  return true;
}

}  // namespace

// Thief is tested first, so a mage or fighter without it gets the weight for others. The weight
// multiplies the member's skill: when disarming, skill 10 is worth 100 to a lone thief, 90 to a
// thief with another class and 20 to anyone else, against a draw of up to 215.
float TrapSkillWeight(const Game& g, int rosterSlot, float loneThief, float thiefAndMore, float others) {
  const Ext a = AbilitiesOf(g, rosterSlot);
  if (!HasAbility(a, Ability::Thief)) return others;
  const bool more = HasAbility(a, Ability::Mage) || HasAbility(a, Ability::Priest) || HasAbility(a, Ability::Fighter);
  return more ? thiefAndMore : loneThief;
}

// The trap is drawn once and kept in ChestTrap, so every action of the menu works on the same one
// until the chest is opened or left.
void TreasureChest(Game& g, FightState& f) {
  CloseSceneMusic(g);
  if (g.GameState[GameState::MadMember] > 0) {
    ChestEnd(g, f);
    return;
  }
  // The draw is made whatever the fight's class.
  const Ext goldOnly = con::Rnd();
  // A random encounter gives gold alone when the draw is above 0.3, about seven times in ten; 0.25
  // gives 2.5 and brings a chest. Moving the draw inside this condition would change how many
  // random numbers other fights use.
  if (f.FightEncounterKind == Encounter::Random && goldOnly * 10 > 3) {
    ChestGoldReward(g, f);
    return;
  }
  f.ChestTrap = RollTrap();
  BlankRows(4, 0, 16, 75);
  // Marks left from an earlier chest would count as tries already spent on this one.
  for (int p = 1; p <= PartySize(g); ++p) g.GameState[GameState::SlotWork1 + p - 1] = 0;
  con::ClearKeys();
  con::BoxFill(50, 14, 600, 93, 0);
  PlaySceneMusic(g, "BOX");
  con::Color(6);
  PrintAt(29, 3, con::Sjis("宝箱が見つかりました"));
  if (MonsterPicturesOn(g)) ChestPicture(g);
  TMWAIT(g);

  for (;;) {
    const int action = ChestMenu(g, f);
    // Leaving is settled before the switch, so of the menu's answers 0 to 6 only using an item
    // reaches the default case.
    if (action == kChestLeave) {
      ChestEnd(g, f);
      return;
    }
    BlankRows(4, 2, 13, 75);
    con::BoxFill(195, 97, 600, 316, 0);
    ChestStep step = ChestStep::Menu;
    switch (action) {
      case kChestForce: step = ChestForceOpen(g, f); break;
      case kChestDisarm: step = ChestDisarmByName(g, f); break;
      case kChestIdentify: step = ChestIdentifyBySkill(g, f); break;
      case kChestIdentifySpell: step = ChestIdentifySpell(g, f); break;
      case kChestDisarmSpell: step = ChestDisarmSpell(g, f); break;
      default: step = ChestUseItem(g, f); break;
    }
    // Any other step goes round to ChestMenu, which draws the whole menu again. No ChestEnd is
    // called here, because ChestRewards ends the chest itself.
    if (step == ChestStep::Opening) {
      ChestRewards(g, f);
      return;
    }
  }
}

int ChestMenu(Game& g, FightState&) {
  BlankRows(4, 0, 16, 75);
  con::BoxFill(191, 40, 639, 316, 0);
  if (MonsterPicturesOn(g)) ChestPictureSmall(g);
  con::Color(7);
  PrintAt(37, 3, con::Sjis("宝箱をどうしますか ?"));
  const bool allTried = EveryoneTriedToTell(g);
  for (const Choice& b : kMenu) {
    // Once everyone has tried to tell the trap, its button goes; the choice stays.
    const bool spent = b.value == kChestIdentify && allTried;
    if (!spent) DrawButton(b);
    // A spent choice still answers its key and its click. ChestIdentifyBySkill then finds nobody
    // left to try and returns to the menu at once.
    con::Color(spent ? 2 : 6);
    PrintAt(b.col, b.row, con::Sjis(b.label));
  }
  for (;;) {
    const std::string key = KeyOrClick(g);
    const int a = g.GameState[GameState::MouseClicked] != 0
                      ? ChoiceOfClick(kMenu, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY])
                      : ChoiceOfKey(kMenu, key);
    // A negative answer means that the key or click matched no choice, so the wait starts again.
    if (a >= 0) return a;
  }
}

// Forcing sets off the trap without any roll, yet the chest opens either way. Going back is
// possible only while choosing the member.
ChestStep ChestForceOpen(Game& g, FightState& f) {
  int opener = 1;
  if (PartySize(g) != 1) {
    Question(con::Sjis("誰が宝箱を開けますか ?"));
    f.FightPickMode = 0;
    do {
      f.FightChoice = static_cast<float>(PickMember(g, f));
      // Zero is the way back and not a party position, so it must be caught before AbleAt is asked
      // about it.
      if (f.FightChoice == 0) return ChestStep::Menu;
    } while (!AbleAt(g, con::CInt(f.FightChoice)));
    opener = con::CInt(f.FightChoice);
    con::BoxFill(195, 97, 600, 316, 0);
    EraseQuestion();
  }
  // An untrapped chest has to leave here, since the lines below use ChestTrap as an index into the
  // trap names and then run its effect.
  if (f.ChestTrap == TrapKind::None) {
    PrintAt(28, 6, con::Sjis("宝箱に罠は無かった"));
    TMWAIT(g);
    return ChestStep::Opening;
  }
  PrintAt(28, 6, g.TrapNames[con::CInt(f.ChestTrap)] + con::Sjis(" の罠が作動してしまった !"));
  con::Wait(100);
  TMWAIT(g);
  f.ChestMember = static_cast<float>(opener);
  TrapEffect(g, f);
  return ChestStep::Opening;
}

}  // namespace game
