#include "console/frontend.h"
#include "main/main.h"

int main(int argc, char** argv) { return con::RunHeadless(argc, argv, game::GameMain); }
