#include "engine/media/cSoundMgr.h"

#include "engine/base/CdPrompt.h"
#include "engine/base/Errors.h"
#include "engine/base/FileResolver.h"
#include "engine/base/Globals.h"
#include "engine/base/Prompts.h"
#include "engine/base/SoundDevices.h"

#include <QCoreApplication>

namespace {

const QString kAudioFolder = QStringLiteral("Audio/");

// The file of the resource directory's audio folder; nullopt when it is not
// there or the name would leave the folder.
std::optional<QString> AudioFile(const QString& sFilename)
{
    return ResolveFile(gResourcePath, kAudioFolder + sFilename);
}

void WarnPassedOver(const QString& sName, const SoundDeviceError& error)
{
    qWarning("Unloading the sounds passes over the sound \"%s\": %s", qUtf8Printable(sName),
             qUtf8Printable(error.message()));
}

void YieldToPendingEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

} // namespace

cSoundMgr::cSoundMgr() : m_Controls(*this) {}

cSoundMgr::~cSoundMgr() { UnloadSounds(); }

IMusicDevice& cSoundMgr::MusicDevice() { return SoundBackend().musicDevice(); }

bool cSoundMgr::IsLooped(int16_t handle) const
{
    if (handle < 0 || handle >= static_cast<int16_t>(m_Sounds.size()))
        return false;
    return m_Sounds[handle].bLooped;
}

void cSoundMgr::Init() { Enable(); }

int16_t cSoundMgr::FindSound(const QString& sName) const
{
    for (int16_t handle = 0; handle < m_nNumSounds; ++handle) {
        if (m_Sounds[handle].sName.compare(sName, Qt::CaseInsensitive) == 0)
            return handle;
    }
    return -1;
}

int16_t cSoundMgr::LoadSound(const QString& sFilename, const QString& sName)
{
    if (m_nNumSounds >= kMaxSounds) {
        MsgBox(kMaxSoundsText);
        return 0;
    }
    if (!m_bEnabled && !m_bSoundSystemFailed)
        return 0;
    try {
        const int16_t handle = m_nNumSounds;
        m_Sounds.resize(handle + 1);
        m_Sounds[handle] = SoundEntry{sName, gResourcePath + kAudioFolder + sFilename, false};
        const auto path = AudioFile(sFilename);
        if (!path)
            throw SoundDeviceError(QStringLiteral("wave file not found"));
        if (!m_Controls.OpenDevice(handle, *path)) {
            // One damaged or unusual file costs that sound alone; the others
            // and the music play on.
            qWarning("The sound file %s cannot be read; the sound \"%s\" stays silent.", qUtf8Printable(*path),
                     qUtf8Printable(sName));
            m_Sounds.resize(handle);
            return 0;
        }
        ++m_nNumSounds;
        return -1;
    } catch (const SoundDeviceError&) {
        DisableDigital();
        return 0;
    }
}

bool cSoundMgr::PlayLocal(const QString& sName, int16_t nAzimuth, bool bLooped)
{
    // Every sound plays unpanned: the stereo position has no effect.
    Q_UNUSED(nAzimuth);
    if (!m_bEnabled)
        return false;
    try {
        const int16_t handle = FindSound(sName);
        if (handle == -1)
            return false;
        m_Sounds[handle].bLooped = bLooped;
        m_Controls.PlaySound(handle);
        return true;
    } catch (const SoundDeviceError&) {
        DisableDigital();
        return false;
    }
}

void cSoundMgr::StopLocal(const QString& sName)
{
    if (!m_bEnabled)
        return;
    try {
        const int16_t handle = FindSound(sName);
        if (handle != -1)
            m_Controls.StopSound(handle);
    } catch (const SoundDeviceError&) {
        DisableDigital();
    }
}

void cSoundMgr::DisableDigital()
{
    // The message promises silence for the session: a lost sound server that
    // fails again at every shot change says so once.
    if (!m_bSoundSystemFailed)
        MsgBox(kSoundSystemFailedText);
    m_bSoundSystemFailed = true;
    Disable();
}

void cSoundMgr::StopAndCloseMusic()
{
    m_DirectControl = true;
    MusicDevice().stop();
    MusicDevice().close();
    m_DirectControl = false;
}

void cSoundMgr::Disable()
{
    if (m_bEnabled) {
        for (int16_t handle = 0; handle < m_nNumSounds; ++handle) {
            // A device that fails to stop must not keep the others playing.
            try {
                m_Controls.StopSound(handle);
            } catch (const SoundDeviceError&) {
            }
        }
        m_bEnabled = false;
    }
    StopAndCloseMusic();
    if (m_onMusicStopped)
        m_onMusicStopped();
}

void cSoundMgr::Enable()
{
    if (m_bEnabled)
        return;
    if (m_bSoundSystemFailed) {
        if (!SoundBackend().wavePool().reconnect())
            return;
        m_bSoundSystemFailed = false;
    }
    m_bEnabled = true;
}

void cSoundMgr::UnloadSounds()
{
    Disable();
    for (int16_t handle = 0; handle < m_nNumSounds; ++handle) {
        // The game ends all the same; a maintainer has the line to go on.
        try {
            m_Controls.StopSound(handle);
        } catch (const SoundDeviceError& error) {
            WarnPassedOver(m_Sounds[handle].sName, error);
        }
        try {
            m_Controls.CloseDevice(handle);
        } catch (const SoundDeviceError& error) {
            WarnPassedOver(m_Sounds[handle].sName, error);
        }
    }
    m_nNumSounds = 0;
    m_Sounds.clear();
}

bool cSoundMgr::OpenTune(const QString& sFilename)
{
    // A machine that cannot play music at all plays none; asking for the CD
    // would only bring the prompt back for ever.
    if (!MusicDevice().available())
        return false;
    const auto path = AudioFile(sFilename);
    if (!path || !MusicDevice().open(*path))
        throw ResourceError(QStringLiteral("cannot read the tune %1").arg(sFilename));
    return true;
}

bool cSoundMgr::PlayTune(const QString& sFilename)
{
    bool opened = false;
    RetryWithCdPrompt([&] { opened = OpenTune(sFilename); });
    if (!opened)
        return false;
    IMusicDevice::Start start = IMusicDevice::Start::NothingOpen;
    RetryWithCdPrompt([&] {
        start = MusicDevice().play();
        if (start == IMusicDevice::Start::NothingOpen)
            throw ResourceError(QStringLiteral("cannot play the tune %1").arg(sFilename));
    });
    // An output that is gone is no missing CD: the sound system has failed.
    if (start == IMusicDevice::Start::OutputFailed)
        DisableDigital();
    return start == IMusicDevice::Start::Playing;
}

bool cSoundMgr::SoundSystemBack()
{
    // Quietly: a tune that cannot play says nothing more than the failure did.
    if (m_bSoundSystemFailed && SoundBackend().wavePool().reconnect())
        m_bSoundSystemFailed = false;
    return !m_bSoundSystemFailed;
}

bool cSoundMgr::PlayMidi(const QString& sFilename)
{
    m_DirectControl = true;
    MusicDevice().stop();
    MusicDevice().close();
    // Completions of the sound pool may be handled here.
    YieldToPendingEvents();
    const bool playing = SoundSystemBack() && PlayTune(sFilename);
    m_DirectControl = false;
    return playing;
}

cSoundMgr& SoundMgr()
{
    static cSoundMgr manager;
    return manager;
}
