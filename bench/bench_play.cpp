// bench/bench_play.cpp -- wall-clock timings of the scenes with Google Benchmark
//
// Each iteration is one measured pass. A play scene is staged again, outside
// the timing, every time its measured passes have run, so every iteration
// times a pass of the same stretch of play that callgrind.sh counts.
#include <benchmark/benchmark.h>

#include "bench/scene.h"

static void started()
{
    static int done;
    if (!done) {
        scene_stage(SCENE_STARTUP);
        scene_pass_run(SCENE_STARTUP);
        done = 1;
    }
}

static void scene_timed(benchmark::State &state, int scene)
{
    started();
    int passes = scene_infos[scene].passes;
    int pass = passes;
    for (auto _ : state) {
        state.PauseTiming();
        if (pass == passes) {
            scene_stage(scene);
            pass = 0;
        }
        scene_pass_prepare(scene);
        state.ResumeTiming();
        scene_pass_run(scene);
        pass++;
    }
    state.SetLabel(scene_infos[scene].name);
}

static void BM_FullScreenCopy(benchmark::State &state) { scene_timed(state, SCENE_COPY); }
static void BM_Startup(benchmark::State &state) { scene_timed(state, SCENE_STARTUP); }
static void BM_Level1(benchmark::State &state) { scene_timed(state, SCENE_LEVEL_1); }
static void BM_Level17MostBalls(benchmark::State &state) { scene_timed(state, SCENE_LEVEL_17); }
static void BM_Level23(benchmark::State &state) { scene_timed(state, SCENE_LEVEL_23); }
static void BM_Level25(benchmark::State &state) { scene_timed(state, SCENE_LEVEL_25); }
static void BM_LevelCleared(benchmark::State &state) { scene_timed(state, SCENE_LEVEL_CLEARED); }
static void BM_LevelEntry(benchmark::State &state) { scene_timed(state, SCENE_LEVEL_ENTRY); }
static void BM_TablesFull(benchmark::State &state) { scene_timed(state, SCENE_TABLES_FULL); }
static void BM_PixelBound(benchmark::State &state) { scene_timed(state, SCENE_PIXEL_BOUND); }
static void BM_Level25Extras(benchmark::State &state) { scene_timed(state, SCENE_LEVEL_25_EXTRAS); }
static void BM_Title(benchmark::State &state) { scene_timed(state, SCENE_TITLE); }
static void BM_PictureLoad(benchmark::State &state) { scene_timed(state, SCENE_PICTURE_LOADS); }

BENCHMARK(BM_FullScreenCopy);
BENCHMARK(BM_Startup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Level1);
BENCHMARK(BM_Level17MostBalls);
BENCHMARK(BM_Level23);
BENCHMARK(BM_Level25);
BENCHMARK(BM_LevelCleared)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelEntry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TablesFull);
BENCHMARK(BM_PixelBound);
BENCHMARK(BM_Level25Extras);
BENCHMARK(BM_Title)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictureLoad)->Unit(benchmark::kMillisecond);

// The growth table: arguments are the balls and the blocks.
static void BM_Growth(benchmark::State &state)
{
    started();
    int balls = (int)state.range(0);
    int blocks = (int)state.range(1);
    int pass = SCENE_GROWTH_PASSES;
    for (auto _ : state) {
        state.PauseTiming();
        if (pass == SCENE_GROWTH_PASSES) {
            scene_stage_growth(balls, blocks);
            pass = 0;
        }
        scene_pass_prepare(SCENE_GROWTH);
        state.ResumeTiming();
        scene_pass_run(SCENE_GROWTH);
        pass++;
    }
}
BENCHMARK(BM_Growth)->ArgNames({ "balls", "blocks" })
    ->ArgsProduct({ { 1, 4, 8, 16, 28 }, { 0, 16, 50 } });

BENCHMARK_MAIN();
