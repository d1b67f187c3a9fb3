/*
 * Turns the text of a part into timed events counted in steps, leaving tempo to the caller. Both
 * parsers walk the text once with a step counter that bar lines and spaces do not move, and
 * parseMelody relies on midiOf to tell a note from a rest.
 */
#include "content/audio/Score.h"

#include <cctype>

namespace content::score {

// Takes a letter in either case, an optional # or b, and one octave digit: A4 is 12 * 5 + 9 = 69
// and C#5 is 73. No readable name comes out negative, so -1 is free to mean failure.
int midiOf(std::string_view name) {
    if (name.size() < 2) return -1;
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return -1;
    int semitone = kSemitone[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    // The length is tested first, so a name that ends after its accidental, such as "A#", is never
    // read past its end.
    if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
    int octave = name[i] - '0';
    return 12 * (octave + 1) + semitone;
}

std::vector<Note> parseMelody(std::string_view part) {
    std::vector<Note> notes;
    int step = 0;
    bool holding = false;
    size_t i = 0;
    while (i < part.size()) {
        if (std::isspace(static_cast<unsigned char>(part[i]))) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < part.size() && !std::isspace(static_cast<unsigned char>(part[end]))) ++end;
        std::string_view token = part.substr(i, end - i);
        i = end;
        // Leaves `holding` as it is, so a "-" after the bar line still lengthens a note from the
        // bar before.
        if (token == "|") continue;
        if (token == "-") {
            // "A4 - . -" gives one note of 2 steps: the rest ends the hold, so the last dash only
            // passes a step. `holding` is true only once a note exists, which keeps back() valid.
            if (holding) ++notes.back().steps;
        } else if (int midi = midiOf(token); midi >= 0) {
            notes.push_back({step, 1, midi});
            holding = true;
        } else {
            holding = false;
        }
        ++step;
    }
    return notes;
}

std::vector<Hit> parseDrums(std::string_view part, char hit, char soft) {
    std::vector<Hit> hits;
    int step = 0;
    for (char c : part) {
        if (c == '|' || std::isspace(static_cast<unsigned char>(c))) continue;
        if (c == hit)
            hits.push_back({step, 1.0f});
        else if (c == soft)
            hits.push_back({step, 0.5f});
        ++step;
    }
    return hits;
}

}  // namespace content::score
