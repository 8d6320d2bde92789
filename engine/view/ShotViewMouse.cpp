// Mouse input of the scene view: the scene view's own events, the message
// hook's reports of the window around it, and the hover test.
#include "engine/view/ShotView.h"

void ShotView::DisplayView_MouseDown(int16_t, int16_t, float, float)
{
    // Placeholder: the mouse work passes a left press on to its dispatcher.
}

void ShotView::DisplayView_MouseMove(int16_t, int16_t, float, float)
{
    // Placeholder: the mouse work stores the position for the hover test.
}

void ShotView::MsgBlaster1_Message(int32_t, int32_t, int32_t, int32_t&)
{
    // Placeholder: the mouse work converts the position to scene pixels and dispatches.
}

void ShotView::GameClock_Timer()
{
    // Placeholder: the hover test runs here on every tick.
}
