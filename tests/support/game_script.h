// Click scripts: a game as a person plays it, one event a line.
//
//   L col row   left press and release at the centre of point (col, row)
//   R col row   right press and release there
//   N           the main menu's "Nova hra"
//   # ...       a comment, to the end of the line
//
// Replaying a script goes through the same turn code as the mouse callback,
// with the counters recounted from the cells before every event, as the
// board's continuous redraw does while a person waits for each answer.
#pragma once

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

// The time lines' milliseconds replaced by "X".
std::string maskTimes(const std::string& log);

std::string readFile(const std::string& path);
