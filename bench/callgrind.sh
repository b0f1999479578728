#!/bin/sh
# bench/callgrind.sh -- instructions per pass of every scene, counted by valgrind's callgrind
#
#   bench/callgrind.sh [build-dir]      (default: build-bench beside this folder)
#
# Builds bench_passes (Release, with symbols), runs it once under callgrind and
# prints, per scene, the instructions of its measured passes on the game's
# thread (the mixer's thread is counted apart and left out): mean and worst
# pass, the worst as a share of the handheld's 4,000,000-cycle frame, and the
# mean and worst as multiples of the full-screen copy measured in the same run;
# then the growth table, balls by blocks. The count does not depend on the
# machine's speed. With CALLGRIND_KEEP=1 the per-pass dumps are kept for
# callgrind_annotate (the script prints where).
set -e
src=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$src/build-bench}

cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBALLBURST_BENCH=ON -DCMAKE_CXX_FLAGS=-g >/dev/null
cmake --build "$build" --target bench_passes -j"$(nproc)" >/dev/null

out=$(mktemp -d)
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    valgrind --tool=callgrind --separate-threads=yes --callgrind-out-file="$out/cg.out" \
    "$build/bench/bench_passes" >"$out/run.log" 2>&1 || {
        cat "$out/run.log" >&2
        exit 1
    }

# One line per measured pass, in the order of the run: part, scene, instructions.
for f in "$out"/cg.out.*-01; do
    awk '/^part: / { part = $2 }
         /^desc: Trigger: Client Request: / { sub(/^desc: Trigger: Client Request: /, ""); name = $0 }
         /^summary: / { n = split(name, p, "#"); print part "\t" p[1] "\t" $2 }' "$f"
done | sort -n -k1,1 >"$out/passes.tsv"

awk -F '\t' -v frame=4000000 '
    {
        scene = $2; ir = $3
        if (!(scene in count)) order[++scenes] = scene
        count[scene]++; sum[scene] += ir
        if (ir > worst[scene]) worst[scene] = ir
    }
    END {
        copy = sum["full-screen copy"] / count["full-screen copy"]
        printf "%-26s %6s %12s %12s %8s %8s %8s\n", "scene", "passes", "mean", "worst", "% frame", "mean/cp", "worst/cp"
        for (i = 1; i <= scenes; i++) {
            s = order[i]
            if (s ~ /^growth /) continue
            m = sum[s] / count[s]
            printf "%-26s %6d %12.0f %12d %7.2f%% %8.2f %8.2f\n", s, count[s], m, worst[s], 100 * worst[s] / frame, m / copy, worst[s] / copy
        }
        printf "\ngrowth: instructions per pass, mean / worst (worst as multiple of the copy)\n"
        printf "%-8s", "balls"
        nb = split("0 16 50", blocks, " ")
        for (j = 1; j <= nb; j++) printf " %28s", blocks[j] " blocks"
        printf "\n"
        na = split("1 4 8 16 28", balls, " ")
        for (k = 1; k <= na; k++) {
            printf "%-8s", balls[k]
            for (j = 1; j <= nb; j++) {
                s = "growth " balls[k] " balls " blocks[j] " blocks"
                cell = sprintf("%.0f / %d (%.2f)", sum[s] / count[s], worst[s], worst[s] / copy)
                printf " %28s", cell
            }
            printf "\n"
        }
    }' "$out/passes.tsv"

grep 'peak resident memory' "$out/run.log" | sed 's/^/(under valgrind) /'
if [ "${CALLGRIND_KEEP:-0}" = 1 ]; then
    echo "per-pass dumps kept in $out (callgrind_annotate $out/cg.out.N-01)"
else
    rm -rf "$out"
fi
