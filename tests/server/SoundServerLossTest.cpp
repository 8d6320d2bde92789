// The sound server lost and found again, or paused: a sound server of the
// test's own, killed and started anew at the same address, or stopped and
// continued, while the sound manager plays on the real devices. Its own
// program, so that the output connects to this server from the start.
//
// Whatever the server does, the screen never waits for it; after every loss,
// whenever it happens, the next shot change once the server is back brings
// the sounds back, and the pupil is told once.
#include "engine/base/CdPrompt.h"
#include "engine/base/Globals.h"
#include "engine/media/cSoundMgr.h"
#include "frontend/choosers/SelectMusic.h"
#include "support/ChildProcess.h"
#include "support/MonitorRecorder.h"
#include "support/RealAudio.h"
#include "support/SoundFiles.h"
#include "support/TestSupport.h"
#include "support/TimingBounds.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <signal.h>

namespace {

constexpr double kAudible = 50; // RMS in 16-bit units
constexpr double kMiddleC = 261.6;

qint64 Frames(int milliseconds) { return qint64(MonitorRecorder::kRate) * milliseconds / 1000; }

// A PulseAudio server with one null sink, as the test command starts it.
class PrivateSoundServer {
public:
    ~PrivateSoundServer()
    {
        resume();
        kill();
    }

    static bool installed() { return !QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty(); }
    QString address() const { return QStringLiteral("unix:") + socket(); }

    bool start()
    {
        const std::string home = m_dir.path().toStdString();
        const ChildProcess::Options options{
            {}, {{"HOME", home}, {"XDG_RUNTIME_DIR", home}, {"PULSE_RUNTIME_PATH", home + "/pulse"}}};
        const bool started = m_server.start(
            {QStringLiteral("pulseaudio"), QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
             QStringLiteral("--use-pid-file=no"), QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--disallow-exit"),
             QStringLiteral("--realtime=yes"), QStringLiteral("--high-priority=yes"),
             QStringLiteral("--log-target=file:") + m_dir.filePath(QStringLiteral("server.log")),
             QStringLiteral("--load=module-null-sink sink_name=lost"),
             QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket()},
            options);
        return started && RunEventsUntil([&] { return QFileInfo::exists(socket()) && m_server.running(); }, 10000);
    }

    // As a crash or a killed session ends it: no goodbye to its clients.
    void kill()
    {
        if (!m_server.running())
            return;
        m_server.kill();
        QFile::remove(socket());
    }

    // As a debugger or a swapping machine holds it: its socket still takes
    // connections, and nothing answers.
    void pause() { m_server.signal(SIGSTOP); }
    void resume() { m_server.signal(SIGCONT); }

private:
    QString socket() const { return m_dir.filePath(QStringLiteral("native")); }
    QTemporaryDir m_dir;
    ChildProcess m_server;
};

// The longest the main thread's event loop was held up beyond a timer's
// beat while it watched, and whether that was more than 100 ms beyond what
// the machine itself held the main thread and the sound up meanwhile.
class StallWatch {
public:
    static constexpr int kBeatMs = 10;
    static constexpr int kStallMs = 100;

    StallWatch() : m_from(MachineWatch::Clock::now())
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(kBeatMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_worstMs = std::max(m_worstMs, m_sinceLast.restart() - kBeatMs);
        });
        m_sinceLast.start();
        m_timer.start();
    }
    qint64 worstMs()
    {
        m_worstMs = std::max(m_worstMs, m_sinceLast.elapsed() - kBeatMs);
        return m_worstMs;
    }
    qint64 allowedMs(const char* what)
    {
        const MachineWatch::Seen seen =
            m_machine.during(m_from, MachineWatch::Clock::now(), MachineWatch::Path::SoundAndMainThread);
        return kStallMs + BoundsFor(seen, what).extraLateMs;
    }

private:
    MachineWatch m_machine;
    const MachineWatch::Clock::time_point m_from;
    QTimer m_timer;
    QElapsedTimer m_sinceLast;
    qint64 m_worstMs = 0;
};

class SoundServerLossTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!PrivateSoundServer::installed())
            return;
        server = new PrivateSoundServer;
        // Before anything in this program reaches the sound server.
        if (server->start())
            qputenv("PULSE_SERVER", server->address().toUtf8());
        // One output for the whole run, as the game has.
        backend = new RealSoundDevices;
    }
    static void TearDownTestSuite()
    {
        // As the game does when it ends.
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
        for (const char* tune : {"ROCK1.mid", "ROCK2.mid"}) {
            ASSERT_TRUE(soundfiles::WriteFile(dir.filePath(QStringLiteral("Audio/") + QLatin1String(tune)),
                                              soundfiles::MakeMidi(96 * 8)));
        }
        oldResourcePath = gResourcePath;
        gResourcePath = dir.path() + QStringLiteral("/");
        SetSoundBackendForTests(backend);
        prompts.answer(Answer::Cancel); // a CD prompt would end the game
        ASSERT_TRUE(serverAnswers()) << "the sound server of the case before is not back";
    }
    void TearDown() override
    {
        endGame();
        SetSoundBackendForTests(nullptr);
        gResourcePath = oldResourcePath;
    }

    // A game of the sound manager's: its sounds are loaded at its start.
    void startGame()
    {
        sound().Init();
        ASSERT_EQ(sound().LoadSound(QStringLiteral("loop.wav"), QStringLiteral("Loop")), -1);
    }
    // The game ends; the output lets its stream go a moment later.
    void endGame()
    {
        sound().UnloadSounds();
        RunEventsFor(1500);
    }
    // What the scene view does on every shot change, with the shot's loop.
    void changeShot()
    {
        sound().Enable();
        sound().PlayLocal(QStringLiteral("Loop"), 0, true);
        RunEventsFor(300);
    }
    void playTheLoop()
    {
        ASSERT_NO_FATAL_FAILURE(startGame());
        ASSERT_TRUE(WaitForTheOutputToRun(backend->output));
        changeShot();
        RunEventsFor(200);
        ASSERT_TRUE(prompts.shown.empty());
    }

    bool serverAnswers()
    {
        return RunEventsUntil([] { return backend->output.state() == PulseClient::State::Ready ||
                                          backend->output.state() == PulseClient::State::Playing; },
                              5000);
    }

    // The server is back: the next shot change brings the loop back, heard,
    // and nothing more is said.
    void expectTheNextShotChangeHeard()
    {
        ASSERT_TRUE(serverAnswers()) << "the output did not find the server again";
        changeShot();
        EXPECT_TRUE(sound().m_bEnabled) << "the shot change after the server came back left sound off";
        EXPECT_TRUE(WaitForTheOutputToRun(backend->output));
        expectHeard("the loop after the server came back", [](MonitorRecorder& r, qint64 from, qint64 to) {
            return r.loudness(from, to, 100);
        });
        EXPECT_LE(prompts.texts().size(), 1) << "told more than once";
    }

    // Listens for 1.5 s from now and expects `what` in all but a stall's
    // worth of 100 ms windows.
    template <typename Measure>
    void expectHeard(const char* what, Measure measure)
    {
        MachineWatch watch;
        MonitorRecorder recorder;
        ASSERT_TRUE(recorder.start()) << "parec cannot record the output's monitor";
        const qint64 from = recorder.now();
        RunEventsFor(1700);
        ASSERT_TRUE(recorder.waitFor(from + Frames(1700)));
        const auto windows = measure(recorder, from + Frames(200), from + Frames(1700));
        const auto heard = std::count_if(windows.begin(), windows.end(), [](double w) { return w > kAudible; });
        EXPECT_GE(double(heard) / double(windows.size()), BoundsFor(watch.verdict(), what).heardShare(1500, 100))
            << what << ": heard in " << heard << " of " << windows.size() << " windows";
    }

    // How long a second output that the server never answers takes to let go.
    static qint64 msToShutDownAnOutputHeldByTheServer()
    {
        AudioOutput output;
        output.acquire();
        RunEventsFor(100);
        QElapsedTimer clock;
        clock.start();
        output.shutdown();
        return clock.elapsed();
    }

    static cSoundMgr& sound() { return SoundMgr(); }

    static PrivateSoundServer* server;
    static RealSoundDevices* backend; // never deleted, as the game's
    QTemporaryDir dir;
    QString oldResourcePath;
    FakePrompts prompts;
    CatchProgramEnd catchEnd;
};

PrivateSoundServer* SoundServerLossTest::server = nullptr;
RealSoundDevices* SoundServerLossTest::backend = nullptr;

enum class Moment { WhileALoopPlays, JustAfterAGameStarts, BetweenGames };

struct Outage {
    Moment moment;
    int seconds;
};

class SoundServerKilledTest : public SoundServerLossTest, public ::testing::WithParamInterface<Outage> {
protected:
    // Loses the server at the case's moment; a game plays on afterwards.
    void loseTheServer()
    {
        switch (GetParam().moment) {
        case Moment::WhileALoopPlays:
            ASSERT_NO_FATAL_FAILURE(playTheLoop());
            server->kill();
            break;
        case Moment::JustAfterAGameStarts:
            ASSERT_NO_FATAL_FAILURE(startGame());
            sound().PlayLocal(QStringLiteral("Loop"), 0, true);
            RunEventsFor(100);
            server->kill();
            break;
        case Moment::BetweenGames:
            ASSERT_NO_FATAL_FAILURE(playTheLoop());
            endGame();
            server->kill();
            RunEventsFor(300);
            ASSERT_NO_FATAL_FAILURE(startGame());
            sound().PlayLocal(QStringLiteral("Loop"), 0, true);
            break;
        }
    }
};

TEST_P(SoundServerKilledTest, TheNextShotChangeAfterTheServerIsBackIsHeardAndTheLossIsToldOnce)
{
    ASSERT_NO_FATAL_FAILURE(loseTheServer());
    StallWatch stalls;
    QElapsedTimer gone;
    gone.start();
    while (!gone.hasExpired(GetParam().seconds * 1000))
        changeShot();
    EXPECT_EQ(prompts.texts(), QStringList{kSoundSystemFailedText}) << "once for the loss, and no CD prompt";
    EXPECT_FALSE(sound().m_bEnabled);
    EXPECT_FALSE(sound().PlayMidi(QStringLiteral("ROCK1.mid"))) << "a tune without a server";
    EXPECT_LE(stalls.worstMs(), stalls.allowedMs("the main thread's beat")) << "the screen waited for the lost server";

    ASSERT_TRUE(server->start());
    expectTheNextShotChangeHeard();
    EXPECT_EQ(prompts.texts(), QStringList{kSoundSystemFailedText});
}

INSTANTIATE_TEST_SUITE_P(Lost, SoundServerKilledTest,
                         ::testing::Values(Outage{Moment::WhileALoopPlays, 1}, Outage{Moment::WhileALoopPlays, 8},
                                           Outage{Moment::JustAfterAGameStarts, 1},
                                           Outage{Moment::JustAfterAGameStarts, 8}, Outage{Moment::BetweenGames, 1},
                                           Outage{Moment::BetweenGames, 8}),
                         [](const ::testing::TestParamInfo<Outage>& info) {
                             const char* moment = info.param.moment == Moment::WhileALoopPlays ? "WhileALoopPlays"
                                                  : info.param.moment == Moment::JustAfterAGameStarts
                                                      ? "JustAfterAGameStarts"
                                                      : "BetweenGames";
                             return std::string(moment) + "For" + std::to_string(info.param.seconds) + "s";
                         });

// A paused server answers nothing for ten seconds: the screen goes on at its
// own pace, leaving takes no longer than ever, and the sound goes on once
// the server runs again.
TEST_F(SoundServerLossTest, APausedServerHoldsNothingUpAndTheSoundGoesOnAfterIt)
{
    struct Case {
        const char* what;
        bool gameRuns; // else the game starts while the server is paused
    } cases[] = {{"paused during play", true}, {"paused as a game starts", false}};
    for (const Case& c : cases) {
        if (c.gameRuns) {
            ASSERT_NO_FATAL_FAILURE(playTheLoop());
        }
        StallWatch stalls;
        server->pause();
        if (!c.gameRuns) {
            ASSERT_NO_FATAL_FAILURE(startGame());
            changeShot();
        }
        QElapsedTimer paused;
        paused.start();
        qint64 leaving = -1;
        while (!paused.hasExpired(10000)) {
            changeShot();
            if (leaving < 0)
                leaving = msToShutDownAnOutputHeldByTheServer();
        }
        server->resume();
        EXPECT_LE(stalls.worstMs(), stalls.allowedMs(c.what)) << c.what << ": the screen waited for the paused server";
        EXPECT_LT(leaving, 1000) << c.what << ": an output took that long to let go of a paused server";
        changeShot();
        EXPECT_TRUE(WaitForTheOutputToRun(backend->output)) << c.what;
        expectHeard(c.what, [](MonitorRecorder& r, qint64 from, qint64 to) { return r.loudness(from, to, 100); });
        EXPECT_TRUE(prompts.shown.empty()) << c.what << ": a pause is no loss";
        endGame();
    }
}

// The music chooser names only a tune that plays: a loss clears it, and a
// tune chosen once the server is back plays.
TEST_F(SoundServerLossTest, ALossWhileATunePlaysLeavesTheChooserNamingNoTuneAndTheNextChoicePlays)
{
    // The chooser sits over the scene view, which draws its frame first.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Graphics")));
    QImage frame(640, 480, QImage::Format_RGB32);
    frame.fill(Qt::darkGray);
    ASSERT_TRUE(frame.save(dir.filePath(QStringLiteral("Graphics/Menu.bmp")), "BMP"));
    ASSERT_NO_FATAL_FAILURE(startGame());
    ASSERT_TRUE(WaitForTheOutputToRun(backend->output));
    SelectMusic& chooser = SelectMusic::instance();
    chooser.show();
    chooser.btnRock()->click();
    ASSERT_EQ(chooser.CurrentSelection()->text(), QStringLiteral("Rock 1"));
    RunEventsFor(500);

    server->kill();
    EXPECT_TRUE(RunEventsUntil([&] { return chooser.CurrentSelection()->text().isEmpty(); }, 3000))
        << "the chooser still names " << chooser.CurrentSelection()->text().toStdString();
    EXPECT_EQ(prompts.texts(), QStringList{kSoundSystemFailedText});

    ASSERT_TRUE(server->start());
    ASSERT_TRUE(serverAnswers());
    chooser.btnRock()->click();
    EXPECT_EQ(chooser.CurrentSelection()->text(), QStringLiteral("Rock 2"));
    expectHeard("the tune chosen after the loss", [](MonitorRecorder& r, qint64 from, qint64 to) {
        return r.strengthAt(kMiddleC, from, to, 100);
    });
    EXPECT_EQ(prompts.texts(), QStringList{kSoundSystemFailedText});
    UnloadSelectMusic();
}

} // namespace
