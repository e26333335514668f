/*
 * Moves whole characters between roster slots, to close the gap after a deletion or to exchange
 * two of them. Both operations then correct PartyState, whose entries from 1 on hold slot + 1, so
 * the party keeps pointing at the same characters.
 */
#include "guild/roster_rows.h"

#include <utility>

#include "runtime/numeric.h"
#include "game/features.h"
#include "game/party.h"

namespace game::guild {
namespace {

bool CharacterColumn(int col) { return col != MemberStats::GlobalColumn; }

void CopyCharacter(Game& g, int from, int to) {
  for (int col = 0; col < 86; ++col)
    if (CharacterColumn(col)) g.MemberStats(to, col) = g.MemberStats(from, col);
  for (int v = 0; v < 6; ++v) g.MemberValues(to, v) = g.MemberValues(from, v);
  g.MemberNames[to] = g.MemberNames[from];
  for (int f = 0; f < 15; ++f) g.MemberFeatures(to, f) = g.MemberFeatures(from, f);
}

}  // namespace

void DeleteFromRoster(Game& g, int T) {
  // Upward order matters: each slot is copied before it is overwritten. With T 19 nothing moves
  // and the slot is only emptied.
  for (int r = T; r < 19; ++r) CopyCharacter(g, r + 1, r);
  g.MemberNames[19] = "";
  for (int col = 0; col < 86; ++col)
    if (CharacterColumn(col)) g.MemberStats(19, col) = 0;
  for (int v = 0; v < 6; ++v) g.MemberValues(19, v) = 0;
  SetDefaultFeatures(g, 19);

  const int n = PartySize(g);
  int p = 0;
  for (int i = 1; i <= n; ++i) {
    // With T 4, a party of 3, 5, 8 loses the 5 and the 8 becomes 7, leaving 3, 7.
    if (g.PartyState[i] == T + 1)
      p = i;
    else if (g.PartyState[i] > T + 1)
      g.PartyState[i] -= 1;
  }
  if (p == 0) return;
  for (int k = p; k <= n - 1; ++k) g.PartyState[k] = g.PartyState[k + 1];
  g.PartyState[n] = 0;
  g.PartyState[PartyState::Count] = static_cast<float>(n - 1);
}

void ExchangeInRoster(Game& g, int T, int P) {
  for (int col = 0; col < 86; ++col)
    if (CharacterColumn(col)) std::swap(g.MemberStats(T, col), g.MemberStats(P, col));
  for (int v = 0; v < 6; ++v) std::swap(g.MemberValues(T, v), g.MemberValues(P, v));
  std::swap(g.MemberNames[T], g.MemberNames[P]);
  for (int f = 0; f < 15; ++f) std::swap(g.MemberFeatures(T, f), g.MemberFeatures(P, f));

  const int n = PartySize(g);
  // The tests below read this copy: in PartyState itself, an entry just changed to P + 1 would
  // match the second test and change back.
  for (int i = 1; i <= n; ++i) g.GameState[i + 1] = g.PartyState[i];
  for (int i = 1; i <= n; ++i) {
    if (g.GameState[i + 1] == T + 1) g.PartyState[i] = static_cast<float>(P + 1);
    if (g.GameState[i + 1] == P + 1) g.PartyState[i] = static_cast<float>(T + 1);
  }
}

}  // namespace game::guild
