// Sine, exponential and their relatives built from +, -, * and / alone, so that the
// synthesiser writes the same bytes with any C library (libm's sin and exp may differ in
// the last bit between versions and platforms).
#pragma once

namespace pk::synth {

inline constexpr double kPi = 3.14159265358979323846;

// sin(2 pi x): the argument is in cycles, which is how every oscillator keeps its phase.
double sin_cycles(double x);
double cos_cycles(double x);
// tan(pi x) for 0 <= x < 0.5, the prewarp of a filter's cutoff (x = cutoff / rate).
double tan_half_cycles(double x);

double exact_exp(double x);
double exact_exp2(double x);

// Frequency in hertz of a MIDI note number (69 = A4 = 440 Hz); fractional notes bend.
double note_hz(double midi_note);
// Linear gain of a level in decibels.
double db_gain(double db);

}  // namespace pk::synth
