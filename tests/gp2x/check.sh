#!/usr/bin/env bash
# tests/gp2x/check.sh -- the GP2X build checked under qemu-arm -cpu ti925t (the GP2X's ARM920T, ARMv4T)
#
#   tests/gp2x/check.sh BUILD TOOLCHAIN
#
# BUILD is a build of cmake/gp2x.cmake with the benchmarks (bench_passes) and its
# zip; TOOLCHAIN the folder setup/gp2x/make_toolchain.sh made. The checks:
#   startup    the game starts with the dummy drivers, prints its start-up lines and
#              quits with status 0 on SIGTERM (the menu program is missing here)
#   demo NAME  each recorded demo of tests/demos plays headless to its summary
#   fingerprint  bench_passes --hashes gives bench/expected_passes.txt
#   syscalls   every system call of those runs (qemu-arm -strace) and every SWI in the
#              program is one of Linux 2.4's ARM calls (linux-2.4-arm-calls.txt),
#              made through the old ABI: no EABI "svc 0"
#   isa        the program holds no instruction newer than ARMv4T (objdump)
#   zip        the zip unpacked: its ballburst.gpe, run in its own folder, starts and quits
#   audio pump SDL's audio fed from the event pump into a scripted OSS device, and
#              by SDL's dummy driver on a scripted clock (audio_pump_test.c,
#              built here against the toolchain's SDL)
#   mix audio  SDL_MixAudio's 16-bit mixing gives the byte loop's samples at every
#              volume and alignment, and SDL_GetTicks the 64-bit formula's milliseconds
#              (mix_audio_test.c, built against the toolchain's SDL)
#   audits     the two scans find what they look for: a run's call newer than 2.4,
#              an EABI svc 0 and an ARMv5 instruction in a small program made here
# One line per check, then "N passed, N failed"; exits 1 if any failed.
set -u
build=$(cd "$1" && pwd) toolchain=$(cd "$2" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
here=$src/tests/gp2x
emulator=(qemu-arm -cpu ti925t)
game=$build/ballburst
objdump=$toolchain/bin/gp2x-objdump
scratch=$build/scratch/gp2x
START_MS=60000   # qemu starting the game: loading and halving every picture
QUIT_MS=30000
rm -rf "$scratch"
mkdir -p "$scratch/logs"
passed=0 failed=0

result() {   # NAME STATUS [WHY]
    if [ "$2" -eq 0 ]; then
        passed=$((passed + 1))
        echo "PASS $1"
    else
        failed=$((failed + 1))
        echo "FAIL $1: $3"
    fi
}
now_ms() {
    date +%s%3N
}

# Runs "$@" in folder $1 with stdout and stderr in $2.out and $2.err; once it has
# printed its resolution line it is sent SIGTERM. Sets run_status, or returns 1
# (with why) if it did not start or did not end in time.
run_and_quit() {
    local dir=$1 base=$2 pid deadline
    shift 2
    ( cd "$dir" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy exec "$@" >"$base.out" 2>"$base.err" ) &
    pid=$!
    deadline=$(( $(now_ms) + START_MS ))
    until grep -q "^Resolution " "$base.out" 2>/dev/null; do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"; run_status=$?
            why="ended with status $run_status before its start-up lines"
            return 1
        fi
        [ "$(now_ms)" -lt "$deadline" ] || { kill -KILL "$pid"; why="no start-up lines in $START_MS ms"; return 1; }
        sleep 0.05
    done
    kill -TERM "$pid"
    deadline=$(( $(now_ms) + QUIT_MS ))
    while kill -0 "$pid" 2>/dev/null; do
        [ "$(now_ms)" -lt "$deadline" ] || { kill -KILL "$pid"; why="still running $QUIT_MS ms after SIGTERM"; return 1; }
        sleep 0.05
    done
    wait "$pid"
    run_status=$?
}

# Checks what run_and_quit left in $1.out/.err: the two start-up lines alone,
# nothing on stderr, status 0.
quit_was_clean() {
    local base=$1
    if ! printf 'Found 0 joysticks\nResolution 320x240\n' | cmp -s - "$base.out"; then
        why="stdout is not the two start-up lines: $(head -c 300 "$base.out")"
    elif [ -s "$base.err" ]; then
        why="stderr: $(head -c 300 "$base.err")"
    elif [ "$run_status" -ne 0 ]; then
        why="exit status $run_status"
    else
        return 0
    fi
    return 1
}

# --- start-up and quit ------------------------------------------------------------
mkdir -p "$scratch/game"
ln -s "$build/romdisk" "$scratch/game/romdisk"
why=""
run_and_quit "$scratch/game" "$scratch/startup" "${emulator[@]}" -strace -D "$scratch/logs/startup.strace" "$game" \
    && quit_was_clean "$scratch/startup"
result startup $? "$why"

# --- the recorded demos -------------------------------------------------------------
for demo in "$src"/tests/demos/*.demo; do
    name=$(basename "$demo" .demo)
    out=$scratch/$name
    (cd "$scratch/game" && "${emulator[@]}" -strace -D "$scratch/logs/$name.strace" "$game" \
        --playdemo "$demo" --headless >"$out.out" 2>"$out.err")
    status=$?
    grep -v -E '^(Found [0-9]+ joysticks|Resolution 320x240)$' "$out.out" >"$out.summary"
    why=""
    if [ $status -ne 0 ]; then
        why="exit status $status: $(head -c 300 "$out.err")"
    elif [ -s "$out.err" ]; then
        why="stderr: $(head -c 300 "$out.err")"
    elif ! diff "$src/tests/demos/$name.summary" "$out.summary" >"$out.diff"; then
        why="summary differs: $(head -c 600 "$out.diff")"
    fi
    result "demo $name" "$([ -z "$why" ]; echo $?)" "$why"
done

# --- the fingerprint ------------------------------------------------------------------
(cd "$build" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "${emulator[@]}" bench/bench_passes --hashes \
    >"$scratch/hashes.txt" 2>"$scratch/hashes.err")
status=$?
why=""
if [ $status -ne 0 ]; then
    why="bench_passes exit status $status: $(head -c 300 "$scratch/hashes.err")"
elif ! grep ' state ' "$scratch/hashes.txt" | diff "$src/bench/expected_passes.txt" - >"$scratch/hashes.diff"; then
    why="pass hashes differ from bench/expected_passes.txt: $(head -c 600 "$scratch/hashes.diff")"
fi
result fingerprint "$([ -z "$why" ]; echo $?)" "$why"

# --- the system calls -------------------------------------------------------------------
"$here/syscall_audit.sh" "$toolchain" "$game" "$scratch"/logs/*.strace >"$scratch/syscalls.txt" 2>&1
status=$?
sed 's/^/    /' "$scratch/syscalls.txt"
result syscalls $status "$(grep -m3 -i 'not\|unknown' "$scratch/syscalls.txt" | tr '\n' ' ')"

# --- the instruction set ------------------------------------------------------------------
"$here/isa_scan.sh" "$objdump" "$game" >"$scratch/isa.txt" 2>&1
status=$?
sed 's/^/    /' "$scratch/isa.txt"
result isa $status "$(head -n 3 "$scratch/isa.txt" | tr '\n' ' ')"

# --- the zip -------------------------------------------------------------------------------
zip=$(ls "$build"/ballburst-*-gp2x.zip 2>/dev/null | head -n 1)
why=""
if [ -z "$zip" ]; then
    why="no ballburst-*-gp2x.zip in $build"
else
    mkdir -p "$scratch/sd"
    (cd "$scratch/sd" && cmake -E tar xf "$zip") || why="cannot unpack $zip"
    folder=$scratch/sd/ballburst
    for f in ballburst.gpe README.txt romdisk/sprite1.png romdisk/ingame.wav; do
        [ -n "$why" ] || [ -e "$folder/$f" ] || why="the zip has no ballburst/$f"
    done
    [ -n "$why" ] || [ -x "$folder/ballburst.gpe" ] || why="ballburst.gpe lost its execute bit"
    if [ -z "$why" ] && "$toolchain/bin/gp2x-readelf" -l "$folder/ballburst.gpe" | grep -q -E 'INTERP|DYNAMIC'; then
        why="ballburst.gpe is not one static program"
    fi
    if [ -z "$why" ]; then
        run_and_quit "$folder" "$scratch/zip" "${emulator[@]}" ./ballburst.gpe && quit_was_clean "$scratch/zip"
    fi
fi
result zip "$([ -z "$why" ]; echo $?)" "$why"

# --- SDL's audio pump against a scripted OSS and clock -----------------------------------
sdl_libs=$(PKG_CONFIG_LIBDIR="$toolchain/root/lib/pkgconfig" PKG_CONFIG_PATH= pkg-config --static --libs sdl)
pump_test=$scratch/audio_pump_test
build_why=""
"$toolchain/bin/gp2x-gcc" -O1 -Wall -Wextra -I"$toolchain/root/include/SDL" "$here/audio_pump_test.c" \
    $sdl_libs -o "$pump_test" >"$scratch/audio_pump_build.txt" 2>&1 \
    || build_why="does not build: $(head -c 600 "$scratch/audio_pump_build.txt")"
for driver in oss dummy; do
    why=$build_why
    if [ -z "$why" ]; then
        "${emulator[@]}" "$pump_test" $driver >"$scratch/audio_pump_$driver.txt" 2>&1 \
            || why="$(grep FAIL "$scratch/audio_pump_$driver.txt" | head -c 600)"
        sed 's/^/    /' "$scratch/audio_pump_$driver.txt"
        [ -n "$why" ] || grep -q '^[1-9][0-9]* passed, 0 failed$' "$scratch/audio_pump_$driver.txt" || why="no closing line"
    fi
    result "audio pump $driver" "$([ -z "$why" ]; echo $?)" "${why:-failed without a FAIL line}"
done

# --- SDL's mixing of 16-bit samples and its ticks, against the formulas they replace ------
mix_test=$scratch/mix_audio_test
why=""
"$toolchain/bin/gp2x-gcc" -O1 -Wall -Wextra -I"$toolchain/root/include/SDL" "$here/mix_audio_test.c" \
    $sdl_libs -o "$mix_test" >"$scratch/mix_audio_build.txt" 2>&1 \
    || why="does not build: $(head -c 600 "$scratch/mix_audio_build.txt")"
if [ -z "$why" ]; then
    "${emulator[@]}" "$mix_test" >"$scratch/mix_audio.txt" 2>&1 \
        || why="$(grep FAIL "$scratch/mix_audio.txt" | head -c 600)"
    sed 's/^/    /' "$scratch/mix_audio.txt"
    [ -n "$why" ] || grep -q '^[1-9][0-9]* passed, 0 failed$' "$scratch/mix_audio.txt" || why="no closing line"
fi
result "mix audio" "$([ -z "$why" ]; echo $?)" "${why:-failed without a FAIL line (crashed?)}"

# --- the audits catch what they are for ------------------------------------------------------
# A run that made statx and clock_gettime64, and a program holding an EABI call
# and a clz: each scan must fail and name them.
printf '%s\n' '1 open("romdisk/sprite1.png",O_RDONLY) = 3' '1 statx(3,"",4096,2047,0x4080) = 0' \
    '1 syscall(9437346,0,0,0,0,0)1 clock_gettime64(1,0x4080) = 0' >"$scratch/newer.strace"
printf '.text\n.global _start\n_start:\n\tmov r7, #1\n\tsvc 0\n\t.arch armv5te\n\tclz r0, r1\n\tswi 0x900001\n' \
    >"$scratch/newer.s"
why=""
if ! "$toolchain/bin/gp2x-gcc" -c "$scratch/newer.s" -o "$scratch/newer.o" 2>"$scratch/newer.err"; then
    why="the fixture does not assemble: $(head -c 300 "$scratch/newer.err")"
else
    "$here/syscall_audit.sh" "$toolchain" "$scratch/newer.o" "$scratch/newer.strace" >"$scratch/newer_calls.txt" 2>&1 \
        && why="syscall_audit.sh passed a run with statx and clock_gettime64 and an svc 0"
    for expected in '^statx' '^clock_gettime64' 'not an old-ABI call'; do
        grep -q "$expected" "$scratch/newer_calls.txt" || why="${why:+$why; }syscall_audit.sh did not report $expected"
    done
    "$here/isa_scan.sh" "$objdump" "$scratch/newer.o" >"$scratch/newer_isa.txt" 2>&1 \
        && why="${why:+$why; }isa_scan.sh passed a clz"
    grep -q '_start clz$' "$scratch/newer_isa.txt" || why="${why:+$why; }isa_scan.sh did not name the clz"
fi
result audits "$([ -z "$why" ]; echo $?)" "$why"

echo "gp2x: $passed passed, $failed failed"
[ $failed -eq 0 ]
