// The town's button tables at every edge: where each button answers a click
// and where it is drawn, for the item list, the pub's rows and names, the
// pub's look at the party and the shop's buying strip.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "common/choice_edges.h"
#include "town/item_list.h"
#include "town/pub.h"
#include "town/pub_roster.h"
#include "town/shop.h"

namespace game {
namespace town_choice_areas {

using testing_support::AnswersWithin;
using testing_support::DrawnAt;

TEST(TownChoiceAreas, EachButtonAnswersAndIsDrawnToItsEdges) {
  ShopVisit v;
  v.StockRow = 16;         // a full page: the fast forward and next answer
  v.StockPageNumber = 2;   // past the first: so do previous and first
  const std::vector<Choice> list = TownItemListChoices(8), party = PartyRowChoices(6), waiting = CandidateChoices(20),
                            look = PubLookChoices(6), buy = BuyChoices(v);
  struct Table {
    const char* name;
    const std::vector<Choice>* choices;
  };
  const Table tables[] = {{"list", &list}, {"party", &party}, {"waiting", &waiting}, {"look", &look}, {"buy", &buy}};
  constexpr int kOpen = kOpenEdge;
  struct Row {
    const char* table;
    int value;
    Rect box;   // as drawn
    Rect area;  // where a click answers
  };
  const Row rows[] = {
      {"list", 0, {162, 385, 238, 425}, {162, 385, 238, 425}},
      {"list", 1, {162, 85, 500, 113}, {162, 85, 500, 113}},
      {"list", 8, {162, 337, 500, 365}, {162, 337, 500, 365}},
      {"party", 1, {372, 106, 477, 127}, {372, 106, 477, 127}},
      {"party", 6, {372, 286, 477, 307}, {372, 286, 477, 307}},
      {"waiting", 0, {451, 390, 509, 420}, {451, 390, 509, 420}},
      {"waiting", 1, {12, 18, 116, 35}, {12, 18, 116, 35}},
      {"waiting", 20, {12, 360, 116, 377}, {12, 360, 116, 377}},
      // The back button answers across the width below the boxes, each
      // member's band across the width one pixel lower than its box.
      {"look", 0, {403, 413, 605, 430}, {-kOpen, 413, kOpen, kOpen}},
      {"look", 1, {12, 0, 638, 51}, {-kOpen, 1, kOpen, 52}},
      {"look", 6, {12, 360, 638, 411}, {-kOpen, 361, kOpen, 412}},
      // The strip: leave to the window's right, the fast forward from its left.
      {"buy", buy[0].value, {519, 400, 639, 428}, {519, 400, kOpen, 428}},
      {"buy", buy[1].value, {13, 400, 53, 428}, {-kOpen, 400, 53, 428}},
      {"buy", buy[5].value, {81, 400, 201, 428}, {81, 400, 201, 428}},
      {"buy", buy[6].value, {227, 400, 347, 428}, {227, 400, 347, 428}},
      {"buy", buy[7].value, {373, 400, 493, 428}, {373, 400, 493, 428}},
      {"buy", buy[kBuyRowsFrom].value, {10, 36, 320, 53}, {10, 36, 320, 53}},
      {"buy", buy[kBuyRowsFrom + 14].value, {10, 288, 320, 305}, {10, 288, 320, 305}},
  };
  for (const Row& r : rows) {
    for (const Table& t : tables) {
      if (std::string_view(t.name) != r.table) continue;
      EXPECT_TRUE(AnswersWithin(*t.choices, r.value, r.area)) << r.table;
      EXPECT_TRUE(DrawnAt(*t.choices, r.value, r.box)) << r.table;
    }
  }
}

}  // namespace town_choice_areas
}  // namespace game
