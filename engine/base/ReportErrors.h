#pragma once
// Runs an action from a button or dialog handler, inside the toolkit's event
// dispatch: a game error is told in a message box and ends that action only.
#include "engine/base/Errors.h"
#include "engine/base/Prompts.h"

template <typename Action>
void ReportErrors(Action act)
{
    try {
        act();
    } catch (const GameError& error) {
        MsgBox(error.message());
    }
}
