// Parser for the tune notation: whitespace-separated tokens "pitch[+pitch...]:beats",
// pitch a letter A-G, an optional '#' or 'b' and an octave (C4 = MIDI 60), or '-' for rest.
#include "tools/synth/score.h"

#include <cctype>
#include <stdexcept>
#include <string>
#include <utility>

namespace pk::synth {
namespace {

// Turns tune text into timed MIDI note events, or just into its total length in beats. parse_score
// and score_beats both pass their text to for_each_token, which cuts it at whitespace and calls
// back once per token, and both read lengths through parse_beats. In parse_score a running beat is
// the only clock, so an event starts at the sum of the lengths before it. A malformed token ends
// the call with an exception that quotes it.
[[noreturn]] void fail(std::string_view token, const char* why) {
    throw std::runtime_error("score token '" + std::string(token) + "': " + why);
}

// Bb4 gives 12 * (4 + 1) + 11 - 1 = 70. The accidental is added without wrapping, so Cb4 is 59,
// just below C4.
int parse_pitch(std::string_view pitch, std::string_view token) {
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (pitch.empty() || pitch[0] < 'A' || pitch[0] > 'G') fail(token, "pitch must start A-G");
    int semitone = kSemitone[pitch[0] - 'A'];
    std::size_t i = 1;
    if (i < pitch.size() && (pitch[i] == '#' || pitch[i] == 'b')) {
        semitone += pitch[i] == '#' ? 1 : -1;
        ++i;
    }
    // Exactly one character must remain. The size test comes first so that a bare "C" fails before
    // pitch[i] is read.
    if (i + 1 != pitch.size() || !std::isdigit(static_cast<unsigned char>(pitch[i]))) {
        fail(token, "pitch needs one octave digit");
    }
    return 12 * (pitch[i] - '0' + 1) + semitone;
}

// Decimal beats ("1", "0.5", "1.25"), read by hand: no locale can change it.
double parse_beats(std::string_view text, std::string_view token) {
    double value = 0.0, scale = 1.0;
    bool fraction = false, digits = false;
    for (char c : text) {
        // A second '.' matches neither branch and fails. "1.25" builds up as 1, 1.2, 1.25 while
        // scale shrinks to 0.01.
        if (c == '.' && !fraction) {
            fraction = true;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            digits = true;
            if (fraction) {
                scale /= 10.0;
                value += (c - '0') * scale;
            } else {
                value = value * 10.0 + (c - '0');
            }
        } else {
            fail(token, "length must be a decimal number of beats");
        }
    }
    if (!digits || value <= 0.0) fail(token, "length must be a positive number of beats");
    return value;
}

template <class Visit>
void for_each_token(std::string_view text, Visit visit) {
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        std::size_t end = i;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
        // Trailing whitespace leaves i at the end of the text, with no token to visit.
        if (end > i) visit(text.substr(i, end - i));
        i = end;
    }
}

}  // namespace

std::vector<Event> parse_score(std::string_view text) {
    std::vector<Event> events;
    double beat = 0.0;
    for_each_token(text, [&](std::string_view token) {
        const std::size_t colon = token.find(':');
        if (colon == std::string_view::npos) fail(token, "missing ':beats'");
        const double beats = parse_beats(token.substr(colon + 1), token);
        const std::string_view pitches = token.substr(0, colon);
        if (pitches != "-") {
            Event event{beat, beats, {}};
            std::size_t start = 0;
            // The <= gives an empty last pitch its turn, so "C4+:1" and ":1" fail in parse_pitch.
            while (start <= pitches.size()) {
                std::size_t plus = pitches.find('+', start);
                if (plus == std::string_view::npos) plus = pitches.size();
                event.notes.push_back(parse_pitch(pitches.substr(start, plus - start), token));
                start = plus + 1;
            }
            events.push_back(std::move(event));
        }
        // Rests advance the clock too, which is what leaves their gap.
        beat += beats;
    });
    return events;
}

// Pitches are not checked here; only parse_score rejects a bad one.
double score_beats(std::string_view text) {
    double beats = 0.0;
    for_each_token(text, [&](std::string_view token) {
        const std::size_t colon = token.find(':');
        if (colon == std::string_view::npos) fail(token, "missing ':beats'");
        beats += parse_beats(token.substr(colon + 1), token);
    });
    return beats;
}

}  // namespace pk::synth
