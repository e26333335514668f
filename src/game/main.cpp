#include "game/main.h"

#include "console/console.h"
#include "console/cp932.h"

namespace game {

// Stand-in until start-up and the town screen are in: a title and a key.
int GameMain() {
  con::Cls();
  con::Color(7);
  con::Locate(30, 10);
  con::Print(con::Sjis("ヴォルラニス"));
  for (;;) {
    if (!con::Inkey().empty()) return 0;
    con::Wait(1);
  }
}

}  // namespace game
