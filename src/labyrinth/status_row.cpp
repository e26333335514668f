// The party's spell effects around the view: their upkeep before the view is
// drawn, and the status row above the frame after it.
#include <string>

#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "game/packed.h"
#include "game/party.h"
#include "game/rare_items.h"
#include "labyrinth/map3d.h"

namespace game {

namespace {

int CasterOf(float effect) { return con::CInt(con::Int(static_cast<con::Ext>(effect) / 1000)); }

void EndProtection(Game& g) {
  g.PartyState[PartyState::ProtectionSpell] = 0;
  int n = PartySize(g);
  for (int p = 1; p <= n; ++p) g.MemberStats(RosterSlotAt(g, p), MemberStats::ProtectionAC) = 0;
}

// A 32-bit integer as the platform prints it: a blank or "-" before, one
// blank after.
std::string LongText(int32_t n) { return con::NumExpr(n); }

// A field is blanked over the widest text it can show, so that a shorter
// text never leaves the tail of a longer one behind.
std::string Field(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

}  // namespace

void PartyEffectUpkeep(Game& g) {
  const int effects[] = {PartyState::LightSpell, PartyState::ProtectionSpell, PartyState::IdentifySpell};
  int n = PartySize(g);
  for (int p = 1; p <= n; ++p) {
    int s = RosterSlotAt(g, p);
    if (CanAct(g.MemberStats(s, MemberStats::Condition))) continue;
    for (int e : effects) {
      if (CasterOf(g.PartyState[e]) != s) continue;
      if (e == PartyState::ProtectionSpell) EndProtection(g);
      else g.PartyState[e] = 0;
    }
  }
  // An effect outlives neither its caster's fitness nor his place in the
  // party: one cast by a member who has since left ends too.
  for (int e : effects) {
    if (g.PartyState[e] == 0) continue;
    bool inParty = false;
    for (int p = 1; p <= n && !inParty; ++p) inParty = RosterSlotAt(g, p) == CasterOf(g.PartyState[e]);
    if (inParty) continue;
    if (e == PartyState::ProtectionSpell) EndProtection(g);
    else g.PartyState[e] = 0;
  }
}

void StatusRow(Game& g, ViewPainter& p) {
  const float stone = g.GameState[GameState::StoneEffect];
  if (stone > 0) {
    p.Color(static_cast<int>(StonePowerOf(stone)));
    p.Locate(1, 0);
    p.Print(con::Sjis("●"));
  }
  p.Color(6);

  p.Locate(14, 0);
  p.Print(Field(g.PartyState[PartyState::IdentifySpell] > 0 ? con::Sjis("識別") : "", 4));

  const float light = g.PartyState[PartyState::LightSpell];
  std::string lightText;
  if (light >= 1) {
    int steps = static_cast<int>(con::Mod(light, 1000));
    lightText = steps == 999 ? con::Sjis("照明 持続") : con::Sjis("照明残") + LongText(steps);
  }
  p.Locate(24, 0);
  p.Print(Field(lightText, 11));

  const float protection = g.PartyState[PartyState::ProtectionSpell];
  std::string protectionText;
  if (protection > 0)
    protectionText = con::Sjis("防御 ") + LongText(-static_cast<int32_t>(con::Mod(protection, 1000)));
  p.Locate(38, 0);
  p.Print(Field(protectionText, 11));

  const float memory = g.GameState[GameState::MemoryUses];
  p.Locate(52, 0);
  p.Print(Field(memory > 0 ? "MEMORY" + con::Sjis("残") + con::NumSingle(memory) : "", 13));

  p.Locate(68, 0);
  p.Print(Field(g.GameState[GameState::ExpertMode] > 0 ? "Expert Mode" : "", 11));

  if (g.GameState[GameState::ScreenMode] == 1) {
    p.Box(0, 320, 639, 431, 13);
    p.BoxFill(1, 321, 638, 430, 0);
  }
}

}  // namespace game
