#pragma once
// A small multi-track song that encodes itself as a Standard MIDI File
// (format 1: a tempo track, then one track per instrument).
#include <QByteArray>
#include <QString>
#include <vector>

namespace media {

class MidiSong {
public:
    static constexpr int kTicksPerBeat = 480;
    static constexpr int kDrumChannel = 9;

    MidiSong(QString title, double beatsPerMinute, int beatsPerBar = 4);

    // A new instrument track; returns its index. Channel 9 is the drum kit
    // (the program is then ignored).
    int addTrack(const QString& name, int channel, int program, int volume = 100, int pan = 64);

    void note(int track, double beat, double lengthBeats, int pitch, int velocity = 90);
    // Several notes struck together.
    void chord(int track, double beat, double lengthBeats, const std::vector<int>& pitches, int velocity = 80);

    double beatsPerMinute() const { return m_bpm; }
    int beatsPerBar() const { return m_beatsPerBar; }
    double lengthBeats() const;
    double lengthSeconds() const { return lengthBeats() * 60.0 / m_bpm; }

    QByteArray encode() const;

private:
    struct Note {
        double beat;
        double length;
        int pitch;
        int velocity;
    };
    struct Track {
        QString name;
        int channel;
        int program;
        int volume;
        int pan;
        std::vector<Note> notes;
    };

    QByteArray encodeTempoTrack() const;
    QByteArray encodeTrack(const Track& t) const;

    QString m_title;
    double m_bpm;
    int m_beatsPerBar;
    std::vector<Track> m_tracks;
};

} // namespace media
