#!/usr/bin/env bash
# platform/ (and sound/ for the mixer) is the only door to the machine: shell/,
# world/ and graphics/ never start SDL, open the joystick, set the video mode,
# caption or cursor, read the clock or the event queue, sleep, flip, or open,
# close or set the volume of the audio device. Lists each call found elsewhere.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
calls='SDL_(Init|InitSubSystem|Quit|QuitSubSystem|JoystickOpen|NumJoysticks|SetVideoMode|WM_[A-Za-z]+|ShowCursor|Delay|GetTicks|PollEvent|PumpEvents|PeepEvents|WaitEvent|Flip|OpenAudio|CloseAudio)|Mix_(OpenAudio|CloseAudio|Volume)'
found=$(cd "$here" && grep -nE "\b($calls)[[:space:]]*\(" shell/*.cpp shell/*.h world/*.cpp world/*.h graphics/*.cpp graphics/*.h)
if [ -n "$found" ]; then
    echo "calls to the machine outside platform/ and sound/:"
    echo "$found"
    exit 1
fi
echo "shell/, world/ and graphics/ reach the machine only through platform/ and sound/"
