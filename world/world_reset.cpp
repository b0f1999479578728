// world/world_reset.cpp -- the world's tables emptied: their slots freed, or zero-filled as at program start
#include "world/world_reset.h"

#include <string.h>

#include "world/ball.h"
#include "world/block.h"
#include "world/bonus.h"
#include "world/ladder.h"
#include "world/player.h"
#include "world/popup.h"
#include "world/shot.h"

void world_tables_clear()
{
    balls_clear();
    blocks_clear();
    ladders_clear();
    shots_clear();
    bonuses_clear();
    popups_clear();
}

void world_reset()
{
    memset(balls, 0, sizeof balls);
    memset(blocks, 0, sizeof blocks);
    memset(ladders, 0, sizeof ladders);
    memset(shots, 0, sizeof shots);
    memset(bonus_items, 0, sizeof bonus_items);
    memset(popups, 0, sizeof popups);
    memset(&Player, 0, sizeof Player);
}
