#pragma once
// Sound devices for tests: every command is recorded as "<device> <command>"
// (wave pool) or "<command>" (music device), nothing is heard, and a test
// reports the end of a sound with finish(). Installed while alive.
#include "engine/base/SoundDevices.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>

class FakeSoundBackend : public ISoundBackend, public IWavePool, public IMusicDevice {
public:
    FakeSoundBackend() { SetSoundBackendForTests(this); }
    ~FakeSoundBackend() override { SetSoundBackendForTests(nullptr); }
    FakeSoundBackend(const FakeSoundBackend&) = delete;
    FakeSoundBackend& operator=(const FakeSoundBackend&) = delete;

    IWavePool& wavePool() override { return *this; }
    IMusicDevice& musicDevice() override { return *this; }

    // Wave pool.
    WaveOpen open(int device, const QString& path) override
    {
        if (!record(device, "open"))
            return WaveOpen::DeviceFailed;
        if (failing.count({device, QStringLiteral("read")}))
            return WaveOpen::UnreadableFile;
        opened[device] = path;
        modes[device] = WaveMode::Stopped;
        after(device, "open");
        return WaveOpen::Opened;
    }
    bool play(int device) override { return command(device, "play", WaveMode::Playing); }
    bool stop(int device) override { return command(device, "stop", WaveMode::Stopped); }
    bool prev(int device) override { return command(device, "prev", std::nullopt); }
    bool close(int device) override
    {
        if (!record(device, "close"))
            return false;
        modes[device] = WaveMode::Closed;
        return after(device, "close");
    }
    WaveMode mode(int device) const override
    {
        const auto it = modes.find(device);
        return it == modes.end() ? WaveMode::Closed : it->second;
    }
    // Kept apart from `commands`: which device loops is checked as a state.
    bool setLooping(int device, bool looping) override
    {
        if (mode(device) == WaveMode::Closed)
            return false;
        if (looping)
            loops.insert(device);
        else
            loops.erase(device);
        return true;
    }
    void setDoneHandler(std::function<void(int)> handler) override { done = std::move(handler); }
    void setFailureHandler(std::function<void()> handler) override { failed = std::move(handler); }
    bool reconnect() override
    {
        ++reconnects;
        return audioOutput && !outputLost;
    }

    // The sound on `device` has played to its end.
    void finish(int device)
    {
        modes[device] = WaveMode::Stopped;
        reportDone(device);
    }
    // A completion report without changing the device's mode.
    void reportDone(int device)
    {
        if (done)
            done(device);
    }
    // Makes `command` ("open", "play" ...) fail on `device` (-1: on every device);
    // "read" makes the file opened on `device` one that cannot be decoded.
    void failOn(int device, const QString& command) { failing.insert({device, command}); }

    // Music device.
    bool available() override { return audioOutput; }
    bool open(const QString& path) override
    {
        music << QStringLiteral("open ") + path;
        if (unreadableTunes > 0) {
            --unreadableTunes;
            return false;
        }
        tuneOpen = true;
        return true;
    }
    Start play() override
    {
        music << QStringLiteral("play");
        if (!tuneOpen)
            return Start::NothingOpen;
        return outputLost ? Start::OutputFailed : Start::Playing;
    }
    void stop() override { music << QStringLiteral("stop"); }
    void close() override
    {
        music << QStringLiteral("close");
        tuneOpen = false;
    }

    QStringList commands;               // wave pool, "<device> <command>"
    std::map<int, QString> opened;      // the file each device was opened with
    std::map<int, WaveMode> modes;
    std::set<int> loops;                // the devices told to loop
    int reconnects = 0;
    std::set<std::pair<int, QString>> failing;
    std::function<void(int device, const QString& command)> afterCommand;
    std::function<void(int)> done;
    std::function<void()> failed;       // told when the sound system fails under the devices

    QStringList music;                  // music device, "<command>" or "open <path>"
    bool audioOutput = true;            // also: whether reconnect() finds it back
    bool outputLost = false;            // the music finds the output gone, and reconnect() too
    int unreadableTunes = 0;            // how many next tune openings fail
    bool tuneOpen = false;

private:
    bool record(int device, const char* name)
    {
        const QString command = QString::fromLatin1(name);
        commands << QStringLiteral("%1 %2").arg(device).arg(command);
        return !failing.count({device, command}) && !failing.count({-1, command}) && device >= 0 && device < kDevices;
    }
    // Lets a test react while the command is still in progress.
    bool after(int device, const char* name)
    {
        if (afterCommand)
            afterCommand(device, QString::fromLatin1(name));
        return true;
    }
    bool command(int device, const char* name, std::optional<WaveMode> next)
    {
        if (!record(device, name))
            return false;
        if (next)
            modes[device] = *next;
        return after(device, name);
    }
};
