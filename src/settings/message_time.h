#pragma once
// The message display time screen, in its two forms: SetMessageTime (the
// main routine's, below text row 8) and TCH (the fight's, between the top
// rows and the party panel). Both set GameState MessageTime from a key or one
// of 100 numbered buttons and "無限".
#include <vector>

#include "game/choices.h"
#include "game/game.h"

namespace game {

// Where one form of the screen draws, erases and takes its clicks.
struct MessageTimeForm {
  int entryRowFirst, entryRowLast;      // text rows blanked on entry
  int entryX1, entryY1, entryX2, entryY2;  // filled black on entry
  int top, pitch;                       // the grid's top and row pitch
  int clickBottom;                      // lowest y of the click area
  bool fightForm;                       // question drawn, setting at (66, 6)
  int noteY, legendY;
  int leaveX1, leaveY1, leaveX2, leaveY2;  // filled black on leaving
  int leaveRowFirst, leaveRowLast;      // text rows blanked on leaving
};

extern const MessageTimeForm kMainMessageTimeForm;
extern const MessageTimeForm kFightMessageTimeForm;

// The form's buttons: "無限" first, valued 10000 (key "9"), then button n
// valued n x 100; the keys "0" to "8" choose the buttons 0, 1, 4, ... 64.
std::vector<Choice> MessageTimeChoices(const MessageTimeForm& form);

// The message-time screen of the main routine.
void SetMessageTime(Game& g);
// The fight's message-time screen: waits for a value and leaves it in GameState MessageTime.
void TCH(Game& g);

}  // namespace game
