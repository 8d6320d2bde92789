/*
 * Runs a step again and again, turning each ResourceError into the CD prompt; Cancel calls
 * EndProgramNow unless the caller gave onCancel.
 */
#include "engine/base/CdPrompt.h"

#include "engine/base/Errors.h"
#include "engine/base/Process.h"
#include "engine/base/Prompts.h"

void RetryWithCdPrompt(const std::function<void()>& step, const std::function<void()>& onCancel)
{
    for (;;) {
        try {
            step();
            return;
        } catch (const ResourceError&) {
            if (MsgBox(kCdPromptText, Buttons::OkCancel) == Answer::Cancel) {
                if (!onCancel)
                    EndProgramNow();
                // After onCancel the loop tries the step once more.
                onCancel();
            }
        }
    }
}
