// The one boundary of the event handlers: every error that reaches it is told
// in one message with its own text, the end of the program passes through, and
// a handler that fails again and again (a timer) tells it once.
#include "engine/base/Errors.h"
#include "engine/base/HandlerGuard.h"
#include "engine/view/FormTimer.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(HandlerGuardTest, EveryErrorIsToldOnceWithItsOwnMessage)
{
    struct Case {
        const char* what;
        std::function<void()> fail;
        // The one prompt text each failure must produce.
        const char* told;
    } const cases[] = {
        {"database", [] { throw DatabaseError(QStringLiteral("database is locked")); }, "database is locked"},
        {"progress not saved",
         [] { throw ProgressNotSaved(QStringLiteral("Your change could not be saved."), QStringLiteral("database is locked")); },
         "Your change could not be saved.\n\ndatabase is locked"},
        {"set file", [] { throw SetFileError(QStringLiteral("House.set cannot be read")); }, "House.set cannot be read"},
        {"resource file", [] { throw ResourceError(QStringLiteral("Menu.bmp is missing")); }, "Menu.bmp is missing"},
        {"sound device", [] { throw SoundDeviceError(QStringLiteral("wave device 3 refused \"play\"")); },
         "wave device 3 refused \"play\""},
        {"script line", [] { throw ScriptError(QStringLiteral("The script line \"x\" needs at least 2 words.")); },
         "The script line \"x\" needs at least 2 words."},
        {"anything else", [] { throw std::runtime_error("bad alloc"); }, "Something went wrong: bad alloc"},
    };
    // A new FakePrompts for each case, so the comparison below sees only the prompts this case's
    // failure produced.
    for (const Case& c : cases) {
        FakePrompts prompts;
        // ShowErrorsOf returns false when the handler threw and true when it ran through.
        EXPECT_FALSE(ShowErrorsOf(c.fail)) << c.what;
        // ProgressNotSaved is told as its two texts with an empty line between them. An error of
        // any other kind gets "Something went wrong: " before its own text.
        EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(c.told)}) << c.what;
    }

    FakePrompts prompts;
    bool ran = false;
    EXPECT_TRUE(ShowErrorsOf([&] { ran = true; }));
    EXPECT_TRUE(ran);
    // ProgramEnded is rethrown by both guards and shows nothing; the empty prompt list below
    // checks that.
    EXPECT_THROW(ShowErrorsOf([] { throw ProgramEnded(); }), ProgramEnded);
    RepeatingHandlerGuard guard;
    EXPECT_THROW(guard.run([] { throw ProgramEnded(); }), ProgramEnded);
    EXPECT_TRUE(prompts.shown.empty());
}

TEST(HandlerGuardTest, ARepeatingHandlerTellsAnErrorOnceUntilARunGoesThrough)
{
    FakePrompts prompts;
    RepeatingHandlerGuard guard;
    // Builds a handler that throws a DatabaseError with the given text, so the runs below differ
    // only in their message.
    const auto fail = [](const char* text) { return [text] { throw DatabaseError(QString::fromLatin1(text)); }; };

    // Three failing runs with the same text must give one prompt.
    for (int run = 0; run < 3; ++run)
        EXPECT_FALSE(guard.run(fail("locked")));
    EXPECT_EQ(prompts.texts(), QStringList{"locked"});

    // A different text counts as another error and is told even though no run has gone through.
    EXPECT_FALSE(guard.run(fail("disk full")));
    EXPECT_EQ(prompts.texts(), QStringList({"locked", "disk full"})) << "another error is told";

    // A run that goes through resets the guard, so the same "disk full" is told again after it.
    EXPECT_TRUE(guard.run([] {}));
    EXPECT_FALSE(guard.run(fail("disk full")));
    EXPECT_EQ(prompts.texts(), QStringList({"locked", "disk full", "disk full"})) << "told again after a run went through";
}

// A boundary's message runs its own event loop, where the timers go on: a
// timer that fails meanwhile waits with its message until that one is closed.
TEST(HandlerGuardTest, ATimerThatFailsWhileAMessageIsOpenTellsItAfterwards)
{
    FakePrompts prompts;
    RepeatingHandlerGuard timer;
    const auto tick = [&] { return timer.run([] { throw DatabaseError(QStringLiteral("tick failed")); }); };
    // Called while the click's message is open. It clears itself first so that no message shown
    // from inside it can call it again, then lets the timer fail twice while that message is still
    // showing.
    prompts.onMessage = [&] {
        prompts.onMessage = nullptr;
        tick();
        tick();
    };
    ShowErrorsOf([] { throw ProgressNotSaved(QStringLiteral("click failed"), QStringLiteral("locked")); });
    // Only the click's message has been told; the two failing ticks inside it have shown nothing
    // yet.
    EXPECT_EQ(prompts.texts(), QStringList{"click failed\n\nlocked"});
    // The failing ticks after the message has closed tell the timer's error, once for both ticks.
    tick();
    tick();
    EXPECT_EQ(prompts.texts(), QStringList({"click failed\n\nlocked", "tick failed"}));
}

TEST(HandlerGuardTest, AFormTimerThatFailsOnEveryTickTellsItOnce)
{
    FakePrompts prompts;
    FormTimer timer(nullptr, 5, true);
    int ticks = 0;
    // The slot throws on every tick. The loop below delivers the ticks and stops after five ticks
    // or five seconds, whichever comes first.
    QObject::connect(&timer, &FormTimer::timeout, [&] {
        ++ticks;
        throw DatabaseError(QStringLiteral("database is locked"));
    });
    QElapsedTimer clock;
    clock.start();
    while (ticks < 5 && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Disabled before the checks, so no further tick can fire while the prompts are compared.
    timer.setEnabled(false);
    EXPECT_GE(ticks, 5);
    // Five or more failing ticks must still give a single prompt.
    EXPECT_EQ(prompts.texts(), QStringList{"database is locked"});
}

} // namespace
