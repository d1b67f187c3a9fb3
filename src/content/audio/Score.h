#pragma once
#include <string_view>
#include <vector>

// Tunes are written as text, one line per part, so a bar can be read and changed at a
// glance.
namespace content::score {

// A note of a part: where it starts and how long it lasts, in steps of the part's grid.
struct Note {
    int step = 0;
    int steps = 1;
    int midi = 60;
};

// A melodic part: whitespace-separated tokens, one per step. A note name ("A4", "C#5",
// "Bb3") starts a note, "-" holds the note before it a step longer, "." is a rest and "|"
// (a bar line) takes no step. An unreadable token counts as a rest.
std::vector<Note> parseMelody(std::string_view part);

// A drum part: one character per step; `hit` marks a hit, `soft` a quieter one, anything
// else but spaces and bar lines is a rest. Returns (step, velocity) pairs.
struct Hit {
    int step = 0;
    float velocity = 1;
};
std::vector<Hit> parseDrums(std::string_view part, char hit = 'x', char soft = 'o');

// The MIDI number of a note name, or -1.
int midiOf(std::string_view name);

}  // namespace content::score
