// The sound server lost in the middle of a game, and back again: a sound
// server of the test's own, killed and started anew at the same address while
// the sound manager plays on the real devices. Its own program, so that the
// audio library connects to this server from the start.
#include "engine/base/CdPrompt.h"
#include "engine/base/Globals.h"
#include "engine/media/cSoundMgr.h"
#include "support/MonitorRecorder.h"
#include "support/RealAudio.h"
#include "support/SoundFiles.h"
#include "support/TestSupport.h"
#include "support/TimingBounds.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <signal.h>

namespace {

// A PulseAudio server with one null sink, as the test command starts it.
class PrivateSoundServer {
public:
    ~PrivateSoundServer() { kill(); }

    static bool installed() { return !QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty(); }
    QString address() const { return QStringLiteral("unix:") + socket(); }

    bool start()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_dir.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
        env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), m_dir.filePath(QStringLiteral("pulse")));
        m_server.setProcessEnvironment(env);
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_server.start(QStringLiteral("pulseaudio"),
                       {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--use-pid-file=no"),
                        QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--disallow-exit"),
                        QStringLiteral("--log-target=file:") + m_dir.filePath(QStringLiteral("server.log")),
                        QStringLiteral("--load=module-null-sink sink_name=lost"),
                        QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket()});
        if (!m_server.waitForStarted(3000))
            return false;
        return RunEventsUntil([&] { return QFileInfo::exists(socket()) && m_server.state() == QProcess::Running; }, 10000);
    }

    // As a crash or a killed session ends it: no goodbye to its clients.
    void kill()
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        ::kill(static_cast<pid_t>(m_server.processId()), SIGKILL);
        m_server.waitForFinished(3000);
        QFile::remove(socket());
    }

private:
    QString socket() const { return m_dir.filePath(QStringLiteral("native")); }

    QTemporaryDir m_dir;
    QProcess m_server;
};

class SoundServerLossTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!PrivateSoundServer::installed())
            return;
        server = new PrivateSoundServer;
        // Before anything in this program reaches the audio library.
        if (server->start())
            qputenv("PULSE_SERVER", server->address().toUtf8());
        // One output for the whole run, as the game has: the audio library's
        // connection belongs to the thread of the first output that opened.
        backend = new RealSoundDevices;
    }
    static void TearDownTestSuite()
    {
        // As the game does when it ends: the output's thread ends first.
        if (backend) {
            backend->pool.shutdown();
            backend->music.shutdown();
            backend->output.shutdown();
        }
        delete server;
        server = nullptr;
    }

    void SetUp() override
    {
        if (!server) {
            if (qEnvironmentVariableIntValue("BRIM_REQUIRE_AUDIO") == 1)
                FAIL() << "BRIM_REQUIRE_AUDIO=1 but there is no pulseaudio to start";
            GTEST_SKIP() << "no pulseaudio on this machine";
        }
        ASSERT_FALSE(qgetenv("PULSE_SERVER").isEmpty()) << "the private sound server did not start";
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Audio")));
        soundfiles::WavSpec spec;
        spec.frames = spec.sampleRate; // a second
        ASSERT_TRUE(soundfiles::WriteFile(dir.filePath(QStringLiteral("Audio/loop.wav")), soundfiles::MakeWav(spec)));
        ASSERT_TRUE(soundfiles::WriteFile(dir.filePath(QStringLiteral("Audio/tune.mid")), soundfiles::MakeMidi()));
        oldResourcePath = gResourcePath;
        gResourcePath = dir.path() + QStringLiteral("/");
        SetSoundBackendForTests(backend);
        prompts.answer(Answer::Cancel); // a CD prompt would end the game
    }
    void TearDown() override
    {
        sound.UnloadSounds();
        SetSoundBackendForTests(nullptr);
        gResourcePath = oldResourcePath;
    }

    // What the scene view does on every shot change, with a hover sound.
    void changeShot()
    {
        sound.Enable();
        sound.PlayLocal(QStringLiteral("Loop"), 0, true);
        RunEventsFor(300);
    }

    // The server is back: within a few shot changes the sounds are too, they
    // are heard, and nothing more is said.
    void expectSoundBackWithTheServer()
    {
        ASSERT_TRUE(server->start());
        RunEventsUntil([&] {
            changeShot();
            return sound.m_bEnabled;
        }, 15000);
        EXPECT_TRUE(sound.m_bEnabled) << "sound did not come back with the server";
        EXPECT_EQ(prompts.texts(), QStringList{kSoundSystemFailedText});

        MachineWatch watch;
        MonitorRecorder recorder;
        ASSERT_TRUE(recorder.start());
        const qint64 asked = recorder.now();
        ASSERT_TRUE(sound.PlayLocal(QStringLiteral("Loop"), 0, true));
        EXPECT_TRUE(sound.PlayMidi(QStringLiteral("tune.mid")));
        RunEventsFor(1500);
        ASSERT_TRUE(recorder.waitFor(asked + MonitorRecorder::kRate * 3 / 2));
        const auto windows =
            recorder.loudness(asked + MonitorRecorder::kRate / 5, asked + MonitorRecorder::kRate * 3 / 2, 100);
        const auto heard = std::count_if(windows.begin(), windows.end(), [](double w) { return w > 50; });
        EXPECT_GE(double(heard) / double(windows.size()), BoundsFor(watch.verdict(), "the loop").heardShare(1300, 100))
            << "the loop is heard again: " << heard << " of " << windows.size() << " windows";
        EXPECT_EQ(prompts.texts(), QStringList{kSoundSystemFailedText});
    }

    void playTheLoopAndLoseTheServer()
    {
        sound.Init();
        ASSERT_EQ(sound.LoadSound(QStringLiteral("loop.wav"), QStringLiteral("Loop")), -1);
        ASSERT_TRUE(WaitForTheOutputToRun(backend->output));
        ASSERT_TRUE(sound.PlayLocal(QStringLiteral("Loop"), 0, true));
        RunEventsFor(500);
        ASSERT_TRUE(prompts.shown.empty());
        server->kill();
        ASSERT_TRUE(RunEventsUntil([&] { return !prompts.shown.empty(); }, 5000)) << "the loss went unnoticed";
    }

    static PrivateSoundServer* server;
    static RealSoundDevices* backend; // never deleted, as the game's
    QTemporaryDir dir;
    QString oldResourcePath;
    FakePrompts prompts;
    CatchProgramEnd catchEnd;
    cSoundMgr sound;
};

PrivateSoundServer* SoundServerLossTest::server = nullptr;
RealSoundDevices* SoundServerLossTest::backend = nullptr;

TEST_F(SoundServerLossTest, IsToldOnceNeverAsksForTheCdAndSoundComesBackWithTheServer)
{
    ASSERT_NO_FATAL_FAILURE(playTheLoopAndLoseTheServer());
    for (int shot = 0; shot < 5; ++shot)
        changeShot();
    EXPECT_FALSE(sound.PlayMidi(QStringLiteral("tune.mid"))) << "a tune without an output";
    changeShot();
    EXPECT_EQ(prompts.texts(), QStringList{kSoundSystemFailedText}) << "once for the whole loss, and no CD prompt";
    EXPECT_FALSE(sound.m_bEnabled);
    expectSoundBackWithTheServer();
}

// The audio library tries to reach the server once, three seconds after it
// lost it; the output holds that try back until a server answers.
TEST_F(SoundServerLossTest, SoundComesBackAfterAnOutageLongerThanTheLibrarysOwnRetry)
{
    ASSERT_NO_FATAL_FAILURE(playTheLoopAndLoseTheServer());
    QElapsedTimer gone;
    gone.start();
    while (!gone.hasExpired(7000))
        changeShot();
    EXPECT_EQ(prompts.texts(), QStringList{kSoundSystemFailedText});
    EXPECT_FALSE(sound.m_bEnabled);
    expectSoundBackWithTheServer();
}

} // namespace
