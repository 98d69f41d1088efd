// SPDX-License-Identifier: MIT
// Click scripts: a game as a person plays it, one event a line.
//
//   L col row   left press and release at the centre of point (col, row)
//   R col row   right press and release there
//   N           the main menu's "Nova hra"
//   # ...       a comment, to the end of the line
//
// Replaying a script goes through the same turn code as the mouse callback,
// with the counters recounted from the cells before every event, as the mouse
// callback recounts them before every press it answers.  The
// recorded games of tests/fixtures are such scripts with their logs.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct ScriptEvent {
    char kind = 'N';  // 'L', 'R' or 'N'
    int col = 0;
    int row = 0;
};

// Reads a script; lines it does not understand are skipped.
std::vector<ScriptEvent> parseScript(const std::string& text);

// Plays one event on the current game.
void playEvent(const ScriptEvent& event);

// Starts a new game, plays every event with the log captured and returns the
// log with the milliseconds of every time line replaced by "X".
std::string replayScript(const std::vector<ScriptEvent>& events);

// A script replayed from a new game one answer at a time, for looking at the
// positions the computer answers:
//
//   ScriptReplay replay(events);
//   while (replay.toNextAnswer()) {
//       ...the player's stone is on the board, the answer not yet given...
//       replay.answer();
//   }
//
// The counters are recounted before every event, presses go through the
// player's move and "Nova hra" through newGame.  The log is the caller's.
struct ScriptReplay {
    explicit ScriptReplay(const std::vector<ScriptEvent>& events);

    // Gives the answer still due, if any, then plays the events up to the next
    // press that plays a stone.  False when no such press is left.
    bool toNextAnswer();

    // The same, up to the press of the answer numbered `wanted` (from 0);
    // false when the script has fewer answers.
    bool toAnswer(int wanted);

    // The computer's turn for the press the replay stopped at.
    void answer();

    int answerIndex() const { return index; }  // the answer due or last given

   private:
    const std::vector<ScriptEvent>& events;
    std::size_t next = 0;
    int index = -1;
    bool due = false;
};

// The milliseconds of the time lines replaced by "X".
std::string maskTimes(const std::string& log);

std::string readFile(const std::string& path);

// A file of tests/fixtures, such as "c01.log", and a recorded game's script by
// its name, such as "c01".
std::string fixtureFile(const std::string& fileName);
std::vector<ScriptEvent> fixtureScript(const std::string& name);
