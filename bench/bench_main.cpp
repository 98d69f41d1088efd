// Timings of the computer's answers: whole recorded games and single answers.
//
// BM_Game/<fixture> replays one fixture's whole script from a fresh game per
// iteration, with the log discarded, so one iteration is all the computer's
// answers of that game.  BM_Reply/<fixture>/<n> times the n-th answer of a
// fixture alone, from the position just before it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ai/reply.h"
#include "ai/turn.h"
#include "board/console.h"
#include "board/game_state.h"
#include "tests/support/game_script.h"

namespace {

std::vector<ScriptEvent> loadFixture(const std::string& name) {
    return parseScript(readFile(std::string(KVADRIN_FIXTURES) + "/" + name + ".txt"));
}

void playAll(const std::vector<ScriptEvent>& events) {
    newGame();
    for (const ScriptEvent& event : events)
        playEvent(event);
}

void gameBenchmark(benchmark::State& state, const std::vector<ScriptEvent>& events) {
    console.redirect(ConsoleTarget::DISCARD);
    for (auto _ : state)
        playAll(events);
    console.redirect(ConsoleTarget::STANDARD_OUTPUT);
}

// Replays the script up to the `answer`-th stone the player plays, then times
// the computer's turn that follows it.
void replyBenchmark(benchmark::State& state, const std::vector<ScriptEvent>& events, int answer) {
    console.redirect(ConsoleTarget::DISCARD);
    for (auto _ : state) {
        state.PauseTiming();
        newGame();
        int played = 0;
        for (const ScriptEvent& event : events) {
            recountCounters();
            if (event.kind == 'N') {
                newGame();
                continue;
            }
            if (!playerMove(event.col, event.row, event.kind == 'L')) continue;
            if (played++ == answer) break;
            computerTurn();
        }
        state.ResumeTiming();
        computerTurn();
    }
    console.redirect(ConsoleTarget::STANDARD_OUTPUT);
}

const int registered = [] {
    for (const char* name : {"game01", "game04", "game10", "c01"}) {
        std::vector<ScriptEvent> events = loadFixture(name);
        benchmark::RegisterBenchmark((std::string("BM_Game/") + name).c_str(), gameBenchmark,
                                     events)
            ->Unit(benchmark::kMillisecond);
    }
    // The slowest answers of the recorded games.
    for (auto [name, answer] : {std::pair{"game10", 10}, std::pair{"game10", 20},
                                std::pair{"game01", 15}, std::pair{"c01", 12}}) {
        std::vector<ScriptEvent> events = loadFixture(name);
        benchmark::RegisterBenchmark(
            (std::string("BM_Reply/") + name + "/" + std::to_string(answer)).c_str(),
            replyBenchmark, events, answer)
            ->Unit(benchmark::kMicrosecond);
    }
    return 0;
}();

}  // namespace

BENCHMARK_MAIN();
