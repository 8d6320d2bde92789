/*
 * Builds the fifteen built-in tunes that allTunes returns, each as a MidiSong written straight
 * into its tracks. Each tune function creates a song with a title and tempo, adds its tracks, and
 * turns chord symbols into timed ChordSpans with progression or repeat. It hands those spans to
 * the band helpers (rockBars, jazzBars, soulBars, countryBars, rolls, pads), which write drums,
 * bass and chords beat by beat. A lead line then comes either from notation text via writeMelody
 * or from inventMelody, which grows one from the chords and a scale with a fixed seed. The tune
 * closes with endingChord or hand-placed final notes at the beat where the spans end.
 */
#include "content/media/Tunes.h"

#include "content/media/Notation.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <random>

namespace media {
namespace {

// General MIDI programs and drum keys used below.
enum Program {
    // General MIDI instrument numbers counted from zero, as passed to addTrack.
    Piano = 0, ElectricPiano = 4, Harpsichord = 6, Clavinet = 7, Vibraphone = 11, Organ = 16,
    Harmonica = 22, SteelGuitar = 25, CleanGuitar = 27, OverdrivenGuitar = 29, DistortionGuitar = 30,
    AcousticBass = 32, FingerBass = 33, PickBass = 34, Violin = 40, Cello = 42, Strings = 48,
    ChoirAahs = 52, Trumpet = 56, Trombone = 57, Tuba = 58, BrassSection = 61, AltoSax = 65,
    TenorSax = 66, Clarinet = 71, Flute = 73, Banjo = 105,
};
// General MIDI percussion keys: on the drum track a key picks a drum sound, not a pitch.
enum Drum {
    Kick = 36, SideStick = 37, Snare = 38, Clap = 39, ClosedHat = 42, PedalHat = 44, OpenHat = 46,
    Crash = 49, Ride = 51, Tambourine = 54,
};

using Spans = std::vector<ChordSpan>;

// ---- melodies of our own, grown from the chords --------------------------------

struct Rhythm {
    // Lengths are in beats and should add up to one bar, since each bar restarts at its own bar
    // line regardless; e.g. {1, 0.5, 0.5, 1, -1} is four beats ending in a one-beat rest.
    std::vector<double> lengths; // one bar; a negative length is a rest
};

// A tune's own melody: chord tones on the beats, scale steps between them, one
// rhythm per bar taken in an A A B A order so that the phrases come back.
void inventMelody(MidiSong& song, int track, const Spans& chords, const std::vector<int>& scale, int low, int high,
                  const std::vector<Rhythm>& rhythms, unsigned seed, int velocity = 92, bool swing = false)
{
    // A fixed seed makes std::mt19937 give the same sequence on every run, so an invented melody
    // comes out identical each time the tunes are built.
    std::mt19937 rng(seed);
    // Finds the span holding a beat, with a small tolerance so a beat sitting exactly on a span
    // boundary falls into the later span. Past the last span it falls back to the last chord. Both
    // this lambda and the start/end below need chords to be non-empty.
    auto chordAt = [&](double beat) -> const Chord& {
        for (const ChordSpan& s : chords)
            if (beat >= s.beat - 1e-6 && beat < s.beat + s.length - 1e-6)
                return s.chord;
        return chords.back().chord;
    };
    // Reduces the pitch to a class 0..11, even for negative pitches, so scale entries must also
    // lie in 0..11, as scaleOn's output does.
    auto inScale = [&](int p) { return std::find(scale.begin(), scale.end(), ((p % 12) + 12) % 12) != scale.end(); };
    // Compares pitch classes only, so a chord tone matches in any octave, e.g. an interval of 10
    // over root 0 matches pitch 70.
    auto isChordTone = [&](int p, const Chord& c) {
        for (int i : c.intervals)
            if ((((p - c.root - i) % 12) + 12) % 12 == 0)
                return true;
        return false;
    };
    const double start = chords.front().beat;
    const double end = chords.back().beat + chords.back().length;
    // Bar count comes from the covered time span, e.g. 24 spans of 4 beats from beat 48 give 96 /
    // 4 = 24 bars.
    const int bars = static_cast<int>(std::lround((end - start) / song.beatsPerBar()));
    // Starts mid-range, e.g. low 60 and high 72 start at 66, so the first steps can go either way.
    int prev = (low + high) / 2;
    int direction = 1;
    for (int bar = 0; bar < bars; ++bar) {
        const int phrase = (bar / 4) % 4;
        // Bars are grouped in fours and the groups cycle 0..3. With four rhythms, bars 0-3 pick 0,
        // 2, 0, 2, and group 2 (bars 8-11) picks 1, 3, 1, 3. Groups 0, 1 and 3 therefore share one
        // pattern and group 2 differs.
        const size_t pick = (phrase == 2 ? 2 * (bar % 4) + 1 : 2 * (bar % 4)) % rhythms.size();
        double beat = start + bar * song.beatsPerBar();
        // A negative length advances time by its size without a note, so rests still keep the
        // later notes on the grid.
        for (double len : rhythms[pick].lengths) {
            const double l = std::fabs(len);
            if (len > 0) {
                const Chord& c = chordAt(beat);
                // Whole-number beats count as strong, e.g. 2.0 is strong and 2.5 is not. Strong
                // beats aim for chord tones; weak ones only need a scale tone.
                const bool strong = std::fabs(beat - std::round(beat)) < 1e-6;
                // Within two semitones of either edge the line turns back inward; elsewhere it
                // reverses at random about one time in four.
                if (prev >= high - 2)
                    direction = -1;
                else if (prev <= low + 2)
                    direction = 1;
                else if (rng() % 4 == 0)
                    direction = -direction;
                int p = prev + direction;
                // Walks in the current direction and stops at the first chord tone (strong beat)
                // or scale tone (weak beat).
                for (int step = 0; step < 12; ++step, p += direction) {
                    if (strong ? isChordTone(p, c) : inScale(p))
                        break;
                }
                if (strong && rng() % 3 == 0) { // now and then a leap to another chord tone
                    // The leap starts three semitones further on and keeps moving to the next
                    // chord tone. It is kept only if it lands strictly inside the range.
                    int q = p + direction * 3;
                    while (!isChordTone(q, c))
                        q += direction;
                    if (q > low && q < high)
                        p = q;
                }
                // Keeps the note inside low..high even when the search or step has passed an edge.
                p = std::clamp(p, low, high);
                // With swing, an offbeat note whose fractional beat is above 0.4 (e.g. 1.5) is
                // pushed 1/6 beat later, to about 1.667, the last third of the beat. The length
                // below is shortened by the same amount, so the note still ends at beat + l.
                const double on = swing ? beat + (std::fmod(beat, 1.0) > 0.4 ? 1.0 / 6.0 : 0.0) : beat;
                // Strong beats sound 6 louder, e.g. a velocity of 92 becomes 98.
                song.note(track, on, l - (on - beat), p, velocity + (strong ? 6 : 0));
                prev = p;
            }
            beat += l;
        }
    }
}

const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};
// Moves scale steps onto a root as pitch classes, e.g. root 9 with kMajor gives 9, 11, 1, 2, 4, 6,
// 8. The root must be non-negative for the % 12 to stay in range.
std::vector<int> scaleOn(int root, const std::vector<int>& steps)
{
    std::vector<int> out;
    for (int s : steps)
        out.push_back((root + s) % 12);
    return out;
}
const std::vector<int> kMinorPentatonic = {0, 3, 5, 7, 10};
const std::vector<int> kMajorPentatonic = {0, 2, 4, 7, 9};
const std::vector<int> kBlues = {0, 3, 5, 6, 7, 10};
const std::vector<int> kDorian = {0, 2, 3, 5, 7, 9, 10};

// ---- the bands ------------------------------------------------------------------

struct Band {
    // Track indices from addTrack, with -1 for a part the band lacks. endingChord checks each part
    // and soulBars checks pad, but rockBars, jazzBars and countryBars write to drums, bass and
    // chords unconditionally, so those three must be set.
    int drums = -1, bass = -1, chords = -1, pad = -1;
};

void rockBars(MidiSong& s, const Band& b, const Spans& spans, bool riff)
{
    for (const ChordSpan& c : spans) {
        // Steps through each span in eighths. onBeat is measured from the span's start, so spans
        // must begin on whole beats for the accents to line up.
        for (double t = 0; t < c.length - 1e-6; t += 0.5) {
            const double at = c.beat + t;
            const int beatInBar = static_cast<int>(std::fmod(at, s.beatsPerBar()));
            const bool onBeat = std::fmod(t, 1.0) < 1e-6;
            s.note(b.bass, at, 0.5, c.chord.rootIn(1) + 12, onBeat ? 100 : 84);
            s.note(b.drums, at, 0.5, ClosedHat, onBeat ? 80 : 60);
            // beatInBar is the floor of the position within the bar, so snares fall on beats 2 and
            // 4 (indices 1 and 3). Kicks fall on 1 and 3 plus the offbeat half of beat 3.
            if (onBeat && beatInBar % 2 == 1)
                s.note(b.drums, at, 0.5, Snare, 108);
            if ((onBeat && beatInBar % 2 == 0) || (!onBeat && beatInBar == 2))
                s.note(b.drums, at, 0.5, Kick, 110);
            if (riff) {
                // The boogie shuffle of rock and roll: root and fifth, then the sixth.
                static const int walk[] = {7, 7, 9, 9, 7, 7, 9, 9};
                // Indexes the pattern by eighth within the bar, e.g. bar position 1.5 gives step 3
                // and adds 9 above the root; position 2.0 gives step 4 and adds 7. A four-beat bar
                // covers all eight entries.
                const int step = static_cast<int>(std::lround(std::fmod(at, s.beatsPerBar()) * 2)) % 8;
                s.chord(b.chords, at, 0.5, {c.chord.rootIn(2), c.chord.rootIn(2) + walk[step]}, 96);
            } else {
                const int root = c.chord.rootIn(2);
                s.chord(b.chords, at, 0.5, {root, root + 7, root + 12}, onBeat ? 100 : 88);
            }
        }
    }
}

// A one-beat crash on the drum track; the Band must have drums.
void crashAt(MidiSong& s, const Band& b, double beat) { s.note(b.drums, beat, 1, Crash, 110); }

void jazzBars(MidiSong& s, const Band& b, const Spans& spans)
{
    // Two thirds of a beat is where a swung offbeat falls, used for the second ride hit and the
    // piano stab.
    const double swingOff = 2.0 / 3.0;
    for (size_t i = 0; i < spans.size(); ++i) {
        const ChordSpan& c = spans[i];
        // The approach note below needs the following chord; the last span wraps to the first
        // chord.
        const Chord& next = spans[(i + 1) % spans.size()].chord;
        // Covers the span's whole beats; the tolerance keeps 3.9999 from truncating to 3. A
        // four-beat span plays beats 0..3.
        for (int beat = 0; beat < static_cast<int>(c.length + 1e-6); ++beat) {
            const double at = c.beat + beat;
            const int beatInBar = static_cast<int>(std::fmod(at, s.beatsPerBar()));
            // Ride on every beat, louder on 2 and 4. Those same beats add a swung ride and the
            // pedal hat.
            s.note(b.drums, at, 0.5, Ride, beatInBar % 2 ? 84 : 74);
            if (beatInBar % 2 == 1) {
                s.note(b.drums, at + swingOff, 0.3, Ride, 64);
                s.note(b.drums, at, 0.5, PedalHat, 70);
            }
            // Walking bass: root, third, fifth, then a step into the next root.
            const int root = c.chord.rootIn(1) + 12;
            int p = root;
            const int pos = beat % 4;
            // Takes the chord's second interval as the third, so every chord here needs at least
            // two intervals.
            if (pos == 1) p = root + c.chord.intervals[1];
            if (pos == 2) p = root + 7;
            // The last beat leads a semitone into the next root; short spans (under 3.5 beats) do
            // this on their second beat instead. The target is moved to lie at most 6 above the
            // current root. Example: root 48 with next root 53 gives 53 - 48 = 5, so p = 52, a
            // step below. With next root 55, 7 > 6 moves it to 43, so p = 44, a step above.
            if (pos == 3 || (c.length < 3.5 && pos == 1)) {
                int target = next.rootIn(1) + 12;
                if (target - root > 6) target -= 12;
                p = target + ((target > root) ? -1 : 1);
            }
            s.note(b.bass, at, 1, p, 92);
        }
        // Piano comping: a short chord on the "and" of one and on three.
        std::vector<int> shell = c.chord.voicing(3);
        // Only voicings of four or more notes are thinned; a three-note voicing is kept whole.
        if (shell.size() > 3)
            shell.erase(shell.begin() + 2); // drop the fifth: a leaner jazz voicing
        s.chord(b.chords, c.beat + swingOff, 0.4, shell, 70);
        // The second stab on beat three needs room, so two-beat spans get only the first.
        if (c.length > 2.5)
            s.chord(b.chords, c.beat + 2, 0.8, shell, 64);
    }
}

void soulBars(MidiSong& s, const Band& b, const Spans& spans)
{
    for (const ChordSpan& c : spans) {
        const int root = c.chord.rootIn(1) + 12;
        // One pass per beat. Each pass writes a hat on the beat and on its half, snare and
        // tambourine on 2 and 4, and a kick on 1 and 3.
        for (double t = 0; t < c.length - 1e-6; t += 1.0) {
            const double at = c.beat + t;
            const int beatInBar = static_cast<int>(std::fmod(at, s.beatsPerBar()));
            s.note(b.drums, at, 0.5, ClosedHat, 76);
            s.note(b.drums, at + 0.5, 0.5, ClosedHat, 58);
            if (beatInBar % 2 == 1) {
                s.note(b.drums, at, 0.5, Snare, 104);
                s.note(b.drums, at, 0.5, Tambourine, 70);
            } else {
                s.note(b.drums, at, 0.5, Kick, 108);
            }
            // An extra kick half a beat before beat three, i.e. at 1.5 in the bar.
            if (beatInBar == 2)
                s.note(b.drums, at - 0.5, 0.5, Kick, 90);
            // A syncopated bass: root on the beat, octave or fifth on the push.
            s.note(b.bass, at, 0.5, root, 100);
            // The push lands on the last sixteenth of the beat (+0.75). It is an octave up after
            // beats 2 and 4 and the fifth after 1 and 3.
            s.note(b.bass, at + 0.75, 0.25, beatInBar % 2 ? root + 12 : root + 7, 84);
        }
        // Chord stabs at the span start (held 1.4 beats) and a short one at 1.5. Spans longer than
        // 2.5 beats get a third at 2.5.
        s.chord(b.chords, c.beat, 1.4, c.chord.voicing(4), 72);
        s.chord(b.chords, c.beat + 1.5, 0.4, c.chord.voicing(4), 64);
        if (c.length > 2.5)
            s.chord(b.chords, c.beat + 2.5, 1.4, c.chord.voicing(4), 68);
        // The pad is optional and holds the whole span an octave below the stabs.
        if (b.pad >= 0)
            s.chord(b.pad, c.beat, c.length, c.chord.voicing(3), 50);
    }
}

void countryBars(MidiSong& s, const Band& b, const Spans& spans, bool waltz)
{
    for (const ChordSpan& c : spans) {
        const int root = c.chord.rootIn(1) + 12;
        for (int beat = 0; beat < static_cast<int>(c.length + 1e-6); ++beat) {
            const double at = c.beat + beat;
            const int beatInBar = static_cast<int>(std::fmod(at, s.beatsPerBar()));
            // A waltz booms only on the downbeat. Otherwise beats 1 and 3 boom (indices 0 and 2)
            // and the others are chicks.
            const bool boom = waltz ? beatInBar == 0 : beatInBar % 2 == 0;
            if (boom) {
                // Boom-chick: root and fifth take turns on the strong beats.
                const bool fifth = !waltz && beatInBar == 2;
                // On beat three the bass drops to the fifth below the root (root - 5) instead of
                // repeating it.
                s.note(b.bass, at, 1, fifth ? root - 5 : root, 100);
                s.note(b.drums, at, 0.5, Kick, 96);
            } else {
                // Each chick is two strums, on the beat and on its half, the second softer.
                s.chord(b.chords, at, 0.45, c.chord.voicing(3), 84);
                s.chord(b.chords, at + 0.5, 0.4, c.chord.voicing(3), 60);
                s.note(b.drums, at, 0.5, SideStick, 90);
            }
            // Every beat gets an offbeat hat, boom or chick.
            s.note(b.drums, at + 0.5, 0.3, ClosedHat, 50);
        }
    }
}

// Picking rolls across the chord, eighth after eighth, as a banjo or harp plays them.
void rolls(MidiSong& s, int track, const Spans& spans, int octave, int velocity)
{
    for (const ChordSpan& c : spans) {
        // Adds the lowest note an octave up, so a three-note voicing becomes four notes and the
        // order indices 0..3 all exist. The % v.size() keeps indices in range for smaller
        // voicings.
        std::vector<int> v = c.chord.voicing(octave);
        v.push_back(v.front() + 12);
        static const int order[] = {0, 2, 3, 1, 2, 3, 0, 2};
        int k = 0;
        // k restarts at each span, so every chord begins its roll from the pattern's first note.
        for (double t = 0; t < c.length - 1e-6; t += 0.5, ++k)
            s.note(track, c.beat + t, 0.5, v[order[k % 8] % v.size()], velocity);
    }
}

void pads(MidiSong& s, int track, const Spans& spans, int octave, int velocity)
{
    // One chord held for each span's full length.
    for (const ChordSpan& c : spans)
        s.chord(track, c.beat, c.length, c.chord.voicing(octave), velocity);
}

void endingChord(MidiSong& s, const Band& b, double beat, const QString& symbol, double length = 4)
{
    // Parses the symbol and lands a crash and a held chord on whichever parts the band has. The
    // length defaults to 4 beats; country2 passes 3 for its three-beat bars.
    const Chord c = chordOf(symbol);
    if (b.drums >= 0)
        crashAt(s, b, beat);
    if (b.bass >= 0)
        s.note(b.bass, beat, length, c.rootIn(2), 100);
    if (b.chords >= 0)
        s.chord(b.chords, beat, length, c.voicing(3), 90);
    if (b.pad >= 0)
        s.chord(b.pad, beat, length, c.voicing(4), 70);
}

Spans repeat(const QString& bars, int times, int beatsPerBar, double start = 0)
{
    QStringList all;
    for (int i = 0; i < times; ++i)
        all << bars;
    return progression(all.join(QLatin1String(" | ")), beatsPerBar, start);
}

// The beat just after the last span, where endings are placed; the spans must be non-empty.
double endOf(const Spans& s) { return s.back().beat + s.back().length; }

// ---- rock -----------------------------------------------------------------------

MidiSong rock1()
{
    // The Band fills drums, bass and chords in that order, leaving pad at -1.
    MidiSong s(QStringLiteral("Rock 1: Garage Boogie"), 138);
    Band b{s.addTrack("Drums", 9, 0), s.addTrack("Bass", 1, PickBass), s.addTrack("Rhythm guitar", 2, OverdrivenGuitar, 96, 40)};
    const int lead = s.addTrack("Lead guitar", 3, DistortionGuitar, 100, 88);
    const QString blues = QStringLiteral("E | A | E | E | A | A | E | E | B | A | E | B");
    // Three 12-bar choruses: 36 spans of 4 beats, 144 beats in all. The crashes at 0, 48 and 96
    // mark each chorus start.
    const Spans all = repeat(blues, 3, 4);
    rockBars(s, b, all, true);
    crashAt(s, b, 0);
    crashAt(s, b, 48);
    crashAt(s, b, 96);
    // The lead sits out the first chorus and improvises over spans 12..35.
    const Spans solo(all.begin() + 12, all.end());
    inventMelody(s, lead, solo, scaleOn(4, kMinorPentatonic), pitchOf("E4"), pitchOf("E5"),
                 {{{1, 0.5, 0.5, 1, -1}}, {{0.5, 0.5, 0.5, 0.5, 2}}, {{1.5, 0.5, 1, 1}}, {{-1, 0.5, 0.5, 2}}}, 1, 100);
    endingChord(s, b, endOf(all), QStringLiteral("E5"));
    return s;
}

MidiSong rock2()
{
    MidiSong s(QStringLiteral("Rock 2: Open Road"), 124);
    Band b{s.addTrack("Drums", 9, 0), s.addTrack("Bass", 1, PickBass), s.addTrack("Guitar", 2, OverdrivenGuitar, 92, 44)};
    const int lead = s.addTrack("Lead", 3, DistortionGuitar, 100, 84);
    // Four bars eight times: 32 spans, 128 beats. The crash loop below hits every 16 beats, once
    // per pass through the four bars.
    const Spans all = repeat(QStringLiteral("A | E | F#m | D"), 8, 4);
    rockBars(s, b, all, false);
    for (double beat = 0; beat < endOf(all); beat += 16)
        crashAt(s, b, beat);
    // The first four bars are left without lead.
    const Spans sung(all.begin() + 4, all.end());
    inventMelody(s, lead, sung, scaleOn(9, kMajor), pitchOf("A4"), pitchOf("A5"),
                 {{{1, 1, 1, 1}}, {{1.5, 0.5, 2}}, {{0.5, 0.5, 1, 1, 1}}, {{2, -2}}}, 2, 96);
    endingChord(s, b, endOf(all), QStringLiteral("A5"));
    return s;
}

MidiSong rock3()
{
    MidiSong s(QStringLiteral("Rock 3: Thunder Pipes"), 144);
    Band b{s.addTrack("Drums", 9, 0), s.addTrack("Bass", 1, PickBass), s.addTrack("Guitar", 2, DistortionGuitar, 96, 40)};
    const int lead = s.addTrack("Lead", 3, OverdrivenGuitar, 100, 88);
    // Eight bars five times: 40 spans, 160 beats. Crashes come every 32 beats, once per eight-bar
    // pass, and the lead starts at span 8.
    const Spans all = repeat(QStringLiteral("Em | C | D | Em | Em | C | D | B"), 5, 4);
    rockBars(s, b, all, false);
    for (double beat = 0; beat < endOf(all); beat += 32)
        crashAt(s, b, beat);
    const Spans top(all.begin() + 8, all.end());
    inventMelody(s, lead, top, scaleOn(4, kMinorPentatonic), pitchOf("G4"), pitchOf("G5"),
                 {{{0.5, 0.5, 1, 0.5, 0.5, 1}}, {{2, 1, 1}}, {{1, 0.5, 0.5, 2}}, {{4}}}, 3, 100);
    endingChord(s, b, endOf(all), QStringLiteral("E5"));
    return s;
}

// ---- jazz -----------------------------------------------------------------------

MidiSong jazz1()
{
    MidiSong s(QStringLiteral("Jazz 1: Blue Faucet Blues"), 138);
    Band b{s.addTrack("Drums", 9, 0), s.addTrack("Bass", 1, AcousticBass), s.addTrack("Piano", 2, Piano, 84, 40)};
    const int sax = s.addTrack("Tenor sax", 3, TenorSax, 104, 84);
    const QString blues = QStringLiteral("F7 | Bb7 | F7 | F7 | Bb7 | Bb7 | F7 | D7 | Gm7 | C7 | F7 | C7");
    // 36 bars, 144 beats. The written head fills choruses 1 and 3 (from beats 0 and 96), and the
    // invented solo fills chorus 2, spans 12..23.
    const Spans all = repeat(blues, 3, 4);
    jazzBars(s, b, all);
    // The head: a call and its answer, as a blues is sung, played twice.
    const QString head = QStringLiteral(
        "r/0.5 F4/0.5 Ab4/0.5 A4/0.5 C5/1 r/1 | r/0.5 D5/0.5 C5/0.5 A4/0.5 F4/2 | "
        "r/0.5 F4/0.5 Ab4/0.5 A4/0.5 C5/1 Eb5/1 | D5/1 C5/0.5 A4/0.5 C5/2 | "
        "r/0.5 Bb4/0.5 D5/0.5 F5/0.5 Eb5/1 D5/1 | C5/1 Bb4/0.5 Ab4/0.5 F4/2 | "
        "r/0.5 F4/0.5 Ab4/0.5 A4/0.5 C5/1 r/1 | r/0.5 D5/0.5 C5/0.5 A4/0.5 F#4/2 | "
        "G4/1 Bb4/1 D5/1 F5/1 | E5/1 C5/0.5 Bb4/0.5 G4/2 | F4/1 A4/0.5 C5/0.5 F5/1 Eb5/0.5 C5/0.5 | A4/2 r/2");
    writeMelody(s, sax, 0, head, 98, 0, true);
    inventMelody(s, sax, Spans(all.begin() + 12, all.begin() + 24), scaleOn(5, kBlues), pitchOf("C4"), pitchOf("F5"),
                 {{{0.5, 0.5, 0.5, 0.5, 1, -1}}, {{1, 0.5, 0.5, 2}}, {{-0.5, 0.5, 0.5, 0.5, 2}}, {{0.5, 0.5, 1, 1, 1}}}, 4, 94, true);
    writeMelody(s, sax, 96, head, 100, 0, true);
    endingChord(s, b, endOf(all), QStringLiteral("F7"));
    // The sax holds a final note over the ending chord.
    s.note(sax, endOf(all), 4, pitchOf("F5"), 96);
    return s;
}

MidiSong jazz2()
{
    MidiSong s(QStringLiteral("Jazz 2: Night Kitchen"), 116);
    Band b{s.addTrack("Drums", 9, 0), s.addTrack("Bass", 1, AcousticBass), s.addTrack("Piano", 2, Piano, 80, 44)};
    const int vibes = s.addTrack("Vibraphone", 3, Vibraphone, 100, 84);
    const int trumpet = s.addTrack("Trumpet", 4, Trumpet, 88, 70);
    const QString tune = QStringLiteral(
        "Cm7 | F7 | Bbmaj7 | Gm7 | Cm7 | F7 | Bbmaj7 | Bbmaj7 | Ebmaj7 | Ab7 | Bbmaj7 | G7 | Cm7 | F7 | Bbmaj7 | F7");
    // The 16-bar form twice. The vibraphone invents over the first 16 spans and the trumpet over
    // the last 16, both on pitch class 10.
    const Spans all = repeat(tune, 2, 4);
    jazzBars(s, b, all);
    inventMelody(s, vibes, Spans(all.begin(), all.begin() + 16), scaleOn(10, kMajor), pitchOf("D4"), pitchOf("D5"),
                 {{{1.5, 0.5, 1, 1}}, {{2, 1, 1}}, {{0.5, 0.5, 0.5, 0.5, 2}}, {{3, -1}}}, 5, 90, true);
    inventMelody(s, trumpet, Spans(all.begin() + 16, all.end()), scaleOn(10, kMajor), pitchOf("F4"), pitchOf("F5"),
                 {{{1, 0.5, 0.5, 1, 1}}, {{2.5, 0.5, 1}}, {{-1, 1, 1, 1}}, {{4}}}, 6, 92, true);
    endingChord(s, b, endOf(all), QStringLiteral("Bbmaj7"));
    return s;
}

MidiSong jazz3()
{
    // When the Saints Go Marching In (traditional), New Orleans style.
    MidiSong s(QStringLiteral("Jazz 3: When the Saints Go Marching In"), 184);
    const int drums = s.addTrack("Drums", 9, 0);
    const int tuba = s.addTrack("Tuba", 1, Tuba, 100);
    const int banjo = s.addTrack("Banjo", 2, Banjo, 80, 40);
    const int trumpet = s.addTrack("Trumpet", 3, Trumpet, 110, 64);
    const int clarinet = s.addTrack("Clarinet", 4, Clarinet, 80, 90);
    const int trombone = s.addTrack("Trombone", 5, Trombone, 84, 30);
    const QString chords = QStringLiteral("C | C | C | C | C | C | C | G7 | C | C7 | F | F | C | G7 | C | C");
    const QString saints = QStringLiteral(
        "r/1 C4/1 E4/1 F4/1 | G4/4 | r/1 C4/1 E4/1 F4/1 | G4/4 | r/1 C4/1 E4/1 F4/1 | G4/2 E4/2 | C4/2 E4/2 | D4/4 | "
        "r/1 E4/1 E4/1 D4/1 | C4/3 C4/1 | E4/2 G4/2 | G4/1 F4/3 | r/1 E4/1 F4/1 G4/1 | E4/2 C4/2 | D4/4 | C4/4");
    const Spans all = repeat(chords, 3, 4);
    // No Band here: each span is hand-filled with tuba on beats 1 and 3, banjo on every beat
    // (louder on 2 and 4), alternating kick and snare, and a swung ride. The loop assumes
    // four-beat spans.
    for (const ChordSpan& c : all) {
        for (int beat = 0; beat < 4; ++beat) {
            const double at = c.beat + beat;
            if (beat % 2 == 0) // the tuba on one and three: root, then fifth
                s.note(tuba, at, 1, c.chord.rootIn(1) + (beat == 2 ? 7 : 0), 96);
            s.chord(banjo, at, 0.4, c.chord.voicing(3), beat % 2 ? 88 : 70);
            s.note(drums, at, 0.5, beat % 2 ? Snare : Kick, beat % 2 ? 90 : 84);
            s.note(drums, at + 2.0 / 3.0, 0.3, Ride, 60);
        }
    }
    // Each chorus is 16 bars, 64 beats. The trumpet plays every chorus an octave up (shift 12).
    // The clarinet rolls over that chorus's 16 spans from chorus 2 on, and the trombone doubles an
    // octave down (-12) in chorus 3.
    for (int chorus = 0; chorus < 3; ++chorus) {
        const double at = chorus * 64.0;
        writeMelody(s, trumpet, at, saints, 104, 12, true);
        if (chorus > 0) // the clarinet weaves above the trumpet
            rolls(s, clarinet, Spans(all.begin() + chorus * 16, all.begin() + chorus * 16 + 16), 5, 70);
        if (chorus == 2)
            writeMelody(s, trombone, at, saints, 84, -12, true);
    }
    // The ending sits at 192 beats, three choruses of 64.
    s.note(trumpet, 192, 4, pitchOf("C5"), 110);
    s.chord(banjo, 192, 4, chordOf("C").voicing(3), 90);
    s.note(tuba, 192, 4, pitchOf("C2"), 100);
    s.note(drums, 192, 1, Crash, 110);
    return s;
}

// ---- classical ------------------------------------------------------------------

MidiSong classical1()
{
    // Beethoven, Ninth Symphony: the Ode to Joy.
    MidiSong s(QStringLiteral("Classical 1: Ode to Joy"), 108);
    const int violins = s.addTrack("Violins", 0, Violin, 104, 44);
    const int strings = s.addTrack("Strings", 1, Strings, 80, 70);
    const int cellos = s.addTrack("Cellos", 2, Cello, 92, 90);
    const int flute = s.addTrack("Flute", 3, Flute, 90, 60);
    const QString ode = QStringLiteral(
        "E4/1 E4/1 F4/1 G4/1 | G4/1 F4/1 E4/1 D4/1 | C4/1 C4/1 D4/1 E4/1 | E4/1.5 D4/0.5 D4/2 | "
        "E4/1 E4/1 F4/1 G4/1 | G4/1 F4/1 E4/1 D4/1 | C4/1 C4/1 D4/1 E4/1 | D4/1.5 C4/0.5 C4/2 | "
        "D4/1 D4/1 E4/1 C4/1 | D4/1 E4/0.5 F4/0.5 E4/1 C4/1 | D4/1 E4/0.5 F4/0.5 E4/1 D4/1 | C4/1 D4/1 G3/2 | "
        "E4/1 E4/1 F4/1 G4/1 | G4/1 F4/1 E4/1 D4/1 | C4/1 C4/1 D4/1 E4/1 | D4/1.5 C4/0.5 C4/2");
    const QString harmony = QStringLiteral("C | G | C | G | C | G | C | G C | G | G C | G | C G | C | G | C | G C");
    // In D major, as in the symphony: everything two semitones up.
    for (int verse = 0; verse < 2; ++verse) {
        const double at = verse * 64.0;
        // A shift of 14 is an octave plus those two semitones; 26 puts the flute's second-verse
        // line an octave higher still.
        writeMelody(s, verse == 0 ? violins : flute, at, ode, 96, verse == 0 ? 14 : 26);
        if (verse == 1)
            writeMelody(s, violins, at, ode, 84, 14);
        // Bars with two symbols, such as "G C", are split by progression. Each root is moved up
        // two semitones to match the melody.
        for (ChordSpan c : progression(harmony, 4, at)) {
            c.chord.root = (c.chord.root + 2) % 12;
            s.chord(strings, c.beat, c.length, c.chord.voicing(3), verse == 0 ? 56 : 72);
            // Cellos play the root each beat, jumping to the fifth on odd beats.
            for (double t = 0; t < c.length - 1e-6; t += 1)
                s.note(cellos, c.beat + t, 1, c.chord.rootIn(2) + (static_cast<int>(t) % 2 ? 7 : 0), 80);
        }
    }
    // The final chord is at 128, after two 64-beat verses.
    s.chord(strings, 128, 4, chordOf("D").voicing(3), 80);
    s.note(cellos, 128, 4, pitchOf("D2"), 90);
    s.note(violins, 128, 4, pitchOf("D5"), 96);
    return s;
}

MidiSong classical2()
{
    // Minuet in G from the Notebook for Anna Magdalena Bach.
    MidiSong s(QStringLiteral("Classical 2: Minuet in G"), 132, 3);
    // Two bare lines with no band behind them: played near full volume and
    // strength, so that the minuet is as loud as the fuller tunes.
    const int right = s.addTrack("Harpsichord right hand", 0, Harpsichord, 127, 70);
    // Each round is 16 bars of three beats, 48 beats.
    const int left = s.addTrack("Harpsichord left hand", 1, Harpsichord, 120, 56);
    const int strings = s.addTrack("Strings", 2, Strings, 64, 64);
    const QString minuet = QStringLiteral(
        "D5/1 G4/0.5 A4/0.5 B4/0.5 C5/0.5 | D5/1 G4/1 G4/1 | E5/1 C5/0.5 D5/0.5 E5/0.5 F#5/0.5 | G5/1 G4/1 G4/1 | "
        "C5/1 D5/0.5 C5/0.5 B4/0.5 A4/0.5 | B4/1 C5/0.5 B4/0.5 A4/0.5 G4/0.5 | F#4/1 G4/0.5 A4/0.5 B4/0.5 G4/0.5 | A4/3 | "
        "D5/1 G4/0.5 A4/0.5 B4/0.5 C5/0.5 | D5/1 G4/1 G4/1 | E5/1 C5/0.5 D5/0.5 E5/0.5 F#5/0.5 | G5/1 G4/1 G4/1 | "
        "C5/1 D5/0.5 C5/0.5 B4/0.5 A4/0.5 | B4/1 C5/0.5 B4/0.5 A4/0.5 G4/0.5 | A4/1 B4/0.5 A4/0.5 G4/0.5 F#4/0.5 | G4/3");
    const QString bass = QStringLiteral(
        "G3/2 A3/1 | B3/3 | C4/3 | B3/3 | A3/3 | G3/3 | D4/1 B3/1 G3/1 | D4/1 D3/1 C4/1 | "
        "B3/2 A3/1 | B3/1 G3/2 | C4/3 | B3/1 C4/1 B3/1 | A3/1 G3/1 A3/1 | B3/2 G3/1 | C4/1 D4/1 D3/1 | G3/2 G2/1");
    for (int round = 0; round < 3; ++round) {
        const double at = round * 48.0;
        // The second round's right hand goes up an octave. In the third, strings double the bass
        // line an octave up.
        writeMelody(s, right, at, minuet, 120, round == 1 ? 12 : 0);
        writeMelody(s, left, at, bass, 110);
        if (round == 2)
            writeMelody(s, strings, at, bass, 60, 12);
    }
    // The closing notes are at 144, after three 48-beat rounds.
    s.note(right, 144, 3, pitchOf("G4"), 90);
    s.note(left, 144, 3, pitchOf("G2"), 90);
    return s;
}

MidiSong classical3()
{
    // Pachelbel's Canon in D: the ground bass, with voices entering one by one.
    MidiSong s(QStringLiteral("Classical 3: Canon in D"), 76);
    const int cello = s.addTrack("Cello", 0, Cello, 96, 50);
    const int harp = s.addTrack("Harpsichord", 1, Harpsichord, 76, 64);
    const int v1 = s.addTrack("Violin I", 2, Violin, 96, 30);
    const int v2 = s.addTrack("Violin II", 3, Violin, 90, 80);
    const int v3 = s.addTrack("Violin III", 4, Strings, 80, 100);
    // The ground is eight two-beat notes, 16 beats per cycle, so each cycle starts at k * 16.
    const QString ground = QStringLiteral("D3/2 A2/2 B2/2 F#2/2 G2/2 D2/2 G2/2 A2/2");
    const QString chords = QStringLiteral("D A | Bm F#m | G D | G A");
    const QString line1 = QStringLiteral("F#5/2 E5/2 D5/2 C#5/2 B4/2 A4/2 B4/2 C#5/2");
    const QString line2 = QStringLiteral("D5/1 C#5/1 B4/1 A4/1 G4/1 F#4/1 G4/1 E4/1 D4/1 F#4/1 A4/1 G4/1 F#4/1 D4/1 F#4/1 E4/1");
    const QString line3 = QStringLiteral(
        "D4/0.5 F#4/0.5 A4/0.5 D5/0.5 C#5/0.5 A4/0.5 C#5/0.5 E5/0.5 D5/0.5 B4/0.5 D5/0.5 F#5/0.5 C#5/0.5 A4/0.5 C#5/0.5 E5/0.5 "
        "B4/0.5 G4/0.5 B4/0.5 D5/0.5 A4/0.5 F#4/0.5 A4/0.5 D5/0.5 B4/0.5 G4/0.5 B4/0.5 D5/0.5 C#5/0.5 A4/0.5 C#5/0.5 E5/0.5");
    const int cycles = 6;
    for (int k = 0; k < cycles; ++k) {
        const double at = k * 16.0;
        writeMelody(s, cello, at, ground, 90);
        rolls(s, harp, progression(chords, 4, at), 4, 56);
        if (k >= 1) writeMelody(s, v1, at, k % 2 ? line1 : line2, 88);
        if (k >= 2) writeMelody(s, v2, at, k % 2 ? line2 : line1, 80, -12 * (k % 2 == 0));
        if (k >= 3) writeMelody(s, v3, at, line3, 72, k >= 5 ? 12 : 0);
    }
    // The final chord comes after six cycles, at 96 beats.
    s.note(cello, cycles * 16.0, 4, pitchOf("D2"), 90);
    s.chord(v3, cycles * 16.0, 4, chordOf("D").voicing(4), 80);
    s.note(v1, cycles * 16.0, 4, pitchOf("D5"), 90);
    return s;
}

// ---- soul -----------------------------------------------------------------------

MidiSong soul1()
{
    MidiSong s(QStringLiteral("Soul 1: Sunny Side Street"), 96);
    // The organ fills pad, so soulBars also writes its held chords.
    Band b{s.addTrack("Drums", 9, 0), s.addTrack("Bass", 1, FingerBass), s.addTrack("Electric piano", 2, ElectricPiano, 84, 44),
           s.addTrack("Organ", 3, Organ, 64, 84)};
    const int sax = s.addTrack("Alto sax", 4, AltoSax, 100, 70);
    const int horns = s.addTrack("Horns", 5, BrassSection, 84, 60);
    const Spans all = repeat(QStringLiteral("C | Am | F | G"), 6, 4);
    soulBars(s, b, all);
    // With 32-beat blocks, beats 16..31 are bars 5-8 of each eight-bar group; only those spans get
    // horn stabs at 1.5.
    for (const ChordSpan& c : all)
        if (static_cast<int>(c.beat) % 32 >= 16) // the horns answer on the second half
            s.chord(horns, c.beat + 1.5, 0.4, c.chord.voicing(4), 90);
    inventMelody(s, sax, Spans(all.begin() + 4, all.end()), scaleOn(0, kMajorPentatonic), pitchOf("E4"), pitchOf("E5"),
                 {{{1.5, 0.5, 1, 1}}, {{0.75, 0.75, 0.5, 2}}, {{-0.5, 0.5, 0.5, 0.5, 2}}, {{3, -1}}}, 7, 94);
    endingChord(s, b, endOf(all), QStringLiteral("C"));
    return s;
}

MidiSong soul2()
{
    MidiSong s(QStringLiteral("Soul 2: Funky Fridge"), 102);
    Band b{s.addTrack("Drums", 9, 0), s.addTrack("Bass", 1, FingerBass), s.addTrack("Clavinet", 2, Clavinet, 84, 40),
           s.addTrack("Organ", 3, Organ, 56, 88)};
    const int horns = s.addTrack("Horns", 4, BrassSection, 96, 64);
    const Spans all = repeat(QStringLiteral("Am7 | D7 | Am7 | D7 | Am7 | D7 | Em7 | D7"), 3, 4);
    soulBars(s, b, all);
    // A horn riff of two bars, played in every second phrase.
    const QString riff = QStringLiteral("r/0.5 A4/0.25 C5/0.25 D5/0.5 E5/0.5 r/1 G5/0.5 E5/0.5 | D5/0.5 C5/0.5 A4/1 r/2");
    // Per 32-beat block, the eight-beat riff is placed at +16 and +24, filling the block's second
    // half.
    for (double at = 0; at < endOf(all); at += 32)
        for (double t = 0; t < 16; t += 8)
            writeMelody(s, horns, at + 16 + t, riff, 100);
    // The clavinet, which is also the Band's chord track, plays an invented line over the first 8
    // spans on top of its stabs.
    inventMelody(s, b.chords, Spans(all.begin(), all.begin() + 8), scaleOn(9, kDorian), pitchOf("A4"), pitchOf("A5"),
                 {{{0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 1}}, {{1, 1, 2}}, {{0.5, 1, 0.5, 2}}, {{4}}}, 8, 84);
    endingChord(s, b, endOf(all), QStringLiteral("Am7"));
    return s;
}

MidiSong soul3()
{
    // Amazing Grace (traditional hymn), as a slow gospel ballad.
    MidiSong s(QStringLiteral("Soul 3: Amazing Grace"), 76, 3);
    const int organ = s.addTrack("Organ", 0, Organ, 72, 80);
    const int piano = s.addTrack("Piano", 1, Piano, 88, 50);
    const int bass = s.addTrack("Bass", 2, FingerBass, 92);
    const int voice = s.addTrack("Voice", 3, ChoirAahs, 100, 64);
    const int sax = s.addTrack("Alto sax", 4, AltoSax, 100, 64);
    const int drums = s.addTrack("Drums", 9, 0, 80);
    const QString chords = QStringLiteral("G | G | G7 | C | G | G | D | D | D7 | G | G7 | C | G | Em | D7 | G | G");
    const QString grace = QStringLiteral(
        "r/2 D4/1 | G4/2 B4/0.5 G4/0.5 | B4/2 A4/1 | G4/2 E4/1 | D4/2 D4/1 | G4/2 B4/0.5 G4/0.5 | B4/2 A4/1 | D5/3 | "
        "D5/2 B4/1 | D5/2 B4/0.5 G4/0.5 | B4/2 A4/1 | G4/2 E4/1 | D4/2 D4/1 | G4/2 B4/0.5 G4/0.5 | B4/2 A4/1 | G4/3 | r/3");
    // Three-beat bars: 17 bars, 51 beats per verse, so the second verse starts at 51 and the
    // ending at 102.
    for (int verse = 0; verse < 2; ++verse) {
        const double at = verse * 51.0;
        const Spans spans = progression(chords, 3, at);
        pads(s, organ, spans, 3, 60);
        for (const ChordSpan& c : spans) {
            s.note(bass, c.beat, 2, c.chord.rootIn(1) + 12, 88);
            // The third beat goes up 19 semitones from the bar's bass root, an octave and a fifth.
            s.note(bass, c.beat + 2, 1, c.chord.rootIn(1) + 19, 72);
            s.chord(piano, c.beat + 1, 0.9, c.chord.voicing(4), 62);
            s.chord(piano, c.beat + 2, 0.9, c.chord.voicing(4), 58);
            // Drums join only in the second verse.
            if (verse == 1) {
                s.note(drums, c.beat, 1, Kick, 80);
                s.note(drums, c.beat + 1, 1, SideStick, 70);
                s.note(drums, c.beat + 2, 1, Tambourine, 60);
            }
        }
        // The sax carries the first verse and the choir the second.
        writeMelody(s, verse == 0 ? sax : voice, at, grace, 96);
    }
    s.chord(organ, 102, 6, chordOf("G").voicing(3), 70);
    s.note(bass, 102, 6, pitchOf("G2"), 90);
    s.note(voice, 102, 6, pitchOf("G4"), 90);
    return s;
}

// ---- country --------------------------------------------------------------------

MidiSong country1()
{
    // Oh! Susanna (Stephen Foster, 1848).
    MidiSong s(QStringLiteral("Country 1: Oh! Susanna"), 120);
    Band b{s.addTrack("Drums", 9, 0, 80), s.addTrack("Bass", 1, AcousticBass), s.addTrack("Guitar", 2, SteelGuitar, 84, 44)};
    const int fiddle = s.addTrack("Fiddle", 3, Violin, 100, 70);
    const int banjo = s.addTrack("Banjo", 4, Banjo, 76, 90);
    const int harmonica = s.addTrack("Harmonica", 5, Harmonica, 96, 60);
    const QString line = QStringLiteral(
        "E4/0.5 G4/0.5 G4/0.75 A4/0.25 G4/0.5 E4/0.5 C4/0.75 D4/0.25 | E4/0.5 E4/0.5 D4/0.5 C4/0.5 D4/1.5 C4/0.25 D4/0.25 | "
        "E4/0.5 G4/0.5 G4/0.75 A4/0.25 G4/0.5 E4/0.5 C4/0.75 D4/0.25 | E4/0.5 E4/0.5 D4/0.5 D4/0.5 C4/2 | ");
    const QString chorus = QStringLiteral(
        "F4/1 F4/1 A4/2 | A4/0.5 G4/0.5 G4/0.5 E4/0.5 C4/0.5 D4/1.5 | "
        "E4/0.5 G4/0.5 G4/0.75 A4/0.25 G4/0.5 E4/0.5 C4/0.75 D4/0.25 | E4/0.5 E4/0.5 D4/0.5 D4/0.5 C4/2");
    const QString harmony = QStringLiteral("C | C G | C | G C | C | C G | C | G C | F | C G | C | G C");
    // line ends with a bar separator, so the concatenation stays a valid 12-bar string of 48
    // beats, matching the 12 harmony bars.
    const QString song = line + line + chorus;
    for (int verse = 0; verse < 3; ++verse) {
        const double at = verse * 48.0;
        const Spans spans = progression(harmony, 4, at);
        std::vector<ChordSpan> inG;
        for (ChordSpan c : spans) {
            // Adding 7 moves C-based roots to G; the melody's shift of 7 below matches it, and 19
            // puts verse 3 an octave higher.
            c.chord.root = (c.chord.root + 7) % 12; // played in G
            inG.push_back(c);
        }
        countryBars(s, b, inG, false);
        // The banjo rolls join from verse 2.
        if (verse > 0)
            rolls(s, banjo, inG, 4, 66);
        writeMelody(s, verse == 1 ? harmonica : fiddle, at, song, 96, verse == 2 ? 19 : 7);
    }
    // 144 is the end of three 48-beat verses.
    endingChord(s, b, 144, QStringLiteral("G"));
    s.note(fiddle, 144, 4, pitchOf("G5"), 96);
    return s;
}

MidiSong country2()
{
    MidiSong s(QStringLiteral("Country 2: Porch Light Waltz"), 132, 3);
    Band b{s.addTrack("Drums", 9, 0, 72), s.addTrack("Bass", 1, AcousticBass), s.addTrack("Guitar", 2, SteelGuitar, 84, 44)};
    const int fiddle = s.addTrack("Fiddle", 3, Violin, 100, 76);
    const int harmonica = s.addTrack("Harmonica", 4, Harmonica, 92, 56);
    // Three 16-bar sections in three-beat bars: 48 spans, 144 beats. The fiddle, then the
    // harmonica, then the fiddle again invent over one section each.
    const Spans all = repeat(QStringLiteral("D | D | G | D | D | D | A | A | D | D | G | G | D | A | D | D"), 3, 3);
    countryBars(s, b, all, true);
    inventMelody(s, fiddle, Spans(all.begin(), all.begin() + 16), scaleOn(2, kMajor), pitchOf("D4"), pitchOf("D5"),
                 {{{2, 1}}, {{1, 1, 1}}, {{1.5, 0.5, 1}}, {{3}}}, 9, 92);
    inventMelody(s, harmonica, Spans(all.begin() + 16, all.begin() + 32), scaleOn(2, kMajorPentatonic), pitchOf("F#4"), pitchOf("F#5"),
                 {{{1, 2}}, {{1, 1, 1}}, {{2, 1}}, {{3}}}, 10, 90);
    // The same seed and rhythms as the first fiddle section but a higher range.
    inventMelody(s, fiddle, Spans(all.begin() + 32, all.end()), scaleOn(2, kMajor), pitchOf("A4"), pitchOf("A5"),
                 {{{2, 1}}, {{1, 1, 1}}, {{1.5, 0.5, 1}}, {{3}}}, 9, 96);
    endingChord(s, b, endOf(all), QStringLiteral("D"), 3);
    return s;
}

MidiSong country3()
{
    MidiSong s(QStringLiteral("Country 3: Freight Train Hoedown"), 168);
    Band b{s.addTrack("Drums", 9, 0, 84), s.addTrack("Bass", 1, AcousticBass), s.addTrack("Guitar", 2, SteelGuitar, 80, 40)};
    const int banjo = s.addTrack("Banjo", 3, Banjo, 86, 90);
    const int fiddle = s.addTrack("Fiddle", 4, Violin, 100, 64);
    // Three 16-bar passes, 192 beats. The banjo rolls and the fiddle invents over the whole
    // length.
    const Spans all = repeat(QStringLiteral("A | A | D | A | A | A | E | E | A | A | D | D | A | E | A | A"), 3, 4);
    countryBars(s, b, all, false);
    rolls(s, banjo, all, 3, 72);
    inventMelody(s, fiddle, all, scaleOn(9, kMajorPentatonic), pitchOf("E4"), pitchOf("E5"),
                 {{{0.5, 0.5, 0.5, 0.5, 1, 1}}, {{1, 0.5, 0.5, 2}}, {{0.5, 0.5, 1, 0.5, 0.5, 1}}, {{2, 2}}}, 11, 98);
    endingChord(s, b, endOf(all), QStringLiteral("A"));
    return s;
}

} // namespace

std::vector<Tune> allTunes()
{
    // Pairs each file name with its tune. Every song is built here, in this order, on each call.
    std::vector<Tune> out;
    out.push_back({QStringLiteral("ROCK1.mid"), rock1()});
    out.push_back({QStringLiteral("ROCK2.mid"), rock2()});
    out.push_back({QStringLiteral("ROCK3.mid"), rock3()});
    out.push_back({QStringLiteral("Jazz1.mid"), jazz1()});
    out.push_back({QStringLiteral("Jazz2.mid"), jazz2()});
    out.push_back({QStringLiteral("Jazz3.mid"), jazz3()});
    out.push_back({QStringLiteral("Classical1.mid"), classical1()});
    out.push_back({QStringLiteral("Classical2.mid"), classical2()});
    out.push_back({QStringLiteral("Classical3.mid"), classical3()});
    out.push_back({QStringLiteral("Soul1.mid"), soul1()});
    out.push_back({QStringLiteral("Soul2.mid"), soul2()});
    out.push_back({QStringLiteral("Soul3.mid"), soul3()});
    out.push_back({QStringLiteral("Country1.mid"), country1()});
    out.push_back({QStringLiteral("Country2.mid"), country2()});
    out.push_back({QStringLiteral("Country3.mid"), country3()});
    return out;
}

} // namespace media
