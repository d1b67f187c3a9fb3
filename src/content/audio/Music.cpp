/*
 * Writes the looping tunes as text and renders them to clips. Each tune function fills a Song and
 * hands it to render, which turns bpm into seconds, lets score parse the text and mixes melodies,
 * then chords, then drums into one synth::Buffer opened as a loop. A Voice returns a Tone, which
 * render places in time; a Drum is handed the buffer, the time and the velocity instead. The
 * length of a clip comes from `bars` alone, so the text of a part should add up to that many bars.
 */
#include "content/audio/Music.h"

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "content/audio/Instruments.h"
#include "content/audio/Score.h"
#include "content/audio/Synth.h"

namespace content {

namespace {

using Voice = synth::Tone (*)(int midi, float seconds);
using Drum = void (*)(synth::Buffer&, double, float);

struct Part {
    std::string_view notes;
    double stepBeats = 0.5;
    Voice voice = nullptr;
    float legato = 0.9f;  // fraction of its steps a note is held
};

struct DrumPart {
    std::string_view hits;  // one character per sixteenth
    Drum drum = nullptr;
};

// Chords, one per bar ("Am F C G"), struck in the rhythm of `rhythm` (one character per
// step of stepBeats: 'x' strikes, '-' holds, anything else rests), the same every bar.
struct Chords {
    std::string_view names;
    std::string_view rhythm;
    double stepBeats = 0.5;
    Voice voice = nullptr;
    float legato = 0.9f;
};

// `bars` counts bars of four beats. At 0.5 beats a step a bar is 8 steps, so 8 bars take 64 steps
// of melody and 128 drum characters, spaces aside. Steps beyond the end wrap and mix into the
// start; missing ones leave the part silent. The string views own nothing, so they must point at
// text that outlives the Song, such as literals.
struct Song {
    const char* name;
    float bpm;
    int bars;
    std::vector<Part> parts;
    std::vector<Chords> chords;
    std::vector<DrumPart> drums;
    uint32_t seed;
};

// Root of a chord name and whether it is minor; triads sit between F3 and E5 so every
// chord keeps to the middle of the mix.
std::vector<int> triad(std::string_view name) {
    bool minor = name.size() > 1 && name.back() == 'm';
    std::string root(minor ? name.substr(0, name.size() - 1) : name);
    int midi = score::midiOf(root + "4");
    // An unreadable name gives no notes, yet its bar still passes, so later chords keep their
    // place.
    if (midi < 0) return {};
    // Roots from F4 (65) up drop an octave, which leaves roots in 53 to 64. G is 67, drops to 55
    // and gives 55 59 62; Am is 69, drops to 57 and gives 57 60 64.
    if (midi >= score::midiOf("F4")) midi -= 12;
    return {midi, midi + (minor ? 3 : 4), midi + 7};
}

// The views point into `s`, so its text must outlive them. Leading, repeated and trailing spaces
// add no empty word.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        size_t end = i;
        while (end < s.size() && !std::isspace(static_cast<unsigned char>(s[end]))) ++end;
        if (end > i) out.push_back(s.substr(i, end - i));
        i = end;
    }
    return out;
}

rp::ClipRef render(const Song& song) {
    const double beat = 60.0 / song.bpm;
    // The full length is needed up front, as adding a tone never grows the buffer: 8 bars at 128
    // bpm are 32 beats of 0.46875 s, or 15 s. Looping lets a tail that passes the end ring on over
    // the start.
    synth::Buffer out(synth::samplesFor(song.bars * 4 * beat), true, song.seed);

    for (const Part& part : song.parts)
        for (const score::Note& n : score::parseMelody(part.notes)) {
            double step = part.stepBeats * beat;
            // At 152 bpm a half-beat step is 0.197 s, so a one-step note at legato 0.85 is held
            // for 0.168 s.
            out.add(part.voice(n.midi, static_cast<float>(n.steps * step * part.legato)), n.step * step);
        }

    for (const Chords& c : song.chords) {
        const double step = c.stepBeats * beat;
        // One bar's rhythm, worked out once and reused for each chord: ". x . x . x . x" gives
        // (1,1) (3,1) (5,1) (7,1), while an x followed by seven dashes gives (0,8).
        std::vector<std::pair<int, int>> strikes;  // (step, steps) in a bar
        int s = 0;
        for (char ch : c.rhythm) {
            if (std::isspace(static_cast<unsigned char>(ch))) continue;
            if (ch == 'x')
                strikes.push_back({s, 1});
            else if (ch == '-' && !strikes.empty())
                ++strikes.back().second;
            ++s;
        }
        auto names = words(c.names);
        for (size_t bar = 0; bar < names.size(); ++bar)
            for (int midi : triad(names[bar]))
                for (auto [at, steps] : strikes)
                    out.add(c.voice(midi, static_cast<float>(steps * step * c.legato)),
                            bar * 4 * beat + at * step);
    }

    // A drum step is a sixteenth, a quarter of a beat, whatever stepBeats the other parts use.
    for (const DrumPart& d : song.drums)
        for (const score::Hit& h : score::parseDrums(d.hits)) d.drum(out, h.step * 0.25 * beat, h.velocity);

    return out.finish(song.name, 0.8f);
}

}  // namespace

rp::ClipRef levelTune() {
    using namespace instruments;
    Song song{"level tune", 152, 8, {}, {}, {}, 0x1e7e1};
    song.parts = {
        {"A4 . C5 E5 A5 - G5 E5 | F5 - E5 C5 A4 - C5 - |"
         "G4 . C5 E5 G5 - F5 E5 | D5 - B4 G4 D5 - . . |"
         "A4 . C5 E5 A5 - B5 C6 | C6 - A5 F5 C6 - A5 - |"
         "B5 - G5 D5 B5 - A5 G5 | G#5 - E5 - B4 - G#4 - |",
         0.5, lead, 0.85f},
        {"A2 A2 A3 A2 A2 A2 A3 A2 | F2 F2 F3 F2 F2 F2 F3 F2 |"
         "C3 C3 C4 C3 C3 C3 C4 C3 | G2 G2 G3 G2 G2 G2 G3 G2 |"
         "A2 A2 A3 A2 A2 A2 A3 A2 | F2 F2 F3 F2 F2 F2 F3 F2 |"
         "G2 G2 G3 G2 G2 G2 G3 G2 | E2 E2 E3 E2 E2 E2 E3 E2 |",
         0.5, bass, 0.6f},
    };
    // Struck on the off-beats, over a bass line whose bars are rooted on the same chords: change
    // the two together.
    song.chords = {{"Am F C G Am F G E", ". x . x . x . x", 0.5, stab, 0.5f}};
    song.drums = {
        {"x...x...x...x... x...x...x...x... x...x...x...x... x...x...x...x..."
         "x...x...x...x... x...x...x...x... x...x...x...x... x...x...x.x.x...",
         kick},
        {"....x.......x... ....x.......x... ....x.......x... ....x.......x..."
         "....x.......x... ....x.......x... ....x.......x... ....x...o.x.oxox",
         snare},
        {"x.o.x.o.x.o.x.o. x.o.x.o.x.o.x.o. x.o.x.o.x.o.x.o. x.o.x.o.x.o.x.o."
         "x.o.x.o.x.o.x.o. x.o.x.o.x.o.x.o. x.o.x.o.x.o.x.o. x.o.x.o.x.o.....",
         hat},
    };
    return render(song);
}

rp::ClipRef menuTune() {
    using namespace instruments;
    Song song{"menu tune", 128, 8, {}, {}, {}, 0x3e17};
    song.parts = {
        {"E5 - G5 - C6 - G5 - | A5 - G5 E5 C5 - E5 - | F5 - A5 - C6 - A5 G5 | G5 - - - D5 - . . |"
         "E5 - G5 - C6 - D6 - | E6 - D6 C6 A5 - C6 - | D6 - C6 A5 F5 - A5 - | B5 - - - G5 - D5 - |",
         0.5, pluck, 0.9f},
        {"C3 . G2 . C3 . G2 . | A2 . E2 . A2 . E2 . | F2 . C3 . F2 . C3 . | G2 . D3 . G2 . D3 . |"
         "C3 . G2 . C3 . G2 . | A2 . E2 . A2 . E2 . | D3 . A2 . D3 . A2 . | G2 . D3 . G2 . D3 . |",
         0.5, bass, 0.8f},
    };
    song.chords = {{"C Am F G C Am Dm G", ". . x . . . x .", 0.5, stab, 0.7f}};
    song.drums = {
        {"x.......x....... x.......x....... x.......x....... x.......x.x....."
         "x.......x....... x.......x....... x.......x....... x.......x.x.....",
         kick},
        {"....o.......o... ....o.......o... ....o.......o... ....o.......o..."
         "....o.......o... ....o.......o... ....o.......o... ....o.......o.o.",
         snare},
        {"..o...o...o...o. ..o...o...o...o. ..o...o...o...o. ..o...o...o...o."
         "..o...o...o...o. ..o...o...o...o. ..o...o...o...o. ..o...o...o...o.",
         hat},
    };
    return render(song);
}

rp::ClipRef loadingTune() {
    using namespace instruments;
    Song song{"loading tune", 100, 4, {}, {}, {}, 0x10ad};
    song.parts = {
        {"F4 A4 C5 F5 C5 A4 F4 A4 | G4 B4 D5 G5 D5 B4 G4 B4 |"
         "E4 G4 B4 E5 B4 G4 E4 G4 | A4 C5 E5 A5 E5 C5 A4 C5 |",
         0.5, pluck, 0.8f},
        {"F2 - - - F2 - C3 - | G2 - - - G2 - D3 - | E2 - - - E2 - B2 - | A2 - - - A2 - E2 - |", 0.5, bass,
         0.9f},
    };
    // Struck once and held for all 8 steps: 8 x 0.3 s x 0.95 is 2.28 s of a 2.4 s bar.
    song.chords = {{"F G Em Am", "x - - - - - - -", 0.5, pad, 0.95f}};
    song.drums = {
        {"x.......x....... x.......x....... x.......x....... x.......x.......", kick},
        {"............o... ............o... ............o... ............o...", snare},
        {"..o...o...o...o. ..o...o...o...o. ..o...o...o...o. ..o...o...o...o.", hat},
    };
    return render(song);
}

}  // namespace content
