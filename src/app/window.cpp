#include "console/frontend.h"
#include "main/main.h"

int main(int argc, char** argv) { return con::RunWindow(argc, argv, game::GameMain); }
