#!/usr/bin/env bash
# bench/qemu/arm_count.sh -- ARM instructions per pass of every scene, counted under qemu-arm
#
#   bench/qemu/arm_count.sh [build-dir]     (default: build-armel beside bench/)
#
# Cross-builds bench_passes for Debian armel (cmake/armel-linux.cmake; the sysroot
# from setup/make_sysroot.sh), builds the qemu plugin insn_count.c for this machine
# against qemu-plugin.h from Debian's qemu source package (fetched once with a
# private apt configuration, kept in build-dir/qemu-plugin), runs bench_passes
# --hashes once under qemu-arm -cpu arm926 with the plugin and prints, per scene,
# the ARM instructions of its measured passes on the game's thread: mean and worst
# pass, the worst as a share of the 4,000,000-cycle frame and against the 400,000
# target; then the growth table. The region counted is the one callgrind.sh counts.
# Last, the pass hashes of the ARM run are compared with bench/expected_passes.txt.
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
# The build folder as an absolute path: the steps below change directory.
build=$(realpath -m "${1:-$src/build-armel}")
plugin_dir=$build/qemu-plugin
# A GP2X build (cmake/gp2x.cmake, configured beforehand) is one static program
# run as the GP2X's ARM920T; the armel build runs on its sysroot as an ARM926.
if grep -q '^BALLBURST_GP2X:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
    qemu_target=(-cpu ti925t)
else
    sysroot=$("$src/setup/make_sysroot.sh" | tail -n 1)
    qemu_target=(-L "$sysroot" -cpu arm926)
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$src" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$src/cmake/armel-linux.cmake" \
        -DBALLBURST_SYSROOT="$sysroot" -DCMAKE_BUILD_TYPE=Release -DBALLBURST_BENCH=ON >/dev/null
fi
cmake --build "$build" --target bench_passes -j"$(nproc)" >/dev/null

# qemu-plugin.h: no binary package installs it, the source package of the qemu
# that runs here carries it.
header=$plugin_dir/include/qemu-plugin.h
if [ ! -f "$header" ]; then
    source "$src/setup/private_apt.sh"
    apt_dir=$plugin_dir/apt
    private_apt_make "$apt_dir" <<'EOF'
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm-updates main
EOF
    version=$(dpkg-query -W -f='${source:Version}' qemu-user)
    (
        cd "$apt_dir"
        private_apt_get "$apt_dir" update >update.log 2>&1 || { cat update.log >&2; exit 1; }
        private_apt_get "$apt_dir" source --download-only "qemu=$version" >source.log 2>&1 \
            || private_apt_get "$apt_dir" source --download-only qemu >source.log 2>&1 \
            || { cat source.log >&2; exit 1; }
        dpkg-source -x qemu_*.dsc qemu-source >unpack.log 2>&1 || { cat unpack.log >&2; exit 1; }
    )
    mkdir -p "$plugin_dir/include"
    cp "$apt_dir/qemu-source/include/qemu/qemu-plugin.h" "$header"
    rm -rf "$apt_dir"
fi
plugin=$plugin_dir/insn_count.so
if [ ! -f "$plugin" ] || [ "$src/bench/qemu/insn_count.c" -nt "$plugin" ]; then
    cc -shared -fPIC -O2 -Wall -Wextra -std=c11 -I"$plugin_dir/include" \
        "$src/bench/qemu/insn_count.c" -o "$plugin"
fi

out=$(mktemp -d)
(
    cd "$src"
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        qemu-arm "${qemu_target[@]}" -plugin "$plugin,out=$out/counts.txt" \
        "$build/bench/bench_passes" --hashes >"$out/hashes.txt" 2>"$out/run.log"
) || { cat "$out/run.log" >&2; exit 1; }

# The nth count is the nth measured pass, the order in which --hashes names them.
grep ' state ' "$out/hashes.txt" | sed -E 's/ +[0-9]+  state .*//' >"$out/names.txt"
grep -v '^pairs' "$out/counts.txt" | cut -d' ' -f2 >"$out/insns.txt"
if [ "$(wc -l <"$out/names.txt")" -ne "$(wc -l <"$out/insns.txt")" ]; then
    echo "arm_count: $(wc -l <"$out/insns.txt") counted regions for $(wc -l <"$out/names.txt") passes" >&2
    exit 1
fi
paste "$out/names.txt" "$out/insns.txt" | awk -F '\t' -v frame=4000000 -v target=400000 '
    {
        scene = $1; n = $2
        if (!(scene in count)) order[++scenes] = scene
        count[scene]++; sum[scene] += n
        # The growth cells name their grid: "growth N balls M blocks".
        if (split(scene, w, " ") == 5 && w[1] == "growth") {
            if (!(w[2] in is_row)) { is_row[w[2]] = 1; rows[++nrows] = w[2] }
            if (!(w[4] in is_col)) { is_col[w[4]] = 1; cols[++ncols] = w[4] }
        }
        if (n > worst[scene]) worst[scene] = n
    }
    END {
        printf "%-26s %6s %12s %12s %8s %8s\n", "scene", "passes", "mean", "worst", "% frame", "target"
        for (i = 1; i <= scenes; i++) {
            s = order[i]
            if (s ~ /^growth /) continue
            printf "%-26s %6d %12.0f %12d %7.2f%% %8s\n", s, count[s], sum[s] / count[s], worst[s],
                   100 * worst[s] / frame, worst[s] <= target ? "met" : "missed"
        }
        printf "\ngrowth: ARM instructions per pass, mean / worst (* over the target)\n"
        printf "%-8s", "balls"
        for (j = 1; j <= ncols; j++) printf " %22s", cols[j] " blocks"
        printf "\n"
        for (k = 1; k <= nrows; k++) {
            printf "%-8s", rows[k]
            for (j = 1; j <= ncols; j++) {
                s = "growth " rows[k] " balls " cols[j] " blocks"
                printf " %22s", sprintf("%.0f / %d%s", sum[s] / count[s], worst[s], worst[s] > target ? "*" : " ")
            }
            printf "\n"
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
