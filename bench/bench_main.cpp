// SPDX-License-Identifier: MIT
// Timings of the computer's answers: whole recorded games and single answers.
//
// BM_Game/<fixture> replays one fixture's whole script from a fresh game per
// iteration, with the log discarded, so one iteration is all the computer's
// answers of that game.  BM_Reply/<fixture>/<n> times the n-th answer of a
// fixture alone, from the position just before it.  BM_SlowestReply/<fixture>
// replays the whole game per iteration and takes as the iteration's time its
// slowest answer (the counter `answer` says which one it was, from 0), so it
// follows the slowest answer wherever it moves.  BM_LoggedGame/<fixture> and
// BM_LoggedReply/<fixture>/<n> are BM_Game and BM_Reply with the log written
// to standard output, pointed at /dev/null for the benchmark: what the log's
// sink costs the answers.  BM_LoopTest (the chain maps' answers at every empty
// point) and BM_Capture time the rules alone on a crowded middle-game
// position.  The benchmark's context holds the number of trial stones the
// search plays in all the recorded games, the engine's signature (see
// addTrialSignature).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "ai/search.h"
#include "board/game_state.h"
#include "rules/chains.h"
#include "rules/move.h"
#include "tests/support/console_redirect.h"
#include "tests/support/game_script.h"
#include "tests/support/trial_stone.h"

namespace {

void playAll(const std::vector<ScriptEvent>& events) {
    newGame();
    for (const ScriptEvent& event : events)
        playEvent(event);
}

void gameBenchmark(benchmark::State& state, const std::vector<ScriptEvent>& events) {
    const ConsoleRedirect quiet(ConsoleTarget::DISCARD);
    for (auto _ : state)
        playAll(events);
}

// Replays the script up to the `answer`-th stone the player plays, then times
// the computer's turn that follows it.
void timeAnswer(benchmark::State& state, const std::vector<ScriptEvent>& events, int answer) {
    for (auto _ : state) {
        state.PauseTiming();
        ScriptReplay replay(events);
        replay.toAnswer(answer);
        state.ResumeTiming();
        replay.answer();
    }
}

void replyBenchmark(benchmark::State& state, const std::vector<ScriptEvent>& events, int answer) {
    const ConsoleRedirect quiet(ConsoleTarget::DISCARD);
    timeAnswer(state, events, answer);
}

void slowestReplyBenchmark(benchmark::State& state, const std::vector<ScriptEvent>& events) {
    using Clock = std::chrono::steady_clock;
    const ConsoleRedirect quiet(ConsoleTarget::DISCARD);
    int slowestAnswer = -1;
    for (auto _ : state) {
        ScriptReplay replay(events);
        Clock::duration slowest{};
        while (replay.toNextAnswer()) {
            const Clock::time_point start = Clock::now();
            replay.answer();
            const Clock::duration took = Clock::now() - start;
            if (took > slowest) {
                slowest = took;
                slowestAnswer = replay.answerIndex();
            }
        }
        state.SetIterationTime(std::chrono::duration<double>(slowest).count());
    }
    state.counters["answer"] = slowestAnswer;
}

// The log written to standard output on /dev/null, the way the game writes
// it; the benchmark's own report goes back where it was.
void loggedGameBenchmark(benchmark::State& state, const std::vector<ScriptEvent>& events) {
    const StandardOutputOnDevNull devNull;
    const ConsoleRedirect log(ConsoleTarget::STANDARD_OUTPUT);
    for (auto _ : state)
        playAll(events);
}

void loggedReplyBenchmark(benchmark::State& state, const std::vector<ScriptEvent>& events,
                          int answer) {
    const StandardOutputOnDevNull devNull;
    const ConsoleRedirect log(ConsoleTarget::STANDARD_OUTPUT);
    timeAnswer(state, events, answer);
}

// The position of a fixture after its first `answers` answers.
void positionAfter(const char* name, int answers) {
    const ConsoleRedirect quiet(ConsoleTarget::DISCARD);
    const std::vector<ScriptEvent> events = fixtureScript(name);
    ScriptReplay replay(events);
    if (replay.toAnswer(answers - 1)) replay.answer();
    recountCounters();
}

// The loop test of every empty point, for both sides, from chain maps made
// afresh: what a search node without handed-down maps pays.
void BM_LoopTest(benchmark::State& state) {
    positionAfter("c01", 30);
    const BoardSets sets = BoardSets::read(game.board);
    int loops = 0;
    for (auto _ : state) {
        for (int side : {SIDE_PLAYER, SIDE_COMPUTER}) {
            ChainMap chains(sets.of(side));
            loops += chains.closingAmong(sets.empty).size();
        }
    }
    benchmark::DoNotOptimize(loops);
}
BENCHMARK(BM_LoopTest);

// Every empty point that closes a loop, played through the move protocol
// with its capture and taken back.
void BM_Capture(benchmark::State& state) {
    positionAfter("c01", 30);
    const BoardSets sets = BoardSets::read(game.board);
    std::vector<std::pair<int, int>> closing;
    for (int side : {SIDE_PLAYER, SIDE_COMPUTER}) {
        ChainMap chains(sets.of(side));
        for (PointSet points = chains.closingAmong(sets.empty); !points.empty();
             points.removeLowest())
            closing.push_back({side, points.lowest()});
    }
    for (auto _ : state) {
        for (auto [side, cell] : closing) {
            const TrialStone trial(side, cell, side == SIDE_PLAYER ? 1 : -1);
            benchmark::DoNotOptimize(trial.play.journal.count);
        }
    }
    state.counters["stones"] = static_cast<double>(closing.size());
}
BENCHMARK(BM_Capture);

const char* const RECORDED_GAMES[] = {"game01",  "game04",  "game10", "c01",
                                      "capture", "buttons", "newgame"};

// The engine's signature: the trial stones that the search plays in all the
// recorded games.  The same number means the same work; any change to the
// search's work, a shortcut lost or gained included, changes it.  It goes
// into the benchmark's own context, so that the console shows it in its
// header and the JSON output in its "context", which stays plain JSON for
// Google Benchmark's tools.
void addTrialSignature() {
    const ConsoleRedirect quiet(ConsoleTarget::DISCARD);
    long long total = 0;
    std::string games;
    for (const char* name : RECORDED_GAMES) {
        const long long before = searchTrials();
        playAll(fixtureScript(name));
        const long long trials = searchTrials() - before;
        total += trials;
        games += std::string(games.empty() ? "" : ", ") + name + " " + std::to_string(trials);
    }
    benchmark::AddCustomContext(
        "engine_signature",
        std::to_string(total) + " trial stones in the recorded games: " + games);
}

const int REGISTERED_BENCHMARKS = [] {
    for (const char* name : {"game01", "game04", "game10", "c01"}) {
        std::vector<ScriptEvent> events = fixtureScript(name);
        benchmark::RegisterBenchmark((std::string("BM_Game/") + name).c_str(), gameBenchmark,
                                     events)
            ->Unit(benchmark::kMillisecond);
    }
    // Every recorded game, the short ones too.
    for (const char* name : RECORDED_GAMES) {
        std::vector<ScriptEvent> events = fixtureScript(name);
        benchmark::RegisterBenchmark((std::string("BM_SlowestReply/") + name).c_str(),
                                     slowestReplyBenchmark, events)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
    for (const char* name : {"game10", "c01"}) {
        std::vector<ScriptEvent> events = fixtureScript(name);
        benchmark::RegisterBenchmark((std::string("BM_LoggedGame/") + name).c_str(),
                                     loggedGameBenchmark, events)
            ->Unit(benchmark::kMillisecond);
    }
    // The slowest answers of the recorded games at the start.
    for (auto [name, answer] : {std::pair{"game10", 21}, std::pair{"game01", 21},
                                std::pair{"game04", 16}, std::pair{"c01", 21}}) {
        std::vector<ScriptEvent> events = fixtureScript(name);
        benchmark::RegisterBenchmark(
            (std::string("BM_Reply/") + name + "/" + std::to_string(answer)).c_str(),
            replyBenchmark, events, answer)
            ->Unit(benchmark::kMicrosecond);
    }
    for (auto [name, answer] : {std::pair{"game10", 21}, std::pair{"c01", 21}}) {
        std::vector<ScriptEvent> events = fixtureScript(name);
        benchmark::RegisterBenchmark(
            (std::string("BM_LoggedReply/") + name + "/" + std::to_string(answer)).c_str(),
            loggedReplyBenchmark, events, answer)
            ->Unit(benchmark::kMicrosecond);
    }
    return 0;
}();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    addTrialSignature();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
