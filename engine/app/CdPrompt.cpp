/*
 * Repeats a step until it ends without a ResourceError, asking the pupil between tries. Cancel
 * runs onCancel, or ends the program when there is none.
 */
#include "engine/app/CdPrompt.h"

#include "engine/app/Errors.h"
#include "engine/app/Process.h"
#include "engine/app/Prompts.h"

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
                // If onCancel returns, the loop tries the step again.
                onCancel();
            }
        }
    }
}
