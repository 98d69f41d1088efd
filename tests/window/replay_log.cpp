// Prints the log that a click script writes when the engine plays it, with the
// milliseconds of every time line replaced by "X".  The stress test replays
// the presses it sent this way, so that a lost, doubled or wrongly mapped
// press shows as a difference in the game's own log.
#include <cstdio>
#include <string>

#include "tests/support/game_script.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SCRIPT\n", argv[0]);
        return 2;
    }
    const std::string script = readFile(argv[1]);
    const std::string log = replayScript(parseScript(script));
    std::fwrite(log.data(), 1, log.size(), stdout);
    return 0;
}
