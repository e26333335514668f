#include "guild/create_character.h"

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numform.h"
#include "runtime/using.h"
#include "game/choices.h"
#include "game/features.h"
#include "game/message_pause.h"
#include "game/packed.h"
#include "game/text_cut.h"
#include "guild/train.h"

namespace game::guild {

int LowestFreeSlot(const Game& g) {
  for (int s = 0; s < 20; ++s)
    if (g.MemberStats(s, MemberStats::Condition) == Cond::Free) return s;
  return -1;
}

void ResetNewCharacter(Game& g, int slot) {
  for (int c = 1; c <= 83; ++c) g.MemberStats(slot, c) = 0;
  for (int v = MemberValues::HP; v <= MemberValues::Kills; ++v) g.MemberValues(slot, v) = 0;
  g.MemberStats(slot, MemberStats::Condition) = Cond::Normal;
  g.MemberStats(slot, MemberStats::LevelPieces) = 1;
  g.MemberValues(slot, MemberValues::Level) = 1;
  // A slot freed by an abandoned creation may still hold the features of
  // that character: a new one starts with the defaults.
  SetDefaultFeatures(g, slot);
}

namespace {

constexpr Choice kAlignments[] = {
    {.box = {248, 218, 376, 268}, .label = "1        善", .col = 29, .row = 13, .keys = "1", .value = 1},
    {.box = {248, 272, 376, 322}, .label = "2       中立", .col = 29, .row = 16, .keys = "2", .value = 2},
    {.box = {248, 326, 376, 376}, .label = "3        悪", .col = 29, .row = 19, .keys = "3", .value = 3},
};

// A race's row answers from x 24, left of its box: over the blanks between
// the race's digit (at x 16) and its name, which the box starts inside.
constexpr Choice Race(int r) {
  constexpr const char* kDigits[] = {"1", "2", "3", "4", "5"};
  return {.box = {36, 228 + 36 * r, 184, 258 + 36 * r}, .keys = kDigits[r], .value = r + 1,
          .hit = {24, 228 + 36 * r, 184, 258 + 36 * r}};
}
constexpr Choice kRaces[] = {Race(0), Race(1), Race(2), Race(3), Race(4)};

}  // namespace

ChoiceTable AlignmentChoices() { return kAlignments; }
ChoiceTable RaceChoices() { return kRaces; }

namespace {

// "キャラクター　" and the character's number as a number prints.
std::string CharacterNumber(int slot) {
  return con::Sjis("キャラクター　") + con::NumExpr(slot + 1);
}

// The name: typed, or provisional (the roster number as text).
std::string AskName(Game& g, TrainLocals& t) {
  const int s = t.TrainNewSlot;
  for (;;) {
    ResetNewCharacter(g, s);
    PrintAt(12, 3, CharacterNumber(s));
    if (t.TrainChoice == 5) return con::StrExpr(s + 1);
    PrintAt(29, 12, con::Sjis("１２字（全角６字）以内"));
    PrintAt(17, 16, con::Sjis("付けたい名前を入力したら「Ｅｎｔｅｒ」キーを押してください"));
    con::Color(7);
    con::Locate(19, 9);
    const std::string line = con::LineInput(con::Sjis("名前は何にしますか ?  "));
    if (!line.empty()) return CutToBytes(line, 12);
  }
}

}  // namespace

Place CreateCharacter(Game& g, TrainLocals& t) {
  con::Cls();
  const int s = LowestFreeSlot(g);
  if (s < 0) {
    PrintAt(19, 9, con::Sjis("これ以上つくれません"));
    TMWAIT(g);
    return Place::GuildMenu;
  }
  t.TrainNewSlot = s;

  const std::string name = AskName(g, t);
  g.MemberNames[s] = name;
  Blanks(12, 3, 40);
  Blanks(15, 16, 62);
  PrintAt(10, 0, CharacterNumber(s));
  con::Color(6);
  PrintAt(4, 1, "Name");
  PrintAt(10, 2, name);

  // Alignment. A long typed line wraps onto the rows below the prompt.
  for (int r = 9; r <= 12; ++r) Blanks(0, r, 80);
  Blanks(29, 12, 24);
  con::Color(7);
  PrintAt(27, 9, con::Sjis("性格は何にしますか ?"));
  con::Color(6);
  DrawChoices(kAlignments);
  int alignment = 0;
  while (alignment == 0) {
    const Input in = WaitChoice(g, t);
    alignment = in.click ? ChoiceOfClick(kAlignments, in.x, in.y, 0) : ChoiceOfKey(kAlignments, in.key, 0);
  }
  t.TrainAlignment = alignment;
  float& code = g.MemberStats(s, MemberStats::ClassCode);
  code = WithAlignment(code, alignment);
  con::Color(6);
  PrintAt(4, 4, con::Sjis("性格"));
  PrintAt(10, 5, NameOf(g.AlignmentNames, alignment));
  con::BoxFill(200, 218, 388, 376, 0);
  for (int e = GameState::SlotWork1; e <= GameState::EncounterKind; ++e) g.GameState[e] = 0;

  // Race.
  for (int r = 9; r <= 21; ++r) Blanks(3, r, 76);
  con::Color(6);
  for (int k = 0; k < Stat::Count; ++k) PrintAt(25 + 5 * k, 11, g.StatNames[k]);
  for (int r = 0; r < 5; ++r) {
    DrawButton(kRaces[r]);
    PrintAt(2, 13 + 2 * r, con::NumExpr(r + 1) + "   " + g.RaceNames[r]);
    con::Color(6);
    for (int k = 0; k < Stat::Count; ++k) PrintAt(26 + 5 * k, 13 + 2 * r, con::Using("##", {g.RaceStats(r, k)}));
  }
  con::Color(7);
  PrintAt(27, 7, con::Sjis("種族は何にしますか ?"));
  int race = 0;
  while (race == 0) {
    const Input in = WaitChoice(g, t);
    race = in.click ? ChoiceOfClick(kRaces, in.x, in.y, 0) : ChoiceOfKey(kRaces, in.key, 0);
  }
  t.TrainChoice = race - 1;
  con::BoxFill(36, 228, 184, 410, 0);
  con::Color(6);
  PrintAt(18, 4, con::Sjis("種族"));
  PrintAt(24, 5, g.RaceNames[race - 1]);
  code = WithRace(code, race - 1);

  for (int r = 6; r <= 22; ++r) Blanks(0, r, 80);
  Blanks(0, 23, 79);  // a full last row would scroll the grid
  return Place::BonusRoll;
}

}  // namespace game::guild
