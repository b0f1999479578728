// tests/make_demos.cpp -- records the games of tests/demos/: a planner finds the inputs, the journal keeps them
//
//   make_demos DIR [NAME...]   writes DIR/NAME.demo for each NAME (every demo by default)
//
// Run from anywhere; the game runs headless in the build tree, whose romdisk/
// the build makes. A demo is found in two steps. First a planner plays: every
// few passes it saves the whole game state, tries each short plan of buttons
// on the real game (walking, climbing, firing), puts the state back and takes
// the plan that lives longest and scores most. When a life is lost anyway it
// plays the level again from its start with other settings, where the demo
// asks for that. Then the buttons it chose are played again from start-up
// with the journal recording, until a quit after the demo's goal. The expected
// summaries beside the demos come from the game itself (tests/README.md).
#include <SDL/SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <vector>

#include "graphics/image.h"
#include "graphics/sprite_object.h"
#include "platform/buttons.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "shell/demo_run.h"
#include "shell/game.h"
#include "shell/input.h"
#include "tests/support/button_script.h"
#include "tests/support/replay.h"
#include "world/ball.h"
#include "world/block.h"
#include "world/bonus.h"
#include "world/ladder.h"
#include "world/player.h"
#include "world/popup.h"
#include "world/shot.h"

namespace {

enum {
    POLL_LIMIT = 100000000,
    LEVEL_PASS_LIMIT = 8000,    // passes a level may take before the planner tries again
    FIRE_EVERY = 10,            // a long plan's shots
    CLIMB_PASSES = 64,          // a long plan's climb: a ladder of 12 rungs and more
    PASSES_AFTER_GOAL = 40      // passes played on after the goal, before the quit
};

// ---- the buttons held, pass by pass

struct Held {
    int left, right, up, down, a;
};

// wanted[k]: what is held from pass k + 1 on, pushed at pass k's first poll.
std::vector<Held> wanted;
int pass_index;         // passes run so far
int pass_in_play;       // the pass being run began in play
int pass_polled;        // and made its first poll
int quit_pass = -1;     // the pass whose first poll quits, or -1
Held pushed;            // what the events pushed so far hold

void held_push(const Held &h)
{
    const struct { int Held::*field; int button; } buttons[] = {
        { &Held::left, BUTTON_LEFT }, { &Held::right, BUTTON_RIGHT }, { &Held::up, BUTTON_UP },
        { &Held::down, BUTTON_DOWN }, { &Held::a, BUTTON_A },
    };
    for (const auto &b : buttons) {
        if (pushed.*b.field != h.*b.field) {
            button_push(b.button, h.*b.field);
            pushed.*b.field = h.*b.field;
        }
    }
}

// In play the pass's one poll gives the plan's buttons; outside play every
// poll releases the rest and presses or releases A, so each wait ends.
void planner_feed(unsigned)
{
    clock_advance(1);
    if (pass_polled && pass_in_play)
        return;
    int first = !pass_polled;
    pass_polled = 1;
    if (first && pass_index == quit_pass) {
        button_push(SCRIPT_QUIT, 1);
        return;
    }
    if (pass_in_play)
        held_push(wanted[pass_index]);
    else
        held_push({ 0, 0, 0, 0, !pushed.a });
}

// One pass of the real game, with the bookkeeping the feed needs.
int pass_run(int (*pass)())
{
    pass_in_play = game_state == STATE_PLAY;
    pass_polled = 0;
    while ((int)wanted.size() <= pass_index)
        wanted.push_back({ 0, 0, 0, 0, 0 });
    int quit = pass();
    pass_index++;
    return quit;
}

// Start-up again, with the planner's feed and no buttons held.
void run_start()
{
    replay_finish();
    replay_start({}, POLL_LIMIT);
    events_set_feed(planner_feed);
    pass_index = 0;
    pushed = { 0, 0, 0, 0, 0 };
}

// ---- the whole game state, saved and put back around a trial

struct Snapshot {
    Ball balls[BALL_COUNT];
    Block blocks[BLOCK_COUNT];
    Ladder ladders[LADDER_COUNT];
    Shot shots[SHOT_COUNT];
    BonusItem bonus_items[BONUS_ITEM_COUNT];
    ScorePopup popups[POPUP_COUNT];
    SpriteObject sprite_objects[SPRITE_OBJECT_COUNT];
    PlayerRecord player;
    int game_state, level, frame_counter, ball_phase;
    int up, left, down, right, a, b, x;
};

Snapshot saved;

void snapshot_take(Snapshot &s)
{
    memcpy(s.balls, balls, sizeof balls);
    memcpy(s.blocks, blocks, sizeof blocks);
    memcpy(s.ladders, ladders, sizeof ladders);
    memcpy(s.shots, shots, sizeof shots);
    memcpy(s.bonus_items, bonus_items, sizeof bonus_items);
    memcpy(s.popups, popups, sizeof popups);
    memcpy(s.sprite_objects, sprite_objects, sizeof sprite_objects);
    s.player = Player;
    s.game_state = game_state;
    s.level = level;
    s.frame_counter = frame_counter;
    s.ball_phase = ball_phase;
    s.up = button_up, s.left = button_left, s.down = button_down, s.right = button_right;
    s.a = button_a, s.b = button_b, s.x = button_x;
}

void snapshot_put_back(const Snapshot &s)
{
    memcpy(balls, s.balls, sizeof balls);
    memcpy(blocks, s.blocks, sizeof blocks);
    memcpy(ladders, s.ladders, sizeof ladders);
    memcpy(shots, s.shots, sizeof shots);
    memcpy(bonus_items, s.bonus_items, sizeof bonus_items);
    memcpy(popups, s.popups, sizeof popups);
    memcpy(sprite_objects, s.sprite_objects, sizeof sprite_objects);
    Player = s.player;
    game_state = s.game_state;
    level = s.level;
    frame_counter = s.frame_counter;
    ball_phase = s.ball_phase;
    button_up = s.up, button_left = s.left, button_down = s.down, button_right = s.right;
    button_a = s.a, button_b = s.b, button_x = s.x;
}

// ---- the planner

struct Settings {
    int decide;     // passes between two choices
    int horizon;    // passes a trial looks ahead
    int seeks_bonuses;
};

const Settings tries[] = {
    { 4, 40, 0 }, { 4, 56, 0 }, { 3, 32, 0 }, { 6, 64, 0 }, { 2, 48, 0 }, { 5, 80, 0 },
};
enum { TRIES = sizeof tries / sizeof tries[0] };

enum { STAND, LEFT, RIGHT, UP, DOWN, DIRECTIONS };

Held held_of(int direction, int a)
{
    return { direction == LEFT, direction == RIGHT, direction == UP, direction == DOWN, a };
}

int route_target(int *x);

// Where the planner wants the player: where a route says, under the lowest
// ball, or on a bonus item.
int target_x(int seeks_bonuses)
{
    int route_x;
    if (route_target(&route_x))
        return route_x;
    if (seeks_bonuses)
        for (const BonusItem &item : bonus_items)
            if (item.active && !item.falling && item.kind != BONUS_DOUBLE_SHOT
                && item.kind != BONUS_STICKY_SHOT)
                return item.x - 7;
    int best = -1;
    for (int i = 0; i < BALL_COUNT; i++)
        if (balls[i].active && (best < 0 || balls[i].y > balls[best].y))
            best = i;
    return best < 0 ? Player.x : (int)balls[best].x;
}

SDL_Surface *tiny_screen;

// A plan: up to three directions, each for its passes (the last to the
// horizon), with a shot at once (fire 1), one every FIRE_EVERY passes (fire 2) or none.
struct Plan {
    int first, first_passes, second, second_passes, then, fire, horizon;
};

int plan_direction(const Plan &p, int j)
{
    if (j < p.first_passes)
        return p.first;
    if (j < p.first_passes + p.second_passes)
        return p.second;
    return p.then;
}

// Tries one plan on the real game from the saved state; higher is better.
double plan_value(const Settings &s, const Plan &p)
{
    snapshot_put_back(saved);
    int score = Player.score, lives = Player.lives;
    int goal_x = target_x(s.seeks_bonuses);
    int blocks_before = 0;
    for (const Block &b : blocks)
        blocks_before += b.active;
    for (int j = 0; j < p.horizon; j++) {
        game_pass();
        if (game_state == STATE_DYING || Player.lives < lives)
            return -1e9 + j;
        if (game_state == STATE_LEVEL_CLEARED)
            return 1e9 - j;
        // What the poll at the end of this pass would have set.
        int shoots = p.fire == 1 ? j == 0 : p.fire == 2 ? j % FIRE_EVERY == 0 : 0;
        Held h = held_of(plan_direction(p, j), shoots);
        button_left = h.left, button_right = h.right, button_up = h.up, button_down = h.down;
        button_a = h.a;
    }
    int lying = 0, standing = 0;
    for (const BonusItem &item : bonus_items)
        lying += item.active;
    for (const Block &b : blocks)
        standing += b.active;
    // A broken block counts as points: it may be what keeps a ball out of reach.
    return (Player.score - score) * 100.0 - abs(Player.x - goal_x) - lying * 50.0 * s.seeks_bonuses
        + (blocks_before - standing) * 2000.0;
}

// Chooses the next `decide` passes' buttons from the state before pass pass_index:
// short plans of walking and firing, and long ones that climb (or go down) a
// ladder first, so that a wall between the player and the balls is crossed.
void plan_choose(const Settings &s)
{
    std::vector<Plan> plans;
    for (int fire = 1; fire >= 0; fire--)
        for (int first = 0; first < DIRECTIONS; first++)
            for (int then : { first, (int)STAND })
                plans.push_back({ first, s.decide, then, 0, then, fire, s.horizon });
    for (int step : { (int)LEFT, (int)RIGHT })
        for (int step_passes : { 0, 6, 12 })
            for (int climb : { (int)UP, (int)DOWN })
                for (int then : { (int)LEFT, (int)RIGHT })
                    for (int fire : { 0, 2 })
                        plans.push_back({ step, step_passes, climb, CLIMB_PASSES, then, fire,
                                          step_passes + CLIMB_PASSES + s.horizon });

    snapshot_take(saved);
    SDL_Surface *real_screen = screen;
    screen = tiny_screen;
    events_set_feed(0);
    double best = -2e9;
    Plan chosen = plans[0];
    for (const Plan &p : plans) {
        double v = plan_value(s, p);
        if (v > best) {
            best = v;
            chosen = p;
        }
    }
    snapshot_put_back(saved);
    events_set_feed(planner_feed);
    screen = real_screen;
    for (int j = 0; j < s.decide; j++) {
        while ((int)wanted.size() <= pass_index + j)
            wanted.push_back({ 0, 0, 0, 0, 0 });
        int shoots = chosen.fire == 1 ? j == 0 : chosen.fire == 2 ? j % FIRE_EVERY == 0 : 0;
        wanted[pass_index + j] = held_of(plan_direction(chosen, j), shoots);
    }
}

// ---- routes: where a level needs a longer way than the planner looks ahead

// One leg of a route: a direction held until the player is past a line.
struct Leg {
    int direction;
    int stop_x_at_least, stop_x_at_most, stop_y_at_most;   // -1: not looked at
};

// Level 14 keeps its big ball in a pocket at the top left: up the right
// ladder onto the platform; the planner then goes left under the wall that
// closes the pocket and shoots it.
const Leg level14_route[] = {
    { RIGHT, 250, -1, -1 },
    { UP, -1, -1, 86 },
};

struct Route {
    int level;
    const Leg *legs;
    int leg_count;
    int target_x;       // where the planner goes after the legs ...
    int target_block;   // ... while this block stands
};

const Route routes[] = {
    { 14, level14_route, sizeof level14_route / sizeof level14_route[0], 63, 9 },
};

enum { LEG_PASS_LIMIT = 400 };  // a leg that takes longer is given up

// 1 with the route's target while the level's route has one.
int route_target(int *x)
{
    for (const Route &r : routes)
        if (r.level == level && blocks[r.target_block].active) {
            *x = r.target_x;
            return 1;
        }
    return 0;
}

int leg_done(const Leg &leg)
{
    return (leg.stop_x_at_least >= 0 && Player.x >= leg.stop_x_at_least)
        || (leg.stop_x_at_most >= 0 && Player.x <= leg.stop_x_at_most)
        || (leg.stop_y_at_most >= 0 && Player.y <= leg.stop_y_at_most);
}

// The route's buttons for the next pass, or 0 when the level has no route left.
int route_step(int &leg, int &leg_passes)
{
    for (const Route &r : routes) {
        if (r.level != level)
            continue;
        while (leg < r.leg_count && (leg_done(r.legs[leg]) || leg_passes > LEG_PASS_LIMIT)) {
            leg++;
            leg_passes = 0;
        }
        if (leg >= r.leg_count)
            return 0;
        leg_passes++;
        while ((int)wanted.size() <= pass_index)
            wanted.push_back({ 0, 0, 0, 0, 0 });
        wanted[pass_index] = held_of(r.legs[leg].direction, 0);
        return 1;
    }
    return 0;
}

// ---- the demos

struct Seen {
    int split_all, freeze, shield;
    int extra_life_at_600;
    int scored_after_600;   // points again after the extra life, in play
    int game_over;
    int cleared_25;
};

Seen seen;

void seen_update(const PlayerRecord &before)
{
    if (!before.split_all && Player.split_all)
        seen.split_all = 1;
    if (Player.freeze_timer > before.freeze_timer)
        seen.freeze = 1;
    if (!before.shield_on && Player.shield_on)
        seen.shield = 1;
    if (seen.extra_life_at_600 && Player.score > before.score && game_state == STATE_PLAY)
        seen.scored_after_600 = 1;
    if (before.score <= 599 && Player.score > 599 && Player.lives > before.lives)
        seen.extra_life_at_600 = 1;
    if (game_state == STATE_GAME_OVER)
        seen.game_over = 1;
    if (game_state == STATE_LEVEL_CLEARED && level == 25)
        seen.cleared_25 = 1;
}

struct DemoGoal {
    const char *name;
    int plays;              // 0: the player stands still
    int seeks_bonuses;
    int (*done)();
    const char *what;
};

int level_2_in_play() { return game_state == STATE_PLAY && level == 2; }
int title_after_game_over() { return seen.game_over && game_state == STATE_TITLE; }
int extra_life_at_600() { return seen.scored_after_600 && game_state == STATE_PLAY; }
int bonuses_taken() { return seen.split_all && seen.freeze && seen.shield; }
int back_on_level_1() { return seen.cleared_25 && game_state == STATE_PLAY && level == 1; }

const DemoGoal goals[] = {
    { "level1_cleared",      1, 0, level_2_in_play,       "level 1 cleared, level 2 begun" },
    { "death_and_game_over", 0, 0, title_after_game_over, "three deaths standing still, the game over" },
    { "extra_life_600",      1, 0, extra_life_at_600,     "the extra life at 600 points, and points after it" },
    { "bonuses",             1, 1, bonuses_taken,         "split-all, freeze and shield taken" },
    { "all_levels",          1, 0, back_on_level_1,       "all 25 levels cleared, level 1 again" },
};

int watched_pass()
{
    PlayerRecord before = Player;
    int quit = pass_run(game_pass);
    seen_update(before);
    return quit;
}

// Plays again from start-up to the given pass with the buttons chosen so far.
void run_again_to(int passes)
{
    run_start();
    seen = Seen();
    while (pass_index < passes)
        watched_pass();
}

// The planner plays until the goal holds; the buttons it chose stay in wanted.
int goal_search(const DemoGoal &goal)
{
    wanted.clear();
    quit_pass = -1;
    run_again_to(0);
    int level_start = 0, attempt = 0;
    int leg = 0, leg_passes = 0, routed = 0;
    while (!goal.done()) {
        Settings s = tries[attempt];
        s.seeks_bonuses = goal.seeks_bonuses;
        if (goal.plays && game_state == STATE_PLAY) {
            int on_route = route_step(leg, leg_passes);
            if (!on_route && (routed || (pass_index - level_start) % s.decide == 0))
                plan_choose(s);
            routed = on_route;
        }
        int state_before = game_state;
        if (watched_pass()) {
            fprintf(stderr, "%s: the game quit\n", goal.name);
            return 0;
        }
        if (state_before != STATE_PLAY && game_state == STATE_PLAY) {
            leg = 0;
            leg_passes = 0;
        }
        if (state_before == STATE_LEVEL_CLEARED && game_state == STATE_PLAY) {
            level_start = pass_index;
            attempt = 0;
            fprintf(stderr, "%s: level %d begun at pass %d, score %d, lives %d\n", goal.name,
                    level, pass_index, Player.score, Player.lives);
        }
        if (getenv("MAKE_DEMOS_TRACE") && game_state == STATE_PLAY && (pass_index - level_start) % 500 == 0) {
            fprintf(stderr, "  pass %d player %d %d pose %d balls", pass_index, Player.x, Player.y, Player.pose);
            for (const Ball &b : balls)
                if (b.active)
                    fprintf(stderr, " (%d %d s%d)", (int)b.x, (int)b.y, b.size);
            fprintf(stderr, "\n");
        }
        int lost = state_before == STATE_PLAY && game_state == STATE_DYING;
        int slow = game_state == STATE_PLAY && pass_index - level_start > LEVEL_PASS_LIMIT;
        if (goal.plays && (lost || slow) && attempt + 1 < TRIES) {
            attempt++;
            fprintf(stderr, "%s: level %d again (%s), settings %d\n", goal.name, level,
                    lost ? "a life lost" : "too slow", attempt);
            wanted.resize(level_start);
            run_again_to(level_start);
            leg = 0;
            leg_passes = 0;
        }
        if (goal.plays && game_state == STATE_GAME_OVER) {
            fprintf(stderr, "%s: game over on level %d\n", goal.name, level);
            return 0;
        }
    }
    for (int i = 0; i < PASSES_AFTER_GOAL; i++)
        watched_pass();
    quit_pass = pass_index;
    return 1;
}

// Plays the chosen buttons again from start-up, recording, until the quit.
int demo_write(const std::string &path)
{
    run_start();
    if (!demo_record_start(path.c_str()))
        return 0;
    while (!pass_run(demo_record_step)) {
    }
    demo_record_finish();
    replay_finish();
    fprintf(stderr, "%s: %d passes\n", path.c_str(), pass_index);
    return 1;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: make_demos DIR [NAME...]\n");
        return 1;
    }
    // The runs change to the source tree: the folder is taken whole first.
    char full[4096];
    if (!realpath(argv[1], full)) {
        fprintf(stderr, "make_demos: no folder %s\n", argv[1]);
        return 1;
    }
    const std::string dir = full;
    int status = 0;
    for (const DemoGoal &goal : goals) {
        bool wanted_demo = argc == 2;
        for (int i = 2; i < argc; i++)
            wanted_demo = wanted_demo || strcmp(argv[i], goal.name) == 0;
        if (!wanted_demo)
            continue;
        fprintf(stderr, "%s: %s\n", goal.name, goal.what);
        if (!tiny_screen) {
            run_start();
            tiny_screen = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 16, screen->format->Rmask,
                                               screen->format->Gmask, screen->format->Bmask, 0);
        }
        if (!goal_search(goal) || !demo_write(dir + "/" + goal.name + ".demo"))
            status = 1;
    }
    return status;
}
