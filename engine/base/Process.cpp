#include "engine/base/Process.h"

#include "engine/base/GameControl.h"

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

void EndProgramNow(bool tellPupil)
{
    TheGameControl().savePlayingTimeOnExit(tellPupil);
    if (handler())
        handler()();
    std::fflush(nullptr);
    std::_Exit(0);
}
