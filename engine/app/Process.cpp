/*
 * Ends the process with exit status 0 after running any installed handler and flushing every C
 * stream.
 */
#include "engine/app/Process.h"

#include <cstdio>
#include <cstdlib>

namespace {
std::function<void()>& handler()
{
    static std::function<void()> h;
    return h;
}
} // namespace

void SetEndProgramHandler(std::function<void()> h) { handler() = std::move(h); }

void EndProgramNow()
{
    if (handler())
        handler()();
    std::fflush(nullptr);
    std::_Exit(0);
}
