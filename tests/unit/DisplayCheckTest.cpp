// A start without a display: the game says so itself and ends with a plain
// failure, instead of the toolkit's abort; with any way to a display named,
// the toolkit is left to use it.
#include "engine/app/DisplayCheck.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Starts from the test process's own environment and removes the platform and display variables. A
// display that happens to be named on the machine running the tests then cannot decide a case; the
// other variables stay, so the game program can still start.
QProcessEnvironment WithoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

TEST(DisplayCheckTest, OnlyAStartThatNamesNoDisplayIsStopped)
{
    struct Case {
        const char* what;
        const char* variable; // set to `value` when not null
        const char* value;
        QStringList arguments;
        // True when NoDisplayMessage is expected to return a message, that is, to stop the start.
        bool stopped;
    } cases[] = {
        {"nothing named", nullptr, nullptr, {"brimhollow"}, true},
        {"an X display", "DISPLAY", ":0", {"brimhollow"}, false},
        {"a Wayland display", "WAYLAND_DISPLAY", "wayland-0", {"brimhollow"}, false},
        {"a Wayland socket handed over", "WAYLAND_SOCKET", "5", {"brimhollow"}, false},
        {"a platform chosen", "QT_QPA_PLATFORM", "offscreen", {"brimhollow"}, false},
        {"an empty DISPLAY", "DISPLAY", "", {"brimhollow"}, true},
        {"-platform", nullptr, nullptr, {"brimhollow", "-platform", "offscreen"}, false},
        {"--platform", nullptr, nullptr, {"brimhollow", "--platform", "offscreen"}, false},
        {"-display", nullptr, nullptr, {"brimhollow", "-display", ":1"}, false},
        {"-platform without its name", nullptr, nullptr, {"brimhollow", "-platform"}, true},
        {"the program named -platform", nullptr, nullptr, {"-platform", "x"}, true},
    };
    // The empty DISPLAY case shows that a variable set to nothing names no display. The last two
    // cases show that a "-platform" with nothing after it names nothing. So does a "-platform" in
    // the first argument, which is the program's own name, even with a value after it.
    for (const Case& c : cases) {
        // A fresh environment for every case, so a variable inserted for one case cannot carry
        // into the next.
        QProcessEnvironment environment = WithoutDisplay();
        if (c.variable)
            environment.insert(QString::fromLatin1(c.variable), QString::fromLatin1(c.value));
        // The arguments are passed as a program would receive them, the program name first.
        const auto message = NoDisplayMessage(c.arguments, environment);
        EXPECT_EQ(message.has_value(), c.stopped) << c.what;
        // Only the cases that stop are checked for wording, and only on one phrase, so the rest of
        // the message is free to change.
        if (message) {
            EXPECT_TRUE(message->contains(QLatin1String("needs a display"))) << message->toStdString();
        }
    }
}

TEST(DisplayCheckTest, TheGameWithoutADisplayEndsWithItsOwnMessageAndAPlainFailure)
{
    // The display number points at no running server. The game's own check then lets the start go
    // on, and it is the toolkit's attempt to open the display that fails.
    QProcessEnvironment unreachable = WithoutDisplay();
    // No X server listens there.
    unreachable.insert(QStringLiteral("DISPLAY"), QStringLiteral(":4711"));
    const struct Case {
        const char* what;
        QProcessEnvironment environment;
        // The text expected somewhere in the game's standard error. The first case takes it from
        // NoDisplayMessage itself with empty arguments, so the test follows any change to that
        // wording.
        QString said;
    } cases[] = {
        {"no display named", WithoutDisplay(), *NoDisplayMessage({}, WithoutDisplay())},
        {"a display that is not there", unreachable, QStringLiteral("could not open the display it was given")},
    };
    for (const Case& c : cases) {
        QProcess game;
        game.setProcessEnvironment(c.environment);
        // BRIM_GAME_PROGRAM is a macro naming the game program. It is started with no arguments,
        // so only the environment decides whether a display is named.
        game.start(QStringLiteral(BRIM_GAME_PROGRAM), {});
        // The 30-second wait bounds a game that hangs instead of ending; on a failed start or a
        // timeout the process error string is reported.
        ASSERT_TRUE(game.waitForFinished(30000)) << c.what << ": " << game.errorString().toStdString();
        const QString errors = QString::fromLocal8Bit(game.readAllStandardError());
        // An abort ends the process by a signal, which QProcess reports as a crash exit. A normal
        // exit with code 1 is what marks the plain failure.
        EXPECT_EQ(game.exitStatus(), QProcess::NormalExit) << c.what << ": " << errors.toStdString();
        EXPECT_EQ(game.exitCode(), 1) << c.what << ": " << errors.toStdString();
        EXPECT_TRUE(errors.contains(c.said)) << c.what << ": " << errors.toStdString();
    }
}

} // namespace
