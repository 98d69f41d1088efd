// Checks of the engine on the current position that hold after every event
// of a game.  A broken check writes what broke to standard error and aborts,
// which libFuzzer reports as a crash with the input that caused it.
#pragma once

void requireThat(bool holds, const char* what);

// Every cell holds 0, +1 or -1: real moves never leave a trial magnitude.
void checkCellValues();

// recountCounters gives the player's points and minus the computer's, which
// together are the owned points.
void checkRecount();

// Both searches of a reply leave board and counters exactly as they were.
void checkSearchesRestore();

// For every empty point and both sides, a stone of magnitude `magnitude`
// through checkStoneRoundTrip (tests/support/stone_round_trip.h): its journal
// and counters as the capture must leave them, and the board and counters as
// they were once it is taken back.
void checkJournalsRestore(int magnitude);
