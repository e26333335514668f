#include "console/frontend.h"
#include "game/main.h"

int main(int argc, char** argv) { return con::RunHeadless(argc, argv, game::GameMain); }
