// tests/support/replay_bot.h -- a player for replays: answers the waits, dodges the balls, fires
#pragma once
#include <string>

enum { REPLAY_BOT_POLL_LIMIT = 400000 };

// Starts a replay of the game in game_dir (by default the source tree, whose
// romdisk/ the build makes) with the bot at the buttons. It answers every wait
// with a press and release of A; with plays 1 it also walks and fires in play:
// at each poll it predicts the balls (floor, walls and shots, not blocks) for a
// short while and takes the safest of walking toward the lowest ball, standing
// and fleeing, with or without a shot fired now. With plays 0 it never moves
// or fires.
void replay_bot_start(int plays, const std::string &game_dir = BALLBURST_GAME_DIR);
