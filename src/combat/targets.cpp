// Targets: the settled spell's target, and the monster group a fight,
// dispel or spell is aimed at.
#include <string>

#include "combat/command_steps.h"
#include "combat/fight.h"
#include "combat/fight_util.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/using.h"
#include "game/monster_group.h"
#include "game/party_combat.h"
#include "monsters/chest.h"

namespace game {

using namespace fight;

// Serves both the Spell and the Item command: p is the party position from 1, r the roster slot.
// The result is the next step, and Multiplier is returned only for a Spell command, never for an
// item.
CmdStep ChooseSpellTarget(Game& g, FightState& f) {
  const int p = Member(f), r = RosterSlotAt(g, p);
  const int s = con::CInt(f.FightChosenSpell);
  con::Color(6);
  PrintAt(69, 17 + p, g.SpellNames[s]);
  g.PartyCombat(p - 1, PartyCombat::Spell) = static_cast<float>(s);
  // Spell numbers above 30 are the mage's. The same effect number is sorted differently for the
  // two schools, which is why the tests below come in pairs.
  const bool mage = s > 30;
  f.FightCastSchool = mage ? 1 : 0;
  for (int row = 6; row <= 15; ++row) Blanks(0, row, 80);
  const bool spell = CommandKind(g, p - 1) == MemberCommand::Spell;
  const float effect = g.SpellTable(s, SpellTable::Effect), target = g.SpellTable(s, SpellTable::Target);
  const bool high = g.MemberValues(r, MemberValues::Level) >= 100;

  // These effects ask for no target, so the stored Target is left as it was.
  if (effect == 15 || (!mage && effect > 12) || (mage && effect > 13)) return CmdStep::EndMember;
  if (target == 3) return spell && high ? CmdStep::Multiplier : CmdStep::EndMember;
  // A spell on the caster needs no question: the caster's own roster slot is the target.
  if ((!mage && effect < 6 && target == 1) || (mage && effect > 9 && target == 1)) {
    g.PartyCombat(p - 1, PartyCombat::Target) = static_cast<float>(r);
    return spell ? CmdStep::Multiplier : CmdStep::EndMember;
  }
  // Other spells of effect 6 to 12, and mage spells below 10, go to ChooseTargetGroup. What
  // remains is aimed at one party member.
  if ((!mage && effect > 5) || (mage && effect < 10)) return CmdStep::TargetGroup;

  con::Color(7);
  PrintAt(21, 6, con::Sjis("呪文の対象はだれにしますか ?"));
  const int a = PickMember(g, f);
  con::BoxFill(206, 132, 488, 310, 0);
  if (a == 0) {
    con::BoxFill(180, 190, 450, 246, 0);
    Blanks(21, 6, 34);
    // An item's target question goes back to the items, whose spell it is.
    return spell ? CmdStep::SpellList : CmdStep::Item;
  }
  PrintAt(77, 17 + p, con::Using("##", {a}));
  for (int row = 18; row <= 23; ++row) PrintAt(1, row, " ");
  // The screen shows the party position, but the roster slot is stored. For a group spell the same
  // field holds group * 10 + monster, so its meaning depends on the spell.
  g.PartyCombat(p - 1, PartyCombat::Target) = static_cast<float>(RosterSlotAt(g, a));
  return spell ? CmdStep::Multiplier : CmdStep::EndMember;
}

std::vector<Choice> GroupChoices(int groups) {
  // The empty first entry lets k index the keys directly. Group 1 also answers to Enter.
  static constexpr const char* kKeys[] = {"", "1\r", "2", "3", "4"};
  std::vector<Choice> choices;
  // The limit of 4 keeps k inside kKeys. Boxes are 40 pixels high and 44 apart: the first starts
  // at y 139, the second at 183.
  for (int k = 1; k <= groups && k <= 4; ++k)
    choices.push_back({.box = {150, 44 * k + 95, 500, 44 * k + 135}, .keys = kKeys[k], .value = k});
  return choices;
}

CmdStep ChooseTargetGroup(Game& g, FightState& f) {
  const int p = Member(f), r = RosterSlotAt(g, p);
  const int kind = CommandKind(g, p - 1);
  int k = 1;
  // With nobody alive in the second group there is nothing to ask, and k stays 1.
  if (g.GroupAlive[1] >= 1) {
    // The count stops at the first empty group, so a living group behind an empty one is not
    // offered.
    const int groups = g.GroupAlive[2] < 1 ? 2 : g.GroupAlive[3] < 1 ? 3 : 4;
    const std::vector<Choice> choices = GroupChoices(groups);
    con::Color(7);
    for (int i = 0; i < groups; ++i) {
      con::DrawText(126, 44 * i + 150, " " + std::to_string(i + 1), 15);
      DrawButton(choices[static_cast<size_t>(i)]);
      con::DrawText(160, 44 * i + 150, ShownGroupName(g, i), 13);
    }
    PrintAt(19, 6, con::Sjis("どのモンスターグループを") +
                       con::Sjis(kind == MemberCommand::Dispel ? "解呪しますか ?" : "攻撃しますか ?"));
    k = 0;
    while (k == 0) {
      const std::string key = KeyOrClick(g);
      if (g.GameState[GameState::MouseClicked] != 0) {
        f.FightChoiceByKey = 0;
        k = ChoiceOfClick(choices, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY], 0);
      } else {
        f.FightChoiceByKey = 1;
        k = ChoiceOfKey(choices, key, 0);
      }
    }
    PrintAt(77, 17 + p, con::Using("##", {k}));
    con::BoxFill(134, 138, 500, 311, 0);
  }
  const int group = k - 1;
  // A reference, so the step below moves the group's own counter. With group 1 and next 2 the
  // target is 12.
  float& next = g.GroupTargetNext[group];
  g.PartyCombat(p - 1, PartyCombat::Target) = static_cast<float>(group * 10) + next;
  // Reads the spell ChooseSpellTarget stored for this member, so that step has to come first.
  const bool wholeGroup = (kind == MemberCommand::Spell || kind == MemberCommand::Item) &&
                          g.SpellTable(con::CInt(g.PartyCombat(p - 1, PartyCombat::Spell)), SpellTable::Target) > 1;
  if (kind != MemberCommand::Dispel && !wholeGroup) {
    // Single-target commands spread over the group: with three alive, successive members aim at 0,
    // 1, 2 and then 0 again. Dispel and whole-group spells leave the turn where it is.
    next += 1;
    if (next >= g.GroupAlive[group]) next = 0;
  }
  if (kind == MemberCommand::Dispel || g.MemberValues(r, MemberValues::Level) < 100) return CmdStep::EndMember;
  // From level 100 the first target is kept as well, offset by 100: target 12 is stored as 112.
  g.PartyCombat(p - 1, PartyCombat::FirstTarget) = g.PartyCombat(p - 1, PartyCombat::Target) + 100;
  return kind == MemberCommand::Spell ? CmdStep::Multiplier : CmdStep::EndMember;
}

}  // namespace game
