// tests/support/emulator.h -- the command that starts a program built here, through the emulator of a cross build
#pragma once
#include <string>
#include <vector>

// The words that start program: in a cross build the emulator's command
// (qemu-arm with the sysroot) comes first, so no test depends on the host's
// binfmt settings; natively, program alone.
std::vector<std::string> emulated_command(const std::string &program);

// 1 when the tests run under the emulator of a cross build.
bool under_emulator();
