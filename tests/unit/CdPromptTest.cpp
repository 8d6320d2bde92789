/*
 * Checks RetryWithCdPrompt: a step that throws ResourceError is retried after each OK answer to a
 * CD prompt, while Cancel either ends the program with ProgramEnded or, when an onCancel callback
 * is given, runs it and retries the step. FakePrompts replays the queued answers in order and
 * records every prompt shown. CatchProgramEnd is in scope so the end of the program surfaces as a
 * catchable ProgramEnded. Errors of other types pass through without a prompt.
 */
#include "engine/base/CdPrompt.h"
#include "engine/base/Errors.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(CdPrompt, RetriesTheFailedStepOnOkAndEndsOrRecoversOnCancel)
{
    // One row per scenario: how often the step fails before it works, the answers queued, and the
    // expected step runs, onCancel runs and whether the program ends.
    struct Case {
        const char* name;
        int failures;                // the step fails this many times first
        std::vector<Answer> answers; // to the prompts, in order
        bool withOnCancel;
        int runs;
        int onCancelRuns;
        bool ends;
    } cases[] = {
        {"step works at once", 0, {}, false, 1, 0, false},
        {"OK runs the step again", 2, {Answer::Ok, Answer::Ok}, false, 3, 0, false},
        {"Cancel ends the program", 1, {Answer::Cancel}, false, 1, 0, true},
        {"Cancel after an OK ends the program", 3, {Answer::Ok, Answer::Cancel}, false, 2, 0, true},
        {"Cancel with onCancel runs it, then retries", 1, {Answer::Cancel}, true, 2, 1, false},
        {"onCancel then OK until it works", 3, {Answer::Cancel, Answer::Ok, Answer::Cancel}, true, 4, 2, false},
    };
    for (const auto& c : cases) {
        FakePrompts prompts;
        CatchProgramEnd catchEnd;
        for (Answer a : c.answers)
            prompts.answer(a);
        int runs = 0;
        int onCancelRuns = 0;
        const auto step = [&] {
            // Counts every call and throws for the first `failures` of them. For example, with
            // failures 3 and answers OK then Cancel, run 1 fails, OK retries, run 2 fails, and
            // Cancel ends the program with runs at 2.
            if (++runs <= c.failures)
                throw ResourceError(QStringLiteral("Graphics/Menu.bmp"));
        };
        // Left empty when the case has no onCancel, so Cancel ends the program.
        std::function<void()> onCancel;
        if (c.withOnCancel)
            onCancel = [&] { ++onCancelRuns; };

        if (c.ends)
            EXPECT_THROW(RetryWithCdPrompt(step, onCancel), ProgramEnded) << c.name;
        else
            EXPECT_NO_THROW(RetryWithCdPrompt(step, onCancel)) << c.name;

        EXPECT_EQ(runs, c.runs) << c.name;
        EXPECT_EQ(onCancelRuns, c.onCancelRuns) << c.name;
        // One prompt per failure, capped by the answers queued because an ending Cancel stops
        // further runs. For failures 3 with two answers, two prompts are shown; a step that works
        // at once shows none.
        ASSERT_EQ(prompts.shown.size(), std::min<size_t>(c.failures, c.answers.size())) << c.name;
        for (const auto& shown : prompts.shown) {
            EXPECT_EQ(shown.text, QStringLiteral("Please insert the Brimhollow Game CD into the CD-ROM drive.")) << c.name;
            EXPECT_EQ(shown.buttons, Buttons::OkCancel) << c.name;
            EXPECT_TRUE(shown.title.isEmpty()) << c.name;
        }
    }
}

TEST(CdPrompt, OtherErrorsPassThroughWithoutAPrompt)
{
    FakePrompts prompts;
    CatchProgramEnd catchEnd;
    // ScriptError and SetFileError must propagate unchanged, with or without an onCancel callback.
    EXPECT_THROW(RetryWithCdPrompt([] { throw ScriptError(QStringLiteral("bad line")); }), ScriptError);
    EXPECT_THROW(RetryWithCdPrompt([] { throw SetFileError(QStringLiteral("bad set")); }, [] {}), SetFileError);
    EXPECT_TRUE(prompts.shown.empty());
}

} // namespace
