/*
 * Parses the hand-written tune notation into MIDI numbers and note events. pitchOf and chordOf
 * each read a single token. progression splits a bar string into timed chord spans. writeMelody
 * walks note tokens with a beat cursor and writes through MidiSong::note, remapping times through
 * swung when swing is on. Every position is in beats; MidiSong turns beats into ticks only when
 * encoding.
 */
#include "content/media/Notation.h"

#include "content/media/MidiSong.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace media {
namespace {

int pitchClassOf(QChar letter)
{
    // Letters outside A to G give -1.
    switch (letter.toUpper().toLatin1()) {
    case 'C': return 0;
    case 'D': return 2;
    case 'E': return 4;
    case 'F': return 5;
    case 'G': return 7;
    case 'A': return 9;
    case 'B': return 11;
    default: return -1;
    }
}

double swung(double beat)
{
    // Within each beat the first half is stretched by 4/3 and the second half squeezed by 2/3, so
    // the half-beat lands two-thirds through. Example: 2.5 becomes 2.667 and 2.75 becomes 2.833;
    // whole beats do not move.
    const double whole = std::floor(beat);
    const double f = beat - whole;
    return whole + (f < 0.5 ? f * 4.0 / 3.0 : 2.0 / 3.0 + (f - 0.5) * 2.0 / 3.0);
}

} // namespace

int pitchOf(const QString& name)
{
    // One letter, an optional '#' or 'b', and a single-digit octave that may be negative; anything
    // else returns -1.
    static const QRegularExpression re(QStringLiteral("^([A-Ga-g])([#b]?)(-?\\d)$"));
    const auto m = re.match(name);
    if (!m.hasMatch())
        return -1;
    int pc = pitchClassOf(m.captured(1).at(0));
    if (m.captured(2) == QLatin1String("#"))
        ++pc;
    else if (m.captured(2) == QLatin1String("b"))
        --pc;
    // Octave o starts at 12*(o+1): C4 is 60, Bb3 is 12*4 + 10 = 58, and Cb4 is 59, reaching into
    // the octave below.
    return 12 * (m.captured(3).toInt() + 1) + pc;
}

std::vector<int> Chord::voicing(int octave) const
{
    std::vector<int> out;
    for (int i : intervals)
        out.push_back(rootIn(octave) + i);
    return out;
}

Chord chordOf(const QString& symbol)
{
    Chord c;
    QString s = symbol.trimmed();
    // The root letter comes first, then an optional accidental wrapped mod 12, then the quality.
    // An empty or unknown quality falls back to a major triad, so "Bb7" gives root 10 with 0, 4,
    // 7, 10.
    c.root = pitchClassOf(s.at(0));
    s.remove(0, 1);
    if (s.startsWith(QLatin1Char('#'))) {
        c.root = (c.root + 1) % 12;
        s.remove(0, 1);
    } else if (s.startsWith(QLatin1Char('b'))) {
        c.root = (c.root + 11) % 12;
        s.remove(0, 1);
    }
    if (s == QLatin1String("m"))
        c.intervals = {0, 3, 7};
    else if (s == QLatin1String("7"))
        c.intervals = {0, 4, 7, 10};
    else if (s == QLatin1String("maj7"))
        c.intervals = {0, 4, 7, 11};
    else if (s == QLatin1String("m7"))
        c.intervals = {0, 3, 7, 10};
    else if (s == QLatin1String("5"))
        c.intervals = {0, 7, 12};
    else if (s == QLatin1String("dim"))
        c.intervals = {0, 3, 6};
    else if (s == QLatin1String("sus4"))
        c.intervals = {0, 5, 7};
    else
        c.intervals = {0, 4, 7};
    return c;
}

std::vector<ChordSpan> progression(const QString& bars, int beatsPerBar, double startBeat)
{
    std::vector<ChordSpan> out;
    // The beat cursor runs on across bars.
    double beat = startBeat;
    for (const QString& bar : bars.split(QLatin1Char('|'))) {
        const QStringList chords = bar.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Empty bars, as in "||", are skipped and take no beats.
        if (chords.isEmpty())
            continue;
        // Each chord gets an equal share of the bar: "C G | Am" in 4/4 gives C at 0 for 2 beats, G
        // at 2 for 2, and Am at 4 for 4.
        const double each = static_cast<double>(beatsPerBar) / chords.size();
        for (const QString& symbol : chords) {
            out.push_back(ChordSpan{beat, each, chordOf(symbol)});
            beat += each;
        }
    }
    return out;
}

double writeMelody(MidiSong& song, int track, double startBeat, const QString& notes, int velocity,
                   int transpose, bool swing)
{
    double beat = startBeat;
    // Tokens are split on any run of whitespace; a bare '|' is skipped and does not move the beat.
    for (const QString& token : notes.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        if (token == QLatin1String("|"))
            continue;
        const int slash = token.indexOf(QLatin1Char('/'));
        const double length = token.mid(slash + 1).toDouble();
        const QString name = token.left(slash);
        // "r" is a rest, which only advances the beat.
        if (name != QLatin1String("r")) {
            const double on = swing ? swung(beat) : beat;
            const double off = swing ? swung(beat + length) : beat + length;
            // Accent the first beat of a bar a little.
            const bool downbeat = std::fmod(beat, song.beatsPerBar()) < 0.01;
            song.note(track, on, off - on, pitchOf(name) + transpose, velocity + (downbeat ? 8 : 0));
        }
        beat += length;
    }
    return beat;
}

} // namespace media
