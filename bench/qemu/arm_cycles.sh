#!/usr/bin/env bash
# bench/qemu/arm_cycles.sh -- the console's frame in cycles: each scene's pass, the flip and the mixer
#
#   bench/qemu/arm_cycles.sh [build-dir] [shadow|pieces|console|direct] [plugin arguments...]
#
# Builds bench_passes for ARM and the plugin arm_cycles.c as arm_count.sh does
# (same build directory, same qemu-plugin.h), runs bench_passes --frame=MODE once
# under qemu-arm with the plugin and prints, per scene, the estimated ARM920T
# cycles of its measured passes (mean and worst), the flip (shadow: the copy of
# the screen to the display's memory after each pass, as platform/gp2x_video.cpp
# does; pieces: onto two pages in turn, only the 16x8 pieces that differ from the
# page, what a flip told what was drawn would copy; console: the console's own
# present onto two pages in memory, the pieces screen_damage says changed since
# the page was last filled, as platform/gp2x_video.cpp does; direct: nothing, the screen
# is the display's memory), the mixer's share of one frame (the mean cycles of an
# audio callback times the callbacks in a 20 ms frame) and the worst frame
# (the worst pass and flip of one measured pass, + the mixer's share) against the 4,000,000-cycle frame
# of 200 MHz, with its third and sixth. Plugin arguments (fill=, wb_setup=,
# wb_word=, mul_m=, uncached=, rr=) set the memory model; see bench/README.md.
# Last, the pass hashes are compared with bench/expected_passes.txt.
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
# The build folder as an absolute path: the steps below change directory.
build=$(realpath -m "${1:-$src/build-armel}")
mode=${2:-shadow}
shift $(( $# > 2 ? 2 : $# ))
plugin_args=$(IFS=,; echo "$*")
plugin_dir=$build/qemu-plugin

# The build, the header and the sysroot as the instruction count makes them (once).
if [ ! -f "$plugin_dir/include/qemu-plugin.h" ] || [ ! -f "$build/CMakeCache.txt" ]; then
    "$src/bench/qemu/arm_count.sh" "$build" >/dev/null
fi
cmake --build "$build" --target bench_passes -j"$(nproc)" >/dev/null
# A GP2X build is one static program run as the GP2X's ARM920T; the armel build
# runs on its sysroot as an ARM926 (the same instructions, ARMv5 allowed).
if grep -q '^BALLBURST_GP2X:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
    qemu_target=(-cpu ti925t)
else
    sysroot=$("$src/setup/make_sysroot.sh" | tail -n 1)
    qemu_target=(-L "$sysroot" -cpu arm926)
fi
plugin=$plugin_dir/arm_cycles.so
if [ ! -f "$plugin" ] || [ "$src/bench/qemu/arm_cycles.c" -nt "$plugin" ] || [ "$src/bench/qemu/arm_timing.h" -nt "$plugin" ]; then
    cc -shared -fPIC -O2 -Wall -Wextra -std=c11 -I"$plugin_dir/include" \
        "$src/bench/qemu/arm_cycles.c" -o "$plugin"
fi

out=$(mktemp -d)
(
    cd "$src"
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        qemu-arm "${qemu_target[@]}" -plugin "$plugin,out=$out/cycles.txt${plugin_args:+,$plugin_args}" \
        "$build/bench/bench_passes" --frame="$mode" >"$out/hashes.txt" 2>"$out/run.log"
) || { cat "$out/run.log" >&2; exit 1; }

grep ' state ' "$out/hashes.txt" | sed -E 's/ +[0-9]+  state .*//' >"$out/names.txt"
awk '$1 == "pass" { print $3 }' "$out/cycles.txt" >"$out/pass.txt"
awk '$1 == "flip" { print $3 }' "$out/cycles.txt" >"$out/flip.txt"
if [ "$mode" = direct ]; then sed 's/.*/0/' "$out/pass.txt" >"$out/flip.txt"; fi
if [ "$(wc -l <"$out/names.txt")" -ne "$(wc -l <"$out/pass.txt")" ] \
    || [ "$(wc -l <"$out/flip.txt")" -ne "$(wc -l <"$out/pass.txt")" ]; then
    echo "arm_cycles: $(wc -l <"$out/pass.txt") passes, $(wc -l <"$out/flip.txt") flips for $(wc -l <"$out/names.txt") names" >&2
    exit 1
fi
# 44,100 frames a second in callbacks of 128: 6.89 callbacks in a 20 ms frame.
# The mixer a callback: on an audio thread, the cycles between its marks; in an
# SDL without threads, which mixes from its event pump, the pumps' cycles over
# the callbacks they made (the worst is then the worst pump's).
mix=$(awk '$1 == "mix" { n++; s += $3; if ($3 > m) m = $3 }
           $1 == "pump" && $4 > 0 { pn += $4; ps += $3; if ($3 / $4 > pm) pm = $3 / $4 }
           END { if (pn) printf "%.0f %d %d", ps / pn, pm, pn; else if (n) printf "%.0f %d %d", s / n, m, n; else print "0 0 0" }' "$out/cycles.txt")
echo "memory model: ${plugin_args:-defaults}; display: $mode; mixer: $(echo "$mix" | awk '{ printf "%d callbacks, mean %d cycles, worst %d", $3, $1, $2 }')"
# With pieces (and console), a scene's first two flips meet pages that still hold
# the scene before (the warm-up passes are not flipped): they are left out of its flips.
skip=0
if [ "$mode" = pieces ] || [ "$mode" = console ]; then skip=2; fi
paste "$out/names.txt" "$out/pass.txt" "$out/flip.txt" | awk -F '\t' -v frame=4000000 -v mix="${mix%% *}" -v skip="$skip" '
    BEGIN { mix_frame = mix * 44100 / 128 * 0.020 }
    {
        scene = $1; n = $2; f = $3
        if (!(scene in count)) order[++scenes] = scene
        count[scene]++; sum[scene] += n
        if (n > worst[scene]) worst[scene] = n
        if (count[scene] > skip || scene ~ /^start-up/) {
            flips[scene]++; fsum[scene] += f
            if (n + f > frame_worst[scene]) frame_worst[scene] = n + f
        }
    }
    END {
        printf "%-26s %6s %11s %11s %9s %9s %11s %8s %6s %6s\n", "scene", "passes", "pass mean", "pass worst",
               "flip", "mixer", "frame worst", "% frame", "third", "sixth"
        for (i = 1; i <= scenes; i++) {
            s = order[i]
            if (!flips[s]) { flips[s] = 1; frame_worst[s] = worst[s] }
            total = frame_worst[s] + mix_frame
            printf "%-26s %6d %11.0f %11d %9.0f %9.0f %11.0f %7.2f%% %6s %6s\n", s, count[s], sum[s] / count[s],
                   worst[s], fsum[s] / flips[s], mix_frame, total, 100 * total / frame,
                   total <= frame / 3 ? "met" : "missed", total <= frame / 6 ? "met" : "missed"
        }
    }'
if grep ' state ' "$out/hashes.txt" | diff -q - "$src/bench/expected_passes.txt" >/dev/null; then
    echo "pass hashes on ARM: identical to bench/expected_passes.txt"
else
    echo "pass hashes on ARM: DIFFERENT from bench/expected_passes.txt" >&2
    rm -rf "$out"
    exit 1
fi
rm -rf "$out"
