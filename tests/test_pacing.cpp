// tests/test_pacing.cpp -- the adaptive frame delay and the FPS counter, on virtual time
#include <gtest/gtest.h>
#include <string.h>

#include "platform/clock.h"
#include "shell/pacing.h"
#include "tests/support/headless.h"

namespace {

// Virtual clock at start_ms and every pacing global as at program start.
void pacing_start(Uint32 start_ms)
{
    clock_use_virtual(start_ms);
    pacing_reset();
}

// One play frame that took elapsed_ms; returns what it slept.
Uint32 play_frame(Uint32 elapsed_ms)
{
    Uint32 before = clock_slept_ms();
    frame_begin();
    clock_advance(elapsed_ms);
    frame_end(20);
    return clock_slept_ms() - before;
}

class Pacing : public ::testing::Test {
protected:
    void SetUp() override
    {
        headless_video();
        pacing_start(1000);
    }
    void TearDown() override { clock_use_real(); }
};

TEST_F(Pacing, FrameSleepsOnlyWhenItEndedEarly)
{
    struct Case { Uint32 elapsed_ms; bool sleeps; };
    const Case cases[] = {
        {  0, true  },
        {  5, true  },
        { 19, true  },
        { 20, false },
        { 35, false },
        { 3000, false },    // a paused pass: frame_begin ran before the pause
    };
    for (const Case &c : cases) {
        pacing_start(1000);
        Uint32 slept = play_frame(c.elapsed_ms);
        EXPECT_EQ(c.sleeps, slept > 0) << "frame of " << c.elapsed_ms << " ms";
    }
}

TEST_F(Pacing, EarlyFrameSleepsTheCurrentDelayNotTheTimeLeft)
{
    delay_window_start = 1.0f;      // window open since now: no renewal
    delay_ms = 9.75f;
    EXPECT_EQ(9u, play_frame(5));
    EXPECT_EQ(9.75f, delay_ms);
}

TEST_F(Pacing, PassesOutsidePlayCompareWithTheLastPlayFrame)
{
    // frame_start is 0 at program start and is renewed only by play.
    clock_advance(4000);
    frame_end(20);
    EXPECT_EQ(0u, clock_slept_ms());
}

TEST_F(Pacing, FirstCallAtProgramStartClosesTheWindowAndSleeps2ms)
{
    frame_delay();
    EXPECT_EQ(2u, clock_slept_ms());
    EXPECT_EQ(0, delay_calls);
    EXPECT_EQ(1.0f, delay_window_start);
}

// The call that closes a window is counted with the calls before it.
TEST_F(Pacing, DelayGrowsWithTheCallsOfTheWindowJustClosed)
{
    struct Case { int calls; Uint32 delay; };
    const Case cases[] = { { 1, 2 }, { 4, 9 }, { 5, 11 }, { 6, 14 }, { 10, 23 } };
    for (const Case &c : cases) {
        pacing_start(1000);
        frame_delay();                  // closes the window begun at 0.0
        clock_advance(10);
        for (int i = 1; i < c.calls; i++) {
            frame_delay();              // inside the window: counted, old delay slept
            EXPECT_EQ(i, delay_calls);
            clock_advance(1);
        }
        clock_advance(150);
        Uint32 before = clock_slept_ms();
        frame_delay();
        EXPECT_EQ(c.delay, clock_slept_ms() - before) << c.calls << " calls";
        EXPECT_EQ(0, delay_calls);
    }
}

TEST_F(Pacing, DelayWindowComparesTheFloatDifferenceWidened)
{
    // At 100 ms the float time 0.1f is just above the double 0.1, so the
    // window begun at 0.0 has run out; at 99 ms it has not.
    pacing_start(99);
    frame_delay();
    EXPECT_EQ(1, delay_calls);
    EXPECT_EQ(0u, clock_slept_ms());

    pacing_start(100);
    frame_delay();
    EXPECT_EQ(0, delay_calls);
    EXPECT_EQ(2u, clock_slept_ms());
}

TEST_F(Pacing, FirstFpsNumberIsOneThenTheCountOfTheNextSecond)
{
    pacing_start(500);
    fps_draw();                         // within the first second: nothing yet
    EXPECT_STREQ("", fps_text);
    EXPECT_EQ(1, fps_frames);

    pacing_start(1500);
    fps_draw();
    EXPECT_STREQ("FPS 1", fps_text);
    EXPECT_EQ(0, fps_frames);

    // A pass every 20 ms: 2500 is exactly one second on, not more; 2520 renews.
    for (int i = 0; i < 50; i++) {
        clock_advance(20);
        fps_draw();
        EXPECT_STREQ("FPS 1", fps_text);
    }
    clock_advance(20);
    fps_draw();
    EXPECT_STREQ("FPS 51", fps_text);
}

TEST_F(Pacing, FpsCountingStopsWhileTheDisplayIsOff)
{
    pacing_start(1500);
    fps_draw();
    for (int i = 0; i < 10; i++) {
        clock_advance(20);
        fps_draw();
    }
    clock_advance(60000);               // display off: no fps_draw calls
    EXPECT_EQ(10, fps_frames);
    EXPECT_EQ(1.5f, fps_window_start);
    fps_draw();                         // switched on again
    EXPECT_STREQ("FPS 11", fps_text);
    EXPECT_EQ(61.7f, fps_window_start);
}

TEST_F(Pacing, FpsWindowComparesInSinglePrecision)
{
    // 1.1f - 0.1f rounds to exactly 1.0f, so at 1100 ms the window begun at
    // 100 ms has not run out yet.
    pacing_start(100);
    fps_window_start = 0.1f;
    clock_advance(1000);
    fps_draw();
    EXPECT_STREQ("", fps_text);
    clock_advance(1);
    fps_draw();
    EXPECT_STREQ("FPS 2", fps_text);
}

}  // namespace
