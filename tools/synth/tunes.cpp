// The scores of the two tunes and how each voice is played. Both are sixteen bars that
// end on the dominant, so the last bar leads back into the first.
#include "tools/synth/tunes.h"

#include "tools/synth/loop_mixer.h"
#include "tools/synth/score.h"
#include "tools/synth/voices.h"

namespace pk::synth {
namespace {

constexpr int kRate = kMusicRate;
constexpr double kPeakDb = -12.0;

// C major at 108 beats a minute: 64 beats, about 35.6 s.
constexpr const char* kMapMelody =
    "E5:1 G5:0.5 E5:0.5 C5:1 G4:1           A4:1 C5:0.5 E5:0.5 A5:1.5 -:0.5 "
    "A5:0.5 G5:0.5 F5:0.5 E5:0.5 F5:1 A4:1  G4:0.5 B4:0.5 D5:0.5 G5:0.5 F5:1 D5:1 "
    "E5:1 G5:0.5 E5:0.5 C6:1 G5:1           A5:0.5 G5:0.5 E5:0.5 C5:0.5 A4:2 "
    "D5:0.5 E5:0.5 F5:1 B4:0.5 D5:0.5 G5:1  C5:1 E5:0.5 G5:0.5 C6:1.5 -:0.5 "
    "C6:0.5 A5:0.5 F5:1 C6:0.5 A5:0.5 F5:1  B5:0.5 G5:0.5 D5:1 B5:0.5 G5:0.5 D5:1 "
    "E5:0.5 G5:0.5 B5:1 G5:0.5 E5:0.5 B4:1  C5:0.5 E5:0.5 A5:1 G5:1 E5:1 "
    "F5:1 A5:0.5 F5:0.5 C5:1 A4:1           G4:0.5 A4:0.5 B4:0.5 D5:0.5 G5:1.5 -:0.5 "
    "E5:0.5 D5:0.5 C5:0.5 E5:0.5 G5:1 C6:1  B5:1 A5:0.5 G5:0.5 F5:1 D5:1";
constexpr const char* kMapChords =
    "C4+E4+G4:4 A3+C4+E4:4 F3+A3+C4:4 G3+B3+D4:4 "
    "C4+E4+G4:4 A3+C4+E4:4 A3+D4+F4:2 G3+B3+D4:2 C4+E4+G4:4 "
    "F3+A3+C4:4 G3+B3+D4:4 B3+E4+G4:4 A3+C4+E4:4 "
    "F3+A3+C4:4 G3+B3+D4:4 C4+E4+G4:4 G3+B3+F4:4";
constexpr const char* kMapBass =
    "C3:2 G2:2 A2:2 E2:2 F2:2 C3:2 G2:2 D3:2 C3:2 G2:2 A2:2 E2:2 D3:2 G2:2 C3:2 G2:2 "
    "F2:2 C3:2 G2:2 D3:2 E2:2 B2:2 A2:2 E2:2 F2:2 C3:2 G2:2 D3:2 C3:2 G2:2 G2:2 B2:1 D3:1";

// F major at 84 beats a minute: 64 beats, about 45.7 s.
constexpr const char* kGameMelody =
    "C5:2 A4:1 C5:1  D5:3 A4:1  F5:2 D5:1 Bb4:1  C5:2 E4:1 G4:1 "
    "A4:2 C5:1 F5:1  E5:3 C5:1  D5:2 F5:1 D5:1   C5:4 "
    "A5:2 F5:1 D5:1  F5:2 D5:2  C5:2 F5:1 A5:1   G5:3 E5:1 "
    "F5:2 D5:1 Bb4:1 C5:2 E5:1 G5:1 F5:3 A4:1    G4:2 A4:1 Bb4:1";
constexpr const char* kGameChords =
    "F3+A3+C4:4 A3+D4+F4:4 Bb3+D4+F4:4 G3+C4+E4:4 "
    "F3+A3+C4:4 A3+C4+E4:4 Bb3+D4+F4:4 G3+C4+E4:4 "
    "A3+D4+F4:4 Bb3+D4+F4:4 F3+A3+C4:4 G3+C4+E4:4 "
    "Bb3+D4+F4:4 G3+C4+E4:4 F3+A3+C4:4 G3+Bb3+E4:4";
constexpr const char* kGameBass =
    "F2:2 C3:2 D2:2 A2:2 Bb2:2 F2:2 C3:2 G2:2 F2:2 C3:2 A2:2 E2:2 Bb2:2 F2:2 C3:2 G2:2 "
    "D3:2 A2:2 Bb2:2 F2:2 F2:2 C3:2 C3:2 G2:2 Bb2:2 F2:2 C3:2 G2:2 F2:2 C3:2 C3:2 Bb2:2";

// The events of `line` moved by `semitones`, keeping only those from `from_beat` on.
std::vector<Event> transposed(const std::vector<Event>& line, int semitones, double from_beat) {
    std::vector<Event> out;
    for (Event e : line) {
        if (e.beat < from_beat) continue;
        for (int& n : e.notes) n += semitones;
        out.push_back(e);
    }
    return out;
}

// Breaks each chord into single notes on a repeating `pattern` of chord-tone indices, one
// every `step` beats.
std::vector<Event> arpeggio(const std::vector<Event>& chords, std::initializer_list<int> pattern,
                            double step, double from_beat, double to_beat, int semitones) {
    std::vector<Event> out;
    for (const Event& chord : chords) {
        if (chord.beat < from_beat || chord.beat >= to_beat) continue;
        auto index = pattern.begin();
        const int steps = static_cast<int>(chord.beats / step + 0.5);
        for (int k = 0; k < steps; ++k) {
            const int note = chord.notes[static_cast<std::size_t>(*index) % chord.notes.size()];
            out.push_back({chord.beat + k * step, step, {note + semitones}});
            if (++index == pattern.end()) index = pattern.begin();
        }
    }
    return out;
}

// Chord stabs on the off-beats (beats 2 and 4 of each bar): the "oom-pah" that makes the
// map tune bounce.
std::vector<Event> off_beats(const std::vector<Event>& chords) {
    std::vector<Event> out;
    for (const Event& chord : chords) {
        for (int b = 1; b < chord.beats; b += 2) {
            out.push_back({chord.beat + b, 1.0, chord.notes});
        }
    }
    return out;
}

Instrument struck_voice(Samples (*voice)(double, int)) {
    return [voice](double hz, double) { return voice(hz, kRate); };
}

}  // namespace

Samples map_tune() {
    const double beats = score_beats(kMapMelody);
    LoopMixer mix(108.0, beats, kRate);
    const std::vector<Event> melody = parse_score(kMapMelody);
    const std::vector<Event> chords = parse_score(kMapChords);
    const Instrument pad = [](double hz, double hold) { return soft_pad(hz, hold, kRate); };
    const Instrument bass = [](double hz, double hold) { return soft_bass(hz, hold, kRate); };
    mix.play(melody, struck_voice(marimba), 1.0);
    // The second half brightens: a music box doubles the tune an octave up.
    mix.play(transposed(melody, 12, beats / 2.0), struck_voice(music_box), 0.22);
    mix.play(off_beats(chords), struck_voice(marimba), 0.28);
    mix.play(chords, pad, 0.08);
    mix.play(parse_score(kMapBass), bass, 0.75);
    return mix.finish(0.7, kPeakDb);
}

Samples game_tune() {
    const double beats = score_beats(kGameMelody);
    LoopMixer mix(84.0, beats, kRate);
    Noise noise(302);
    const std::vector<Event> chords = parse_score(kGameChords);
    const Instrument flute_voice = [&noise](double hz, double hold) {
        return flute(hz, hold, kRate, noise);
    };
    const Instrument pad = [](double hz, double hold) { return soft_pad(hz, hold, kRate); };
    const Instrument bass = [](double hz, double hold) { return soft_bass(hz, hold, kRate); };
    mix.play(parse_score(kGameMelody), flute_voice, 0.8);
    // A music box rocks gently through the chords; from halfway it moves twice as fast.
    mix.play(arpeggio(chords, {0, 2, 1, 2}, 1.0, 0.0, beats / 2.0, 12), struck_voice(music_box),
             0.25);
    mix.play(arpeggio(chords, {0, 1, 2, 1}, 0.5, beats / 2.0, beats, 12), struck_voice(music_box),
             0.2);
    mix.play(chords, pad, 0.12);
    mix.play(parse_score(kGameBass), bass, 0.6);
    return mix.finish(1.0, kPeakDb);
}

}  // namespace pk::synth
