#pragma once
// A message box would wait for a click that never comes: a benchmark that
// meets one stops and says what it was.
#include "engine/base/Prompts.h"

#include <QtGlobal>

class NoMessages : public IPrompts {
public:
    Answer message(const QString& text, Buttons, const QString&) override
    {
        qFatal("Unexpected message: %s", qPrintable(text));
    }
    std::optional<QString> input(const QString& prompt, const QString&, bool) override
    {
        qFatal("Unexpected input box: %s", qPrintable(prompt));
    }
};
