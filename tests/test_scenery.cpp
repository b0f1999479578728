// tests/test_scenery.cpp -- the still picture kept in a copy shows what drawing the background, the ring, the blocks and the ladders every pass shows
#include <SDL/SDL.h>
#include <gtest/gtest.h>
#include <stdint.h>
#include <string.h>
#include <string>
#include <vector>

#include "graphics/image.h"
#include "graphics/sprite_image.h"
#include "graphics/sprite_object.h"
#include "platform/buttons.h"
#include "platform/demo_play.h"
#include "platform/romdisk.h"
#include "shell/game.h"
#include "tests/support/demo_replay.h"
#include "tests/support/replay.h"
#include "world/ball.h"
#include "world/block.h"
#include "world/field.h"
#include "world/ladder.h"
#include "world/level.h"
#include "world/player.h"
#include "world/scenery.h"
#include "world/shot.h"
#include "world/world_reset.h"

namespace {

// A Fletcher sum of the screen's visible pixels, 64 bits at a time (rows are
// a whole number of words at 320 pixels): any one word changed changes it, and
// where a change lies counts.
uint64_t screen_hash()
{
    uint64_t sum = 0, sum_of_sums = 0;
    size_t words = (size_t)screen->w * screen->format->BytesPerPixel / sizeof(uint64_t);
    for (int y = 0; y < screen->h; y++) {
        const Uint8 *row = (const Uint8 *)screen->pixels + y * screen->pitch;
        for (size_t i = 0; i < words; i++) {
            uint64_t w;
            memcpy(&w, row + i * sizeof w, sizeof w);
            sum += w;
            sum_of_sums += sum;
        }
    }
    return sum ^ (sum_of_sums * 0x9e3779b97f4a7c15ull);
}

struct DemoScreens {
    std::vector<uint64_t> screens;      // after each pass's flip
    std::vector<uint64_t> states;
};

DemoScreens demo_screens(const std::string &name, int copy)
{
    DemoScreens run;
    if (!demo_replay_start(demo_path(name)))
        return run;
    scenery_enabled = copy;
    unsigned passes = 0, polls = 0;
    uint64_t end_hash = 0;
    EXPECT_TRUE(demo_end(&passes, &polls, &end_hash)) << name;
    for (unsigned pass = 0; pass < passes; pass++) {
        int quit = replay_pass();
        run.screens.push_back(screen_hash());
        if (quit)
            break;
    }
    run.states = replay_hashes();
    demo_replay_finish();
    return run;
}

// Every recorded game, played with the copy and with every pass drawn in order
// on the screen: the same game and, after every pass, the same screen. Between
// them they break blocks, take the shield next to ladders and blocks, clear
// every level (each new background and layout), die and end a game.
TEST(Scenery, EveryRecordedGameShowsTheSameScreenAfterEveryPass)
{
    static const char *const demos[] = {
        "all_levels", "bonuses", "death_and_game_over", "extra_life_600", "level1_cleared",
    };
    for (const char *name : demos) {
        DemoScreens copied = demo_screens(name, 1);
        DemoScreens drawn = demo_screens(name, 0);
        ASSERT_FALSE(drawn.screens.empty()) << name;
        ASSERT_EQ(copied.states, drawn.states) << name;
        ASSERT_EQ(copied.screens.size(), drawn.screens.size()) << name;
        size_t first = 0;
        while (first < drawn.screens.size() && copied.screens[first] == drawn.screens[first])
            first++;
        EXPECT_EQ(first, drawn.screens.size()) << name << ": the screens first differ after pass " << first;
    }
}

// A level entered as the title pass enters it, then changes made to the tables
// between passes. Each check draws the still picture as the play pass does and,
// on a surface of its own, the plain way: the background, the ring, every
// block and every ladder.
class SceneryChanges : public ::testing::Test {
protected:
    SDL_Surface *plain = 0;

    void SetUp() override
    {
        replay_start({}, 100000);
        plain = SDL_CreateRGBSurface(SDL_SWSURFACE, screen->w, screen->h, screen->format->BitsPerPixel,
                                     screen->format->Rmask, screen->format->Gmask, screen->format->Bmask, 0);
        ASSERT_TRUE(plain);
    }
    void TearDown() override
    {
        SDL_FreeSurface(plain);
        replay_finish();
    }

    static void enter(int number)
    {
        game_state = STATE_TITLE;
        level = number;
        replay_input(replay_polls(), BUTTON_A, 1);
        replay_input(replay_polls() + 1, BUTTON_A, 0);
        replay_pass();
        ASSERT_EQ(game_state, STATE_PLAY);
        ASSERT_EQ(level, number);
    }

    // The first pixel where the two drawings differ, or "".
    std::string still_difference()
    {
        scenery_draw(level);
        if (!image_slots[SLOT_BACKGROUND])
            return "no background loaded";
        SDL_Surface *shown = screen;
        screen = plain;
        SDL_BlitSurface(image_slots[SLOT_BACKGROUND], 0, plain, 0);
        player_shield_ring_draw();
        for (int i = 0; i < BLOCK_COUNT; i++)
            block_draw(i);
        for (int i = 0; i < LADDER_COUNT; i++)
            ladder_draw(i);
        screen = shown;
        for (int y = 0; y < screen->h; y++)
            if (memcmp((Uint8 *)screen->pixels + y * screen->pitch, (Uint8 *)plain->pixels + y * plain->pitch,
                       (size_t)screen->w * screen->format->BytesPerPixel) != 0)
                for (int x = 0; x < screen->w; x++)
                    if (((Uint16 *)((Uint8 *)screen->pixels + y * screen->pitch))[x]
                        != ((Uint16 *)((Uint8 *)plain->pixels + y * plain->pitch))[x])
                        return "pixel " + std::to_string(x) + "," + std::to_string(y);
        return "";
    }

    // The rest of a pass drawn over the picture, as balls and the player are:
    // the next picture must put back what lay under them.
    static void sprites_over(int x, int y)
    {
        sprite_image_blit(SPRITE_BALL_1, x, y);
        sprite_image_blit(SPRITE_PLAYER_STANDING, x + 40, y + 20);
    }

    static int first_block(int breakable)
    {
        for (int i = 0; i < BLOCK_COUNT; i++)
            if (blocks[i].active == 1 && block_is_breakable(blocks[i].kind) == breakable)
                return i;
        return -1;
    }
    static int first_ladder()
    {
        for (int i = 0; i < LADDER_COUNT; i++)
            if (ladders[i].active == 1)
                return i;
        return -1;
    }
    // The lowest level with a solid and a breakable block and a ladder, its
    // background loaded as playing through the levels before it loads it.
    static int level_with_everything()
    {
        for (int n = 1; n <= LEVEL_COUNT; n++) {
            background_load(n);
            level_setup(n);
            if (first_block(0) >= 0 && first_block(1) >= 0 && first_ladder() >= 0)
                return n;
        }
        return -1;
    }

    static void shield_at(int x, int y)
    {
        Player.shield_on = 1;
        Player.shield_timer = SHIELD_TIMER_OFF;
        Player.x = x;
        Player.y = y;
    }
};

// Each change, one after another on the same level, with the rest of a pass
// drawn over the picture in between.
TEST_F(SceneryChanges, EveryChangeToTheTablesIsDrawnAsThePlainOrderDrawsIt)
{
    int n = level_with_everything();
    ASSERT_GT(n, 0) << "no level with solid and breakable blocks and a ladder";
    enter(n);
    ASSERT_EQ(still_difference(), "") << "entering level " << n;
    int breakable = first_block(1), solid = first_block(0), ladder = first_ladder();
    Block &b = blocks[breakable];
    Ladder &l = ladders[ladder];

    struct Change {
        const char *what;
        void (*apply)(int breakable, int solid, int ladder);
    };
    static const Change changes[] = {
        { "nothing changed", [](int, int, int) {} },
        { "a breakable block broken by a shot", [](int i, int, int) {
              int slot = shot_fire(Player.weapon);
              ASSERT_NE(slot, SHOT_NONE);
              Shot &s = shots[slot];
              s.x = blocks[i].x + blocks[i].w / 2;
              s.base_y = FIELD_FLOOR_Y;
              s.y = blocks[i].y + 1;
              s.length = s.base_y - s.y;
              Player.shots_out += 1;
              shot_update(slot);
              EXPECT_EQ(blocks[i].active, 0) << "the shot did not break the block";
          } },
        { "a block's picture changed", [](int, int i, int) {
              sprite_object_set_image(blocks[i].object, SPRITE_SQUARE_BREAKABLE);
          } },
        { "a block's sprite object moved half off the screen", [](int, int i, int) {
              sprite_object_move(blocks[i].object, -5, 3);
          } },
        { "a block's sprite object freed", [](int, int i, int) { sprite_object_free(blocks[i].object); } },
        { "a ladder moved and shortened", [](int, int, int i) {
              ladders[i].x += 9;
              ladders[i].rungs -= 2;
          } },
        { "a ladder taken away", [](int, int, int i) { ladders[i].active = 0; } },
        { "a ladder past the bottom of the screen", [](int, int, int i) {
              ladders[i].active = 1;
              ladders[i].rungs = 1000;
          } },
    };
    for (const Change &c : changes) {
        sprites_over(b.x, b.y);
        sprites_over(l.x, l.y + 10);
        c.apply(breakable, solid, ladder);
        EXPECT_EQ(still_difference(), "") << c.what;
        EXPECT_EQ(still_difference(), "") << c.what << ", drawn again";
    }
}

// The ring is drawn before the blocks and ladders: over a ladder, over a
// block, over both and over neither, and on odd frames of its countdown.
TEST_F(SceneryChanges, TheShieldRingLiesUnderBlocksAndLadders)
{
    int n = level_with_everything();
    ASSERT_GT(n, 0);
    enter(n);
    const Block &b = blocks[first_block(0)];
    const Ladder &l = ladders[first_ladder()];
    struct Place { const char *what; int x, y; };
    const Place places[] = {
        { "on a ladder", l.x + 2, l.y + 4 },
        { "on a block", b.x + 3, b.y - 10 },
        { "in the open", 150, 10 },
        { "half off the screen", -20, 200 },
        { "on a ladder again", l.x, l.y },
    };
    for (const Place &p : places) {
        shield_at(p.x, p.y);
        EXPECT_EQ(still_difference(), "") << p.what;
        sprites_over(p.x, p.y);
    }
    Player.shield_timer = 30;
    for (int frame = 0; frame < 2; frame++) {
        frame_counter = frame;
        EXPECT_EQ(still_difference(), "") << "countdown, frame " << frame;
    }
}

// Whole new layouts: another level on the same background and on another,
// the tables rewritten directly (as the bench stages its scenes), every table
// emptied, and a sprite's pixels changed.
TEST_F(SceneryChanges, NewLayoutsAndPicturesAreDrawnWhole)
{
    enter(1);
    ASSERT_EQ(still_difference(), "");
    level = 2;
    level_setup(2);             // the same background
    EXPECT_EQ(still_difference(), "") << "level 2";
    level = 4;                  // another background
    level_setup(4);
    EXPECT_EQ(still_difference(), "") << "level 4";
    sprite_objects_clear();
    player_reset_life();
    world_tables_clear();
    EXPECT_EQ(still_difference(), "") << "every table emptied";
    for (int i = 0; i < BLOCK_COUNT; i++)
        block_create(8 + 24 * (i % 12), 16 + 20 * (i / 12), BLOCK_KIND_FIRST + i % 8);
    for (int i = 0; i < LADDER_COUNT; i++)
        ladder_create(10 + 30 * i, 8, 48);
    EXPECT_EQ(still_difference(), "") << "every table full";
    int id = BLOCK_KIND_FIRST;
    SDL_Surface *s = sprite_images[id].surface;
    ASSERT_TRUE(s);
    SDL_Rect r = { 0, 0, 4, 4 };
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, 10, 200, 30, 255));
    sprite_image_changed(id);
    EXPECT_EQ(still_difference(), "") << "a block's sprite repainted";
    background_loaded_level = 0;
    background_show(4);         // the same background loaded again
    EXPECT_EQ(still_difference(), "") << "the background loaded again";
}

}  // namespace
