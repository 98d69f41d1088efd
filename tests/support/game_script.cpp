// SPDX-License-Identifier: MIT
#include "tests/support/game_script.h"

#include <fstream>
#include <sstream>

#include "ai/turn.h"
#include "board/game_state.h"
#include "log/console.h"
#include "tests/support/console_redirect.h"

// Turns click scripts into events and plays them on the one global game. replayScript runs a whole
// script through playEvent and returns the captured log; ScriptReplay instead splits each press
// into playerMove and computerTurn, so that a test can look at the board between the two. Both
// begin with newGame and recount the counters before each event. maskTimes removes the one part of
// a time line that differs from run to run, so logs can be compared as text.
std::vector<ScriptEvent> parseScript(const std::string& text) {
    std::vector<ScriptEvent> events;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Without a '#', find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        ScriptEvent event;
        std::string kind;
        if (!(words >> kind) || kind.size() != 1) continue;
        event.kind = kind[0];
        const bool press = event.kind == 'L' || event.kind == 'R';
        // A press needs both numbers: "L 4" is dropped because reading the row fails. The numbers
        // are not checked against the board here.
        if (event.kind == 'N' || (press && (words >> event.col >> event.row))) {
            events.push_back(event);
        }
    }
    return events;
}

void playEvent(const ScriptEvent& event) {
    recountCounters();
    if (event.kind == 'N') {
        newGame();
    } else {
        handlePress(event.col, event.row, event.kind == 'L');
    }
}

std::string replayScript(const std::vector<ScriptEvent>& events) {
    // Made before newGame, so that whatever the new game logs is captured too.
    const ConsoleRedirect log(ConsoleTarget::CAPTURE);
    newGame();
    for (const ScriptEvent& event : events)
        playEvent(event);
    return maskTimes(log.text());
}

// The member is a reference to the caller's vector, which must outlive the replay.
ScriptReplay::ScriptReplay(const std::vector<ScriptEvent>& events) : events(events) {
    newGame();
}

bool ScriptReplay::toNextAnswer() {
    // If the caller has already called answer(), due is false and the computer does not move
    // twice.
    if (due) answer();
    while (next < events.size()) {
        const ScriptEvent& event = events[next++];
        recountCounters();
        if (event.kind == 'N') {
            newGame();
        } else if (playerMove(event.col, event.row, event.kind == 'L')) {
            // A press that playerMove turns down takes no number; index starts at -1, so the first
            // answer is 0.
            ++index;
            due = true;
            return true;
        }
    }
    return false;
}

// Only moves forward: stopped at answer 3, toAnswer(3) plays the script to its end and returns
// false.
bool ScriptReplay::toAnswer(int wanted) {
    while (toNextAnswer()) {
        if (index == wanted) return true;
    }
    return false;
}

void ScriptReplay::answer() {
    due = false;
    computerTurn();
}

std::string maskTimes(const std::string& log) {
    static const std::string prefix = "Souper odpovedel za ";
    std::string out;
    size_t pos = 0;
    while (pos < log.size()) {
        const size_t end = log.find('\n', pos);
        // Keeps the line end with its line; a last line without one runs to the end of the log.
        const size_t stop = end == std::string::npos ? log.size() : end + 1;
        std::string line = log.substr(pos, stop - pos);
        if (line.compare(0, prefix.size(), prefix) == 0) {
            size_t digits = prefix.size();
            while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9')
                ++digits;
            // With 153 after the prefix, the three digits become one X; a line with no digit there
            // stays as it is.
            if (digits > prefix.size()) line.replace(prefix.size(), digits - prefix.size(), "X");
        }
        out += line;
        pos = stop;
    }
    return out;
}

// A file that cannot be opened gives an empty string, not an error.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string fixtureFile(const std::string& fileName) {
    return readFile(std::string(KVADRIN_FIXTURES) + "/" + fileName);
}

std::vector<ScriptEvent> fixtureScript(const std::string& name) {
    return parseScript(fixtureFile(name + ".txt"));
}
