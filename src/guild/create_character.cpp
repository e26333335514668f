#include "guild/create_character.h"

#include "console/console.h"
#include "console/cp932.h"
#include "console/numform.h"
#include "console/using.h"
#include "game/features.h"
#include "game/message_pause.h"
#include "game/packed.h"
#include "game/text_cut.h"
#include "guild/train.h"

namespace game::guild {

int LowestFreeSlot(const Game& g) {
  for (int s = 0; s < 20; ++s)
    if (g.MemberStats(s, MemberStats::Condition) == 0) return s;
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

int AlignmentClick(float x, float y) {
  if (x < 248 || x > 376) return 0;
  if (217 < y && y < 269) return 1;
  if (271 < y && y < 323) return 2;
  if (325 < y && y < 377) return 3;
  return 0;
}

int AlignmentKey(const std::string& key) {
  return key.size() == 1 && key[0] >= '1' && key[0] <= '3' ? key[0] - '0' : 0;
}

int RaceClick(float x, float y) {
  if (x < 24 || x > 184) return 0;
  for (int i = 1; i <= 5; ++i)
    if (36 * i + 191 < y && y < 36 * i + 223) return i;
  return 0;
}

int RaceKey(const std::string& key) {
  return key.size() == 1 && key[0] >= '1' && key[0] <= '5' ? key[0] - '0' : 0;
}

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
  Button(248, 218, 376, 268);
  Button(248, 272, 376, 322);
  Button(248, 326, 376, 376);
  con::Color(6);
  PrintAt(29, 13, con::Sjis("1        善"));
  PrintAt(29, 16, con::Sjis("2       中立"));
  PrintAt(29, 19, con::Sjis("3        悪"));
  int alignment = 0;
  while (alignment == 0) {
    const Input in = WaitChoice(g, t);
    alignment = in.click ? AlignmentClick(in.x, in.y) : AlignmentKey(in.key);
  }
  t.TrainAlignment = alignment;
  float& code = g.MemberStats(s, MemberStats::ClassCode);
  code = con::Sng(con::Int(code / 1000.0L) * 1000 + con::Mod(code, 100) + 100 * alignment);
  con::Color(6);
  PrintAt(4, 4, con::Sjis("性格"));
  PrintAt(10, 5, NameOf(g.AlignmentNames, alignment));
  con::BoxFill(200, 218, 388, 376, 0);
  for (int e = GameState::SlotWork1; e <= GameState::EncounterKind; ++e) g.GameState[e] = 0;

  // Race.
  for (int r = 9; r <= 21; ++r) Blanks(3, r, 76);
  con::Color(6);
  for (int k = 0; k < 8; ++k) PrintAt(25 + 5 * k, 11, g.StatNames[k]);
  for (int r = 0; r < 5; ++r) {
    Button(36, 228 + 36 * r, 184, 258 + 36 * r);
    PrintAt(2, 13 + 2 * r, con::NumExpr(r + 1) + "   " + g.RaceNames[r]);
    con::Color(6);
    for (int k = 0; k < 8; ++k) PrintAt(26 + 5 * k, 13 + 2 * r, con::Using("##", {g.RaceStats(r, k)}));
  }
  con::Color(7);
  PrintAt(27, 7, con::Sjis("種族は何にしますか ?"));
  int race = 0;
  while (race == 0) {
    const Input in = WaitChoice(g, t);
    race = in.click ? RaceClick(in.x, in.y) : RaceKey(in.key);
  }
  t.TrainChoice = race - 1;
  con::BoxFill(36, 228, 184, 410, 0);
  con::Color(6);
  PrintAt(18, 4, con::Sjis("種族"));
  PrintAt(24, 5, g.RaceNames[race - 1]);
  code = con::Sng(con::Int(code / 10000.0L) * 10000 + con::Mod(code, 1000) + 1000 * (race - 1));

  for (int r = 6; r <= 22; ++r) Blanks(0, r, 80);
  Blanks(0, 23, 79);  // a full last row would scroll the grid
  return Place::BonusRoll;
}

}  // namespace game::guild
