/*
 * Runs the game's main function under the headless front end.
 */
#include "frontend/front_ends.h"
#include "main/main.h"
#include "program/program.h"

int main(int argc, char** argv) {
  return con::RunProgram([&] { return con::RunHeadless(argc, argv, game::GameMain); });
}
