/*
 * Turns a MidiSong into Standard MIDI File bytes. Notes are kept in beats as doubles and are
 * turned into ticks only when encoding, through ticksOf at kTicksPerBeat. encode writes the MThd
 * header, then a tempo track with the title, tempo and time signature that ends at the song's last
 * note, then one MTrk chunk per instrument track in the order addTrack created them. Each body is
 * built in full first, so that chunk can prefix its byte length.
 */
#include "content/media/MidiSong.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace media {
namespace {

// MIDI variable-length quantity: 7 bits per byte, most significant group first, high bit set on
// every byte but the last. The low group is stored first without the flag and the array is emitted
// in reverse. Example: 480 = 3*128 + 96 gives 0x83 0x60. Five bytes hold any 32-bit value.
void putVarLen(QByteArray& out, quint32 v)
{
    quint8 bytes[5];
    int n = 0;
    bytes[n++] = v & 0x7F;
    while ((v >>= 7) != 0)
        bytes[n++] = static_cast<quint8>((v & 0x7F) | 0x80);
    while (n > 0)
        out.append(static_cast<char>(bytes[--n]));
}

void put32(QByteArray& out, quint32 v)
{
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}

void put16(QByteArray& out, quint16 v)
{
    char b[2];
    qToBigEndian(v, b);
    out.append(b, 2);
}

// A chunk is the four-byte id, the body length as 32-bit big-endian, then the body; id must point
// to at least four characters.
QByteArray chunk(const char* id, const QByteArray& body)
{
    QByteArray out(id, 4);
    put32(out, static_cast<quint32>(body.size()));
    out.append(body);
    return out;
}

// Meta event at delta 0: FF, the type, the length as a variable-length quantity, then the text as
// Latin-1 bytes.
void metaText(QByteArray& out, quint8 type, const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    putVarLen(out, 0);
    out.append(static_cast<char>(0xFF));
    out.append(static_cast<char>(type));
    putVarLen(out, static_cast<quint32>(bytes.size()));
    out.append(bytes);
}

// FF 2F 00 is the end-of-track meta event, placed delta ticks after the previous event.
void endOfTrack(QByteArray& out, quint32 delta)
{
    putVarLen(out, delta);
    out.append("\xFF\x2F\x00", 3);
}

// Each value is masked to its low byte before appending.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v & 0xFF));
    return out;
}

quint32 ticksOf(double beat)
{
    // Negative beats are clamped to tick 0, and beats are rounded to the nearest tick: 1.5 beats
    // gives 720.
    return static_cast<quint32>(std::lround(std::max(0.0, beat) * MidiSong::kTicksPerBeat));
}

} // namespace

MidiSong::MidiSong(QString title, double beatsPerMinute, int beatsPerBar)
    : m_title(std::move(title))
    , m_bpm(beatsPerMinute)
    , m_beatsPerBar(beatsPerBar)
{
}

int MidiSong::addTrack(const QString& name, int channel, int program, int volume, int pan)
{
    m_tracks.push_back(Track{name, channel, program, volume, pan, {}});
    // The returned index is the track's position in m_tracks and is what note and chord expect.
    return static_cast<int>(m_tracks.size()) - 1;
}

void MidiSong::note(int track, double beat, double lengthBeats, int pitch, int velocity)
{
    // Notes out of the 0..127 pitch range and notes of zero or negative length are dropped
    // silently. at() throws on a bad track index. The velocity is clamped to at least 1 because a
    // note-on with velocity 0 means note-off.
    if (pitch < 0 || pitch > 127 || lengthBeats <= 0)
        return;
    m_tracks.at(static_cast<size_t>(track)).notes.push_back(Note{beat, lengthBeats, pitch, std::clamp(velocity, 1, 127)});
}

void MidiSong::chord(int track, double beat, double lengthBeats, const std::vector<int>& pitches, int velocity)
{
    for (int p : pitches)
        note(track, beat, lengthBeats, p, velocity);
}

double MidiSong::lengthBeats() const
{
    // The end beat of the latest-ending note across all tracks, or 0 when there are no notes.
    double end = 0;
    for (const Track& t : m_tracks)
        for (const Note& n : t.notes)
            end = std::max(end, n.beat + n.length);
    return end;
}

QByteArray MidiSong::encodeTempoTrack() const
{
    QByteArray body;
    metaText(body, 0x03, m_title);
    // The tempo event holds microseconds per quarter note in three bytes; at 120 bpm that is
    // 500000.
    const quint32 usPerBeat = static_cast<quint32>(std::lround(60000000.0 / m_bpm));
    putVarLen(body, 0);
    body.append("\xFF\x51\x03", 3);
    body.append(static_cast<char>((usPerBeat >> 16) & 0xFF));
    body.append(static_cast<char>((usPerBeat >> 8) & 0xFF));
    body.append(static_cast<char>(usPerBeat & 0xFF));
    putVarLen(body, 0);
    // Time signature: beatsPerBar over 2^2 (quarter notes), 24 MIDI clocks per click, 8
    // thirty-seconds per quarter.
    body.append("\xFF\x58\x04", 3);
    body.append(static_cast<char>(m_beatsPerBar));
    body.append("\x02\x18\x08", 3);
    // The tempo track ends at the song's length, so the file's duration covers the last written
    // note.
    endOfTrack(body, ticksOf(lengthBeats()));
    return chunk("MTrk", body);
}

QByteArray MidiSong::encodeTrack(const Track& t) const
{
    struct Event {
        quint32 tick;
        int order; // note-offs before note-ons at the same tick
        QByteArray bytes;
    };
    std::vector<Event> events;
    const int ch = t.channel & 0x0F;
    for (const Note& n : t.notes) {
        const quint32 on = ticksOf(n.beat);
        // A hair shorter than written, so repeated notes sound apart.
        const quint32 off = std::max(on + 1, ticksOf(n.beat + n.length) - 6);
        // Example: a note at beat 1 lasting 1 beat turns on at tick 480 and off at max(481, 960 -
        // 6) = 954.
        events.push_back({on, 1, bytes({0x90 | ch, n.pitch, n.velocity})});
        events.push_back({off, 0, bytes({0x80 | ch, n.pitch, 0})});
    }
    // Ties on tick put note-offs first, so a note ending where the same pitch starts again does
    // not cut off the new note. stable_sort keeps insertion order among the rest.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });

    QByteArray body;
    metaText(body, 0x03, t.name);
    // The drum channel gets no program change.
    if (t.channel != kDrumChannel) {
        putVarLen(body, 0);
        body.append(bytes({0xC0 | ch, t.program}));
    }
    putVarLen(body, 0);
    // Controller 7 is channel volume and controller 10 is pan, both set at tick 0 before any note.
    body.append(bytes({0xB0 | ch, 7, t.volume}));
    putVarLen(body, 0);
    body.append(bytes({0xB0 | ch, 10, t.pan}));
    quint32 now = 0;
    for (const Event& e : events) {
        // Deltas are measured from the previous event; the events are sorted, so no delta is
        // negative.
        putVarLen(body, e.tick - now);
        body.append(e.bytes);
        now = e.tick;
    }
    endOfTrack(body, 0);
    return chunk("MTrk", body);
}

QByteArray MidiSong::encode() const
{
    QByteArray header;
    put16(header, 1);
    // Format 1. The track count includes the tempo track; the division is ticks per quarter note.
    put16(header, static_cast<quint16>(m_tracks.size() + 1));
    put16(header, kTicksPerBeat);
    QByteArray out = chunk("MThd", header);
    out.append(encodeTempoTrack());
    for (const Track& t : m_tracks)
        out.append(encodeTrack(t));
    return out;
}

} // namespace media
