#pragma once
// The sound manager: up to 20 named digital sounds on the sound pool and one
// MIDI tune at a time on the music device.
//
// The music device lives here, on the sound manager's side, rather than on the
// scene view: the scene view and the music chooser reach it only through this
// class (PlayMidi, MusicDevice), and nothing has to set it up beforehand.
#include "engine/media/SoundControls.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class IMusicDevice;

inline const QString kSoundSystemFailedText = QStringLiteral(
    "Sound system is being used by another application or is not present.  "
    "Digital sounds will be disabled for this session.");
inline const QString kMaxSoundsText = QStringLiteral("Maximum number of sounds reached.");

class cSoundMgr {
public:
    static constexpr int16_t kMaxSounds = 20;

    cSoundMgr();
    ~cSoundMgr();
    cSoundMgr(const cSoundMgr&) = delete;
    cSoundMgr& operator=(const cSoundMgr&) = delete;

    // Kept and stored with the settings; stereo placement is not used, so it
    // changes nothing that can be heard.
    int16_t PanBase = 1;
    bool m_bEnabled = false;
    // True while the program itself sends commands to the music device. Kept
    // for its place in the sound manager's state; nothing in the game reads
    // it, only the tests, which check that it frames each such command.
    bool m_DirectControl = false;

    bool IsLooped(int16_t handle) const;
    void Init();
    // True when the tune plays; false when nothing plays (no output, the
    // sound system failed and is not back). A tune chosen once the sound
    // system is back plays, before the next shot change turns the digital
    // sounds on again.
    bool PlayMidi(const QString& sFilename);
    void StopLocal(const QString& sName);
    bool PlayLocal(const QString& sName, int16_t nAzimuth, bool bLooped);
    // -1 when loaded, 0 when not. While the sound system has failed the sound
    // is still loaded, silently, so that it plays once the system is back.
    int16_t LoadSound(const QString& sFilename, const QString& sName);
    // The sound-system message, once for each failure, then Disable.
    void DisableDigital();
    void UnloadSounds();
    void Disable();
    // After a failure of the sound system, turns sounds on only once the
    // devices work again, and says nothing either way.
    void Enable();

    // The sound pool, with the current sound (nCurrent).
    SoundControls& Controls() { return m_Controls; }
    // The music device, for the music chooser's Off button (a "stop" that
    // leaves the tune open), framed by m_DirectControl.
    IMusicDevice& MusicDevice();
    // Told each time the sounds are turned off and the music with them (the
    // sound system failed, a game ends), so that nothing names a tune that no
    // longer plays.
    void SetMusicStoppedHandler(std::function<void()> handler) { m_onMusicStopped = std::move(handler); }

private:
    struct SoundEntry {
        QString sName;
        QString sPath;
        bool bLooped = false;
    };

    int16_t FindSound(const QString& sName) const;
    bool OpenTune(const QString& sFilename);
    bool PlayTune(const QString& sFilename);
    void StopAndCloseMusic();
    // After a failure of the sound system: whether it is back, so that the
    // music may play again.
    bool SoundSystemBack();

    std::vector<SoundEntry> m_Sounds;
    int16_t m_nNumSounds = 0;
    SoundControls m_Controls;
    // The pupil has been told that the sound system failed, and it has not
    // come back since: digital sounds and music stay off.
    bool m_bSoundSystemFailed = false;
    std::function<void()> m_onMusicStopped;
};

// The sound manager, created on first use and kept for the whole process.
cSoundMgr& SoundMgr();
