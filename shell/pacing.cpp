// shell/pacing.cpp -- the adaptive frame delay and the FPS display
#include "shell/pacing.h"

#include <stdio.h>

#include "graphics/text.h"
#include "platform/clock.h"

Uint32 frame_start;
int delay_calls;
float delay_window_start;
float delay_ms;
int fps_frames;
float fps_window_start;
char fps_text[FPS_TEXT_SIZE];

enum { FPS_TEXT_X = 10, FPS_TEXT_Y = 10 };

static const double DELAY_WINDOW_S = 0.1;
static const float FPS_WINDOW_S = 1.0f;

// The clock in seconds, single precision: milliseconds widened to double, scaled, then narrowed.
static float seconds_now()
{
    return (float)((double)clock_ticks() * 0.001);
}

void pacing_reset()
{
    frame_start = 0;
    delay_calls = 0;
    delay_window_start = 0.0f;
    delay_ms = 0.0f;
    fps_frames = 0;
    fps_window_start = 0.0f;
    fps_text[0] = '\0';
}

void frame_begin()
{
    frame_start = clock_ticks();
}

// Sleeps only when the frame ended early; how long is frame_delay's choice,
// never the time left. The difference wraps as a signed 32-bit count.
void frame_end(int period)
{
    Uint32 now = clock_ticks();
    Sint32 remaining = (Sint32)((Uint32)period - (now - frame_start));
    if (remaining > 0 && remaining <= period)
        frame_delay();
}

// Every call counts, the one that closes the window included; the new delay is
// 100/42 ms for each call counted in the window just closed.
void frame_delay()
{
    float t = seconds_now();
    delay_calls += 1;
    if ((double)(t - delay_window_start) > DELAY_WINDOW_S) {
        delay_ms = (float)(((double)(10 * delay_calls) / 42.0) * 10.0);
        delay_window_start = t;
        delay_calls = 0;
    }
    clock_delay((Uint32)delay_ms);
}

// The text keeps its last number between renewals; only its digits have
// glyphs, so the number shows 24 pixels right of FPS_TEXT_X.
void fps_draw()
{
    float t = seconds_now();
    fps_frames += 1;
    if (t - fps_window_start > FPS_WINDOW_S) {
        fps_window_start = t;
        snprintf(fps_text, sizeof fps_text, "FPS %d", fps_frames);
        fps_frames = 0;
    }
    text_draw_small(fps_text, FPS_TEXT_X, FPS_TEXT_Y);
}
