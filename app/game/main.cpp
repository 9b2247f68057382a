/*
 * Hands the process arguments to RunGame and returns its status.
 */
#include "app/game/GameStart.hpp"

int main(int argc, char** argv) { return app::RunGame(argc, argv); }
