#!/usr/bin/env bash
# tests/handheld_zip.sh -- the handheld zip, unpacked into a scratch folder, starts and quits cleanly under qemu-arm
#
#   tests/handheld_zip.sh ZIP SYSROOT SCRATCH
#
# Unpacks ZIP into SCRATCH/sd, makes SCRATCH/handheld a machine root that holds only
# what the handheld is expected to provide (the C library and SDL 1.2 with its own
# needs, from SYSROOT), and runs the start script from elsewhere with the dummy
# drivers, the emulator given through BALLBURST_EMULATOR. Once the game has printed
# its first line it is sent SIGTERM, its quit: it must print its start-up lines,
# write nothing on stderr and exit with status 0 (the menu program is missing).
set -u
zip=$1 sysroot=$2 scratch=$3
source "$(dirname "$0")/../cmake/handheld/libraries.sh"
START_MS=60000   # qemu starting the game, its libraries and SDL
QUIT_MS=30000

fail() {
    echo "handheld_zip: $*" >&2
    exit 1
}
now_ms() {
    date +%s%3N
}

rm -rf "$scratch"
mkdir -p "$scratch/sd" "$scratch/handheld/lib/arm-linux-gnueabi" "$scratch/elsewhere"
(cd "$scratch/sd" && cmake -E tar xf "$zip") || fail "cannot unpack $zip"
folder=$scratch/sd/$(basename "$zip" .zip)
for f in ballburst ballburst.gpe README.txt romdisk/sprite1.png romdisk/ingame.wav lib/libSDL_mixer-1.2.so.0; do
    [ -e "$folder/$f" ] || fail "the zip has no $f"
done
[ -x "$folder/ballburst" ] && [ -x "$folder/ballburst.gpe" ] || fail "the zip lost the programs' execute bits"
[ ! -e "$folder/lib/libSDL-1.2.so.0" ] || fail "the zip carries SDL 1.2, which is the handheld's"
grep -q "Linux [0-9]" "$folder/README.txt" && grep -q "GNU C library [0-9]" "$folder/README.txt" \
    || fail "the README does not say which kernel and C library the game needs"

# The handheld: its C library, SDL 1.2 and what SDL itself loads, nothing else.
handheld=$scratch/handheld
sdl=$(library_path libSDL-1.2.so.0 "$sysroot" /dev/null) || fail "no SDL 1.2 in $sysroot"
{
    for lib in $C_LIBRARY; do library_path "$lib" "$sysroot" /dev/null; done
    echo "$sdl"
    libraries_to_bundle "$sdl" "$sysroot" "$C_LIBRARY"
} 2>/dev/null | while read -r path; do
    ln -sf "$(readlink -f "$path")" "$handheld/lib/arm-linux-gnueabi/$(basename "$path")"
done
ln -sf arm-linux-gnueabi/ld-linux.so.3 "$handheld/lib/ld-linux.so.3"

out=$scratch/stdout.txt err=$scratch/stderr.txt
(
    cd "$scratch/elsewhere" || exit 127
    BALLBURST_EMULATOR="qemu-arm -L $handheld -cpu arm926" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        exec sh "$folder/ballburst.gpe" >"$out" 2>"$err"
) &
pid=$!

deadline=$(( $(now_ms) + START_MS ))
until grep -q "^Found " "$out" 2>/dev/null; do
    kill -0 "$pid" 2>/dev/null || break
    [ "$(now_ms)" -lt "$deadline" ] || { kill -KILL "$pid"; fail "no start-up line in ${START_MS} ms"; }
    sleep 0.05
done
kill -TERM "$pid" 2>/dev/null
deadline=$(( $(now_ms) + QUIT_MS ))
while kill -0 "$pid" 2>/dev/null; do
    [ "$(now_ms)" -lt "$deadline" ] || { kill -KILL "$pid"; fail "still running ${QUIT_MS} ms after its quit"; }
    sleep 0.05
done
wait "$pid"
status=$?

echo "stdout:"; cat "$out"
echo "stderr:"; cat "$err"
grep -q "^Found 0 joysticks$" "$out" || fail "no joystick line"
grep -q "^Resolution 320x240$" "$out" || fail "no resolution line"
[ ! -s "$err" ] || fail "the game wrote on stderr"
[ "$status" -eq 0 ] || fail "exit status $status, not 0"
echo "handheld zip: started from $folder and quit with status 0"
