#pragma once
// The CD prompt: how the readers of the resource directory react to a file
// that cannot be read. OK runs the failed step again; Cancel ends the program,
// or runs `onCancel` and then retries where the caller gives one.
#include <QString>
#include <functional>

inline const QString kCdPromptText = QStringLiteral("Please insert the Brimhollow Game CD into the CD-ROM drive.");

// Runs `step` until it returns without a ResourceError.
void RetryWithCdPrompt(const std::function<void()>& step, const std::function<void()>& onCancel = {});
