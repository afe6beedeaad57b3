// A tiny text notation for the tunes, so a melody reads like a melody in the source:
// "E5:1 G5:0.5 -:0.5 C4+E4+G4:4" is E5 for a beat, G5 for half a beat, half a beat of rest,
// then a C major chord held for four beats.
#pragma once

#include <string_view>
#include <vector>

namespace pk::synth {

// One sounding moment: its start and length in beats and the MIDI notes struck together.
struct Event {
    double beat = 0.0;
    double beats = 0.0;
    std::vector<int> notes;
};

// Rests leave gaps and produce no event. Throws std::runtime_error naming the token that
// cannot be read.
std::vector<Event> parse_score(std::string_view text);

// The total length of a line in beats, rests included.
double score_beats(std::string_view text);

}  // namespace pk::synth
