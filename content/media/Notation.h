#pragma once
// A compact text notation for writing tunes by hand.
//   pitch:   C4 = MIDI 60; sharps with '#', flats with 'b' (F#4, Bb3)
//   note:    <pitch>/<beats>, a rest is r/<beats>; '|' bar lines are ignored
//   chord:   root plus quality: C, Am, G7, Fmaj7, Dm7, E5 (power), Bdim, Dsus4
//   bars:    chords separated by '|'; a bar with two chords splits it evenly
#include <QString>
#include <vector>

namespace media {

class MidiSong;

int pitchOf(const QString& name); // -1 for a name that is not a pitch

struct Chord {
    int root = 0;               // pitch class 0..11, C = 0
    std::vector<int> intervals; // semitones above the root
    // The chord's notes from the root in the given octave (C4 octave = 4).
    std::vector<int> voicing(int octave) const;
    int rootIn(int octave) const { return 12 * (octave + 1) + root; }
};

Chord chordOf(const QString& symbol);

struct ChordSpan {
    double beat;
    double length;
    Chord chord;
};

// The chords of a progression laid out from a starting beat.
std::vector<ChordSpan> progression(const QString& bars, int beatsPerBar, double startBeat = 0);

// Writes the notes onto a track; returns the beat after the last one.
// With swing, off-beat eighths are played late (two-thirds through the beat).
double writeMelody(MidiSong& song, int track, double startBeat, const QString& notes,
                   int velocity = 96, int transpose = 0, bool swing = false);

} // namespace media
