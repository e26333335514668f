// The pub's screen, menu and wait, and the run of its steps.
#include "town/pub.h"

#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "game/choices.h"
#include "game/message_pause.h"
#include "game/mouse.h"
#include "game/party.h"
#include "game/party_combat.h"
#include "game/scene_music.h"
#include "game/screen_text.h"
#include "magic/spells.h"
#include "settings/options_menu.h"
#include "sheet/chara.h"
#include "sheet/look.h"
#include "town/choice_wait.h"
#include "town/name_lists.h"
#include "town/pub_roster.h"

namespace game {
namespace {

// The lower row answers everything below it.
constexpr Choice kMenu[] = {
    {.box = {26, 382, 198, 405}, .keys = "1", .value = 1},
    {.box = {226, 382, 414, 405}, .keys = "2", .value = 2},
    {.box = {442, 382, 614, 405}, .keys = "3", .value = 3},
    {.box = {26, 407, 198, 430}, .keys = "4", .value = 4, .hit = {26, 407, 198, kOpenEdge}},
    {.box = {226, 407, 414, 430}, .keys = "5", .value = 5, .hit = {226, 407, 414, kOpenEdge}},
    {.box = {442, 407, 614, 430}, .keys = "0", .value = 0, .hit = {442, 407, 614, kOpenEdge}},
};

void DrawMenu(Game& g) {
  RosterNameList(g);
  const int n = PartySize(g);
  const bool nobodyWaits = g.PubWaitingCount == 0;
  // The labels start left of their boxes and are dimmed where the choice is no use.
  DrawButton(kMenu[0]);
  con::DrawText(16, 385, con::Sjis("1  パーティーに加える"), nobodyWaits || n > 5 ? 5 : 13);
  DrawButton(kMenu[1]);
  con::DrawText(216, 385, con::Sjis("2  パーティーからはずす"), n == 0 ? 5 : 13);
  DrawButton(kMenu[2]);
  con::DrawText(432, 385, con::Sjis("3  キャラクターを見る"), 13);
  DrawButton(kMenu[3]);
  con::DrawText(16, 410, con::Sjis("4  設定を変更する"), n == 0 ? 5 : 13);
  DrawButton(kMenu[4]);
  DrawButton(kMenu[5]);
  con::DrawText(216, 410, con::Sjis("5  呪文の効果を見る        0  外に出る"), 13);
}

// A waiting character's sheet, until a key or a click.
void ShowWaitingSheet(Game& g, int slot) {
  con::Cls();
  g.GameState[GameState::CurrentMember] = static_cast<float>(slot);
  LOOK(g);
  ArmClick(g);
  con::Color(4);
  float counter = 0;
  BlinkWait(g, 30, 22, kClickLeftButton, kHitAnyKey, counter);
}

// The roster slot of the n-th waiting character, or -1.
int WaitingSlot(const Game& g, int n) {
  int count = 0;
  for (int s = 0; s < 20; ++s)
    if (WaitsInTown(g, s) && ++count == n) return s;
  return -1;
}

int WaitingCount(const Game& g) {
  int count = 0;
  for (int s = 0; s < 20; ++s)
    if (WaitsInTown(g, s)) ++count;
  return count;
}

PubStep Chosen(int choice) {
  switch (choice) {
    case 0: return PubStep::Leave;
    case 1: return PubStep::Add;
    case 2: return PubStep::Remove;
    case 3: return PubStep::Inspect;
    case 4: return PubStep::Options;
    case 5: return PubStep::SpellList;
  }
  return PubStep::Prompt;
}

}  // namespace

bool AlignmentsClash(int a, int b) { return (a == 1 && b == 3) || (a == 3 && b == 1); }

std::vector<Choice> PartyRowChoices(int n) {
  static constexpr const char* kDigits[] = {"0", "1", "2", "3", "4", "5", "6"};
  std::vector<Choice> rows;
  // Drawn as buttons when a member leaves; at the prompt the names are text
  // and the same bands answer.
  for (int p = 1; p <= n && p <= 6; ++p)
    rows.push_back({.box = {372, 36 * p + 70, 477, 36 * p + 91}, .keys = kDigits[p], .value = p});
  return rows;
}

PubHit PubClick(int n, float x, float y) {
  const int choice = ChoiceOfClick(kMenu, x, y);
  if (choice >= 0) return {choice};
  // The party's rows on the right, the waiting names on the left: text, no
  // buttons. A click in the column of either answers there or nowhere.
  const Rect partyRow = PartyRowChoices(1).front().box;
  if (partyRow.x1 <= x && x <= partyRow.x2) {
    const int p = ChoiceOfClick(PartyRowChoices(n), x, y);
    return p > 0 ? PubHit{-1, p} : PubHit{};
  }
  const Rect waitingName = CandidateChoices(1).back().box;
  if (waitingName.x1 <= x && x <= waitingName.x2) return {-1, 0, true};
  return {};
}

int PubKey(const std::string& key) {
  // Every key but the digits 6 to 9 answers: a key that names no choice leaves.
  return ChoiceOfKey(kMenu, key, KeyDigit(key) > 5 ? -1 : 0);
}

PubStep PubPrompt(Game& g) {
  con::Color(7);
  con::Locate(54, 18);
  con::Print(con::Sjis("どうしますか ？"));
  con::DrawText(368, 352, con::Sjis("名前クリックでデータ確認できます"), 13);
  const TownInput in = WaitKeyOrClick(g);
  if (!in.click) return Chosen(PubKey(in.key));
  const float y = g.GameState[GameState::MouseY];
  const PubHit hit = PubClick(PartySize(g), g.GameState[GameState::MouseX], y);
  if (hit.choice >= 0) return Chosen(hit.choice);
  if (hit.position > 0) {
    g.GameState[GameState::CurrentMember] = g.PartyState[hit.position] - 1;
    g.GameState[GameState::MouseY] = static_cast<float>(hit.position * 1000);
    CHARA(g);
    return PubStep::Redraw;
  }
  if (hit.waiting) {
    // The name's band, whether or not its row is drawn as a button.
    const int k = ChoiceOfClick(CandidateChoices(WaitingCount(g)), g.GameState[GameState::MouseX], y);
    if (k > 0) {
      ShowWaitingSheet(g, WaitingSlot(g, k));
      return PubStep::Entrance;
    }
  }
  return PubStep::Prompt;
}

PubStep PubOptions(Game& g) {
  con::BoxFill(1, 286, 639, 431, 0);
  OptionsMenu(g);
  return PubStep::Entrance;
}

PubStep PubSpellList(Game& g) {
  SPELL(g);
  return PubStep::Entrance;
}

Where RunPub(Game& g) {
  // The pub always opens from the town, even with nobody to add or remove.
  bool fromTown = true;
  PubStep step = PubStep::Entrance;
  for (;;) {
    switch (step) {
      case PubStep::Entrance:
        PlaySceneMusic(g, "PUB");
        [[fallthrough]];
      case PubStep::Redraw:
        CCHEC3(g);
        HYOJI4(g);
        [[fallthrough]];
      case PubStep::Menu:
        if (!fromTown && g.PubWaitingCount == 0 && PartySize(g) == 0) {
          step = PubStep::Leave;
          break;
        }
        fromTown = false;
        [[fallthrough]];
      case PubStep::MenuDraw:
        DrawMenu(g);
        [[fallthrough]];
      case PubStep::Prompt: step = PubPrompt(g); break;
      case PubStep::Add: step = AddToParty(g); break;
      case PubStep::Remove: step = RemoveFromParty(g); break;
      case PubStep::Inspect: step = InspectMember(g); break;
      case PubStep::Options: step = PubOptions(g); break;
      case PubStep::SpellList: step = PubSpellList(g); break;
      case PubStep::Leave:
        CloseSceneMusic(g);
        return Where::Town;
    }
  }
}

Where PubEntrance(Game& g) { return RunPub(g); }

}  // namespace game
