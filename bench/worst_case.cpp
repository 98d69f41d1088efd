// SPDX-License-Identifier: MIT
// The search's worst case over a seeded corpus of games, and single answers
// for callgrind.
//
//   kvadrin_worst_case                  the corpus: every answer timed and its
//                                       trials counted; the slowest answers,
//                                       the 99th percentiles and the totals
//   kvadrin_worst_case --answers=FILE   the same, and one line per answer in FILE
//   kvadrin_worst_case --only=G:N       game G of the corpus up to its answer N,
//                                       then that answer alone in measuredAnswer
//   kvadrin_worst_case --fixture=NAME   a recorded game, every answer in
//                                       measuredAnswer
//
// The slowest answer by time is found in two rounds: every answer timed once,
// then the RETIMED slowest of them and the RETIMED with the most trials timed
// again from their positions, each keeping its fastest time, so that a
// preemption does not make an answer the slowest.  Their trial counts are
// exact.
//
// The corpus is RANDOM_GAMES games in which the player clicks a pseudo-random
// empty point, then CONTESTED_GAMES in which it clicks a pseudo-random empty
// point beside a stone of either side (any empty point when none is).  Game g
// draws its clicks from its own generator seeded with g, so every game, every
// position and every answer is the same on every machine and in every build;
// only the times differ.  The player waits for each answer, so the counters
// are recounted before each click, as in the real game.
//
// callgrind counts what runs inside measuredAnswer with
//   valgrind --tool=callgrind --toggle-collect='*measuredAnswer*' ...
// (bench/callgrind_counts.sh does that for the recorded games, the corpus's
// slowest answers and, asked to, the whole corpus, whose first round of
// answers runs in it too).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ai/search.h"
#include "ai/turn.h"
#include "board/game_state.h"
#include "board/point_set.h"
#include "tests/support/console_redirect.h"
#include "tests/support/game_script.h"

namespace {

constexpr int RANDOM_GAMES = 2000;
constexpr int CONTESTED_GAMES = 1000;
constexpr int CORPUS_GAMES = RANDOM_GAMES + CONTESTED_GAMES;
constexpr int SLOWEST_LISTED = 10;
// A single time can be a preemption's; the slowest answers are timed again,
// RETIMINGS times each, and keep their fastest time.
constexpr int RETIMED = 40;
constexpr int RETIMINGS = 5;

// splitmix64: a small generator whose sequence is fixed by its seed alone.
struct Random {
    std::uint64_t state;

    std::uint64_t next() {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // One point of a non-empty set, each with the same chance.
    int pointOf(PointSet points) {
        for (int skip = static_cast<int>(next() % static_cast<unsigned>(points.size())); skip > 0;
             --skip)
            points.removeLowest();
        return points.lowest();
    }
};

bool contested(int gameNumber) {
    return gameNumber >= RANDOM_GAMES;
}

// The player's next point in game `gameNumber`.
int playerClick(int gameNumber, Random& random) {
    const BoardSets sets = BoardSets::read(game.board);
    if (contested(gameNumber)) {
        const PointSet beside = (sets.player | sets.computer).grown() & sets.empty;
        if (!beside.empty()) return random.pointOf(beside);
    }
    return random.pointOf(sets.empty);
}

// Plays the player's stone of the next answer; false when the game is over.
bool toNextAnswer(int gameNumber, Random& random) {
    if (boardIsFull()) return false;
    recountCounters();
    const int cell = playerClick(gameNumber, random);
    playerMove(columnOf(cell), rowOf(cell), true);
    return true;
}

// The computer's turn whose work callgrind counts.
__attribute__((noinline)) void measuredAnswer() {
    computerTurn();
}

struct Answer {
    int gameNumber;
    int index;
    long long trials;
    long long nanoseconds;
};

double microseconds(long long nanoseconds) {
    return static_cast<double>(nanoseconds) / 1000.0;
}

std::string boardPicture(const Grid& board) {
    std::string picture;
    for (int row = BOARD_SIZE - 1; row >= 0; --row) {
        picture += "    ";
        for (int col = 0; col < BOARD_SIZE; ++col) {
            const int v = board.at(cellAt(col, row));
            picture += v > 0 ? 'x' : v < 0 ? 'o' : '.';
            picture += col + 1 < BOARD_SIZE ? " " : "\n";
        }
    }
    return picture;
}

// Game `gameNumber` of the corpus up to the player's stone of answer `index`.
void positionBefore(int gameNumber, int index) {
    newGame();
    Random random{static_cast<std::uint64_t>(gameNumber)};
    for (int i = 0; toNextAnswer(gameNumber, random); ++i) {
        if (i == index) return;
        computerTurn();
    }
}

void describe(const char* what, const Answer& answer) {
    const ConsoleRedirect quiet(ConsoleTarget::DISCARD);
    positionBefore(answer.gameNumber, answer.index);
    const std::string picture = boardPicture(game.board);
    const int stones = BOARD_POINTS - BoardSets::read(game.board).empty.size();
    const int player = game.lastPlayerCol + BOARD_SIZE * game.lastPlayerRow;
    computerTurn();
    const int reply = game.lastComputerCol + BOARD_SIZE * game.lastComputerRow;
    std::printf("%s: game %d (%s) answer %d (--only=%d:%d), %lld trials, %.1f us\n", what,
                answer.gameNumber, contested(answer.gameNumber) ? "contested" : "random",
                answer.index, answer.gameNumber, answer.index, answer.trials,
                microseconds(answer.nanoseconds));
    std::printf(
        "  %d points owned, the player's stone at %d, the answer %d "
        "(x the player, o the computer, row 9 at the top):\n%s",
        stones, player, reply, picture.c_str());
}

using Clock = std::chrono::steady_clock;

long long nanosecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
}

// The fastest of RETIMINGS times of the answer, each from its position afresh.
long long retimed(const Answer& answer) {
    const ConsoleRedirect quiet(ConsoleTarget::DISCARD);
    long long fastest = answer.nanoseconds;
    for (int i = 0; i < RETIMINGS; ++i) {
        positionBefore(answer.gameNumber, answer.index);
        const Clock::time_point start = Clock::now();
        computerTurn();
        fastest = std::min(fastest, nanosecondsSince(start));
    }
    return fastest;
}

// The value below which 99 in a hundred of `values` lie.
long long percentile99(std::vector<long long> values) {
    std::sort(values.begin(), values.end());
    return values[(values.size() * 99) / 100];
}

int runCorpus(const char* answersFile) {
    std::vector<Answer> answers;
    {
        const ConsoleRedirect quiet(ConsoleTarget::DISCARD);
        for (int g = 0; g < CORPUS_GAMES; ++g) {
            newGame();
            Random random{static_cast<std::uint64_t>(g)};
            for (int index = 0; toNextAnswer(g, random); ++index) {
                const long long trialsBefore = searchTrials();
                const Clock::time_point start = Clock::now();
                measuredAnswer();
                const long long took = nanosecondsSince(start);
                answers.push_back({g, index, searchTrials() - trialsBefore, took});
            }
        }
    }
    if (answersFile != nullptr) {
        FILE* out = std::fopen(answersFile, "w");
        if (out == nullptr) {
            std::perror(answersFile);
            return 1;
        }
        std::fprintf(out, "game\tanswer\ttrials\tnanoseconds\n");
        for (const Answer& a : answers)
            std::fprintf(out, "%d\t%d\t%lld\t%lld\n", a.gameNumber, a.index, a.trials,
                         a.nanoseconds);
        std::fclose(out);
    }
    std::vector<long long> trials;
    std::vector<long long> times;
    long long totalTrials = 0;
    long long totalTime = 0;
    for (const Answer& a : answers) {
        trials.push_back(a.trials);
        times.push_back(a.nanoseconds);
        totalTrials += a.trials;
        totalTime += a.nanoseconds;
    }
    std::printf("corpus: %d games (%d random, %d contested), %zu answers\n", CORPUS_GAMES,
                RANDOM_GAMES, CONTESTED_GAMES, answers.size());
    std::printf("total: %lld trials, %.1f ms\n", totalTrials, microseconds(totalTime) / 1000.0);
    std::printf("99th percentile: %lld trials, %.1f us\n", percentile99(trials),
                microseconds(percentile99(times)));
    std::vector<Answer> byTrials = answers;
    std::sort(byTrials.begin(), byTrials.end(),
              [](const Answer& a, const Answer& b) { return a.trials > b.trials; });
    std::vector<Answer> byTime = answers;
    const auto slower = [](const Answer& a, const Answer& b) {
        return a.nanoseconds > b.nanoseconds;
    };
    std::sort(byTime.begin(), byTime.end(), slower);
    byTime.resize(RETIMED);
    // A busy machine can push the slowest answers out of the first round's
    // list; those with the most trials are timed again too.
    byTime.insert(byTime.end(), byTrials.begin(), byTrials.begin() + RETIMED);
    std::sort(byTime.begin(), byTime.end(), [](const Answer& a, const Answer& b) {
        return a.gameNumber != b.gameNumber ? a.gameNumber < b.gameNumber : a.index < b.index;
    });
    byTime.erase(std::unique(byTime.begin(), byTime.end(),
                             [](const Answer& a, const Answer& b) {
                                 return a.gameNumber == b.gameNumber && a.index == b.index;
                             }),
                 byTime.end());
    for (Answer& a : byTime)
        a.nanoseconds = retimed(a);
    std::sort(byTime.begin(), byTime.end(), slower);
    describe("slowest answer (time)", byTime.front());
    describe("most trials", byTrials.front());
    std::printf("most trials (game:answer trials):");
    for (int i = 0; i < SLOWEST_LISTED; ++i)
        std::printf(" %d:%d %lld", byTrials[i].gameNumber, byTrials[i].index, byTrials[i].trials);
    std::printf("\nslowest (game:answer us):");
    for (int i = 0; i < SLOWEST_LISTED; ++i)
        std::printf(" %d:%d %.1f", byTime[i].gameNumber, byTime[i].index,
                    microseconds(byTime[i].nanoseconds));
    std::printf("\n");
    return 0;
}

int runOnly(const char* which) {
    int gameNumber = -1;
    int index = -1;
    if (std::sscanf(which, "%d:%d", &gameNumber, &index) != 2 || gameNumber < 0 ||
        gameNumber >= CORPUS_GAMES || index < 0) {
        std::fprintf(stderr, "--only wants GAME:ANSWER, GAME below %d\n", CORPUS_GAMES);
        return 2;
    }
    const ConsoleRedirect quiet(ConsoleTarget::DISCARD);
    positionBefore(gameNumber, index);
    if (boardIsFull()) return 1;
    measuredAnswer();
    return 0;
}

// As playEvent plays a recorded game, but every answer in measuredAnswer.
int runFixture(const char* name) {
    const std::vector<ScriptEvent> events = fixtureScript(name);
    const ConsoleRedirect quiet(ConsoleTarget::DISCARD);
    newGame();
    for (const ScriptEvent& event : events) {
        recountCounters();
        if (event.kind == 'N') {
            newGame();
        } else if (playerMove(event.col, event.row, event.kind == 'L')) {
            measuredAnswer();
        }
    }
    return 0;
}

const char* option(int argc, char** argv, const char* name) {
    const std::size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], name, length) == 0) return argv[i] + length;
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (const char* only = option(argc, argv, "--only=")) return runOnly(only);
    if (const char* fixture = option(argc, argv, "--fixture=")) return runFixture(fixture);
    return runCorpus(option(argc, argv, "--answers="));
}
