// tests/support/replay_bot.cpp -- a player for replays: answers the waits, dodges the balls, fires
#include "tests/support/replay_bot.h"

#include <vector>

#include "graphics/sprite_image.h"
#include "platform/buttons.h"
#include "shell/game.h"
#include "tests/support/replay.h"
#include "world/ball.h"
#include "world/ball_motion.h"
#include "world/player.h"
#include "world/shot.h"

enum {
    LOOKAHEAD_FRAMES = 64,
    TURN_FRAME = 16     // a plan may turn round once, here
};

struct BotHands {
    int left, right, a;
};
static BotHands hands;
static int bot_plays;

static void hold(unsigned poll, int button, int &flag, int want)
{
    if (flag != want) {
        replay_input(poll, button, want);
        flag = want;
    }
}

// A ball or shot as the bot predicts it: balls meet only the floor, ceiling,
// walls and shots, and a hit ball splits as in the game.
struct Predicted {
    double x, y, vy, bounce_vy;
    int vx, size, alive;
};

struct PredictedShot {
    int x, tip, base, active;
};

static void predict_step(Predicted &b)
{
    int w = sprite_images[b.size].w, h = sprite_images[b.size].h;
    if (b.y >= FIELD_FLOOR_Y - h) {
        b.y = FIELD_FLOOR_Y - h;
        b.vy = b.bounce_vy;
    }
    if (b.y < FIELD_TOP_Y)
        b.y = FIELD_TOP_Y;
    if (b.x <= FIELD_LEFT_X)
        b.vx = 2;
    if (b.x >= FIELD_RIGHT_X - w)
        b.vx = -2;
    b.x += b.vx;
    b.vy -= 0.5;
    b.y -= b.vy;
}

static int shot_hits(const Predicted &b, const PredictedShot &s)
{
    const BallSize &box = ball_sizes[b.size];
    int bx = (int)b.x + box.box_x, by = (int)b.y + box.box_y;
    return s.active && bx + box.box_w >= s.x && bx <= s.x + 9
        && by + box.box_h >= s.tip && by <= s.base;
}

// The first frame within the lookahead at which a ball would meet the player
// walking in dir (-1, 0, +1) and then in later_dir from TURN_FRAME on, having
// fired now or not, or LOOKAHEAD_FRAMES when none does.
static int first_contact(int dir, int later_dir, int fire)
{
    std::vector<Predicted> predicted;
    for (const Ball &b : balls)
        if (b.active)
            predicted.push_back({ b.x, b.y, b.vy, b.bounce_vy, b.vx, b.size, 1 });
    std::vector<PredictedShot> predicted_shots;
    for (const Shot &s : shots)
        if (s.active)
            predicted_shots.push_back({ s.x, s.y, s.base_y, 1 });
    if (fire)
        predicted_shots.push_back({ Player.x + SHOT_X_OFFSET, Player.y, Player.y + PLAYER_H, 1 });
    double x = Player.x;
    int phase = ball_phase;
    for (int t = 0; t < LOOKAHEAD_FRAMES; t++) {
        x += (t < TURN_FRAME ? dir : later_dir) * 4.0 / 3.0;
        x = x < 8 ? 8 : x > 283 ? 283 : x;
        for (PredictedShot &s : predicted_shots) {
            s.tip -= 2;
            if (s.tip <= 7)
                s.active = 0;
        }
        if (phase == 0 || phase == 2 || phase == 4) {
            for (size_t i = 0; i < predicted.size(); i++) {
                Predicted &b = predicted[i];
                if (!b.alive)
                    continue;
                PredictedShot *hit = 0;
                for (PredictedShot &s : predicted_shots)
                    if (!hit && shot_hits(b, s))
                        hit = &s;
                if (hit) {
                    hit->active = 0;
                    b.alive = 0;
                    if (b.size < BALL_SIZE_SMALLEST) {
                        Predicted child = { b.x, b.y, 2.0, ball_sizes[b.size + 1].bounce_vy,
                                            -2, b.size + 1, 1 };
                        predicted.push_back(child);
                        child.vx = 2;
                        predicted.push_back(child);
                    }
                    continue;
                }
                predict_step(b);
            }
        }
        phase = (phase + 1) % BALL_PHASE_CYCLE;
        for (const Predicted &b : predicted) {
            // The player's figure, a little wider than its solid pixels.
            if (b.alive && b.x + sprite_images[b.size].w > x + 5 && b.x < x + 26
                && b.y + sprite_images[b.size].h > Player.y && b.y < Player.y + 32)
                return t;
        }
    }
    return LOOKAHEAD_FRAMES;
}

// The x that puts the shot under the lowest ball.
static int target_x()
{
    int best = -1;
    double lowest = -1e9;
    for (int i = 0; i < BALL_COUNT; i++)
        if (balls[i].active && balls[i].y > lowest) {
            lowest = balls[i].y;
            best = i;
        }
    if (best < 0)
        return Player.x;
    return (int)balls[best].x + sprite_images[balls[best].size].w / 2 - 16;
}

static void bot(unsigned poll)
{
    if (game_state != STATE_PLAY) {
        hold(poll, BUTTON_LEFT, hands.left, 0);
        hold(poll, BUTTON_RIGHT, hands.right, 0);
        hold(poll, BUTTON_A, hands.a, !hands.a);
        return;
    }
    if (!bot_plays)
        return;
    // The safest plan of walking (toward the target, standing, either way, then
    // perhaps the other way), with and without a shot fired now; ties go to
    // the earlier plan. Only the plan's first step is taken.
    int can_fire = !hands.a && Player.shots_out <= 0;
    int toward = target_x() > Player.x + 2 ? 1 : target_x() < Player.x - 2 ? -1 : 0;
    int best_dir = 0, best_fire = 0, best_time = -1;
    for (int fire : { 1, 0 }) {
        if (fire && !can_fire)
            continue;
        for (int dir : { toward, 0, -1, 1 }) {
            for (int later_dir : { dir, -dir, 0 }) {
                int t = first_contact(dir, later_dir, fire);
                if (t > best_time) {
                    best_time = t;
                    best_dir = dir;
                    best_fire = fire;
                }
            }
        }
    }
    hold(poll, BUTTON_LEFT, hands.left, best_dir < 0);
    hold(poll, BUTTON_RIGHT, hands.right, best_dir > 0);
    hold(poll, BUTTON_A, hands.a, best_fire);
}

void replay_bot_start(int plays, const std::string &game_dir)
{
    hands = { 0, 0, 0 };
    bot_plays = plays;
    replay_start({}, REPLAY_BOT_POLL_LIMIT, game_dir);
    replay_set_bot(bot);
}
