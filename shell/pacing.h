// shell/pacing.h -- the adaptive frame delay and the FPS display
#pragma once
#include <SDL/SDL.h>

enum { FPS_TEXT_SIZE = 32 };

extern Uint32 frame_start;          // ticks at the last frame_begin
extern int delay_calls;             // frame_delay calls in the current delay window
extern float delay_window_start;    // seconds
extern float delay_ms;              // the current adaptive delay
extern int fps_frames;              // fps_draw calls in the current FPS window
extern float fps_window_start;      // seconds
extern char fps_text[FPS_TEXT_SIZE];

void pacing_reset();            // every global above back to its value at program start
void frame_begin();
void frame_end(int period);     // sleeps the adaptive delay if the frame ended early
void frame_delay();             // renews the delay once its 0.1 s window has run out, then sleeps it
void fps_draw();                // counts a frame, renews the text each second, draws it at (10, 10)
