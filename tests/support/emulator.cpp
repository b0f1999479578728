// tests/support/emulator.cpp -- the command that starts a program built here, through the emulator of a cross build
#include "tests/support/emulator.h"

#include <sstream>

std::vector<std::string> emulated_command(const std::string &program)
{
    // BALLBURST_EMULATOR: CMAKE_CROSSCOMPILING_EMULATOR's words joined by spaces, or "".
    std::vector<std::string> words;
    std::istringstream emulator(BALLBURST_EMULATOR);
    std::string word;
    while (emulator >> word)
        words.push_back(word);
    words.push_back(program);
    return words;
}

bool under_emulator()
{
    return BALLBURST_EMULATOR[0] != 0;
}
