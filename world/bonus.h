// world/bonus.h -- bonus items: falling, lying, vanishing
#pragma once

enum { BONUS_ITEM_COUNT = 5, BONUS_NONE_SLOT = -1 };

enum BonusKind {
    BONUS_NONE = 0,
    BONUS_DOUBLE_SHOT = 2,
    BONUS_STICKY_SHOT = 3,
    BONUS_SPLIT_ALL = 5,
    BONUS_FREEZE = 6,
    BONUS_EXTRA_LIFE = 7,
    BONUS_SHIELD = 8
};

enum { BONUS_LIFE_FRAMES = 200, BONUS_SIZE = 18, BONUS_FALL_PER_FRAME = 2 };

struct BonusItem {
    int x, y;
    int life;           // frames left while lying still
    int box_x, box_y;   // always 0
    int h, w;           // always 18
    int falling;
    int kind;
    int active;
};

extern BonusItem bonus_items[BONUS_ITEM_COUNT];

void bonuses_clear();
int bonus_random_kind();    // 5, 6, 8, 2 or 3, equally likely
// Returns the item's slot, or BONUS_NONE_SLOT when all 5 are in use (the drop is lost).
int bonus_drop(int kind, int x, int y);
void bonus_update(int i);
void bonus_draw(int i);
// Whether a dropped bonus of this kind may appear now: the extra life only while
// none was collected since the last reset and not on this level.
int bonus_may_drop(int kind);
