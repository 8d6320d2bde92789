// Mouse input of the scene view: the scene view's own events, the message
// hook's reports of the window around it, and the hover test.
//
// Mouse moves only store the position; hit testing for hovering happens on
// the GameClock tick. A click fires the hot spot under the press: when the
// tick has not yet seen the pointer there, the press first lights it as the
// tick would.
#include "engine/view/ShotView.h"

#include "engine/base/Errors.h"
#include "engine/base/Globals.h"
#include "engine/base/HandlerGuard.h"
#include "engine/model/cSet.h"
#include "engine/view/MessageHook.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int16_t kNone = -1;

// Positions arrive as wider numbers than the 16-bit scene pixels; one that
// does not fit is held at the nearest 16-bit value, where no hot spot of a
// real scene reaches, rather than ending the program.
int16_t toScenePixel(double value)
{
    // Rounded as the toolkit converts a position to an integer: halves to
    // the even neighbour.
    const double rounded = std::nearbyint(value);
    return int16_t(std::clamp(rounded, double(std::numeric_limits<int16_t>::min()),
                              double(std::numeric_limits<int16_t>::max())));
}

// x in the low 16 bits and y in the high 16 bits, each read as signed.
int16_t packedX(int32_t lParam) { return int16_t(uint16_t(uint32_t(lParam) & 0xFFFFu)); }
int16_t packedY(int32_t lParam) { return int16_t(uint16_t(uint32_t(lParam) >> 16)); }

// Hot spot n of the shot shown now; an index the shot does not have (a
// stale lit index) is an error like any other under a click or a tick. The
// caller holds the hot spot while its lines run, since a line may replace the
// set that owns it.
std::shared_ptr<cHotSpot> hotSpot(int n)
{
    auto found = CurrentShot().HotSpot(n);
    if (!found)
        throw SubscriptError(QStringLiteral("Hot spot %1 does not exist in this shot.").arg(n));
    return found;
}

bool inPlayMode() { return gPlayMode == 1; }

// Whatever goes wrong in a click or a hover tick (a hot spot, its script,
// the database behind the script) ends that action only: no hot spot stays
// lit and the changes made before stay. The boundary around the action tells
// the pupil.
template <typename Action>
auto endingTheActionOnError(int16_t& nCurrHS, Action action)
{
    return [&nCurrHS, action] {
        try {
            action();
        } catch (...) {
            nCurrHS = kNone;
            throw;
        }
    };
}

// What the hover tick does when the hot spot under the pointer is not the
// lit one: the old one is darkened and the new one lit with its sound.
void lightInstead(int16_t& nCurrHS, int16_t hs)
{
    if (hs == nCurrHS)
        return;
    if (nCurrHS != kNone && CurrentShot().NumHotSpots() > 0)
        hotSpot(nCurrHS)->LiteDown();
    nCurrHS = hs;
    if (nCurrHS != kNone && CurrentShot().NumHotSpots() > 0)
        hotSpot(nCurrHS)->LiteUp(true);
}

} // namespace

void ShotView::DisplayView_MouseDown(int16_t Button, int16_t, float X, float Y)
{
    if (Button == 1)
        MouseMessage(WindowMessage::kLeftDown, toScenePixel(X), toScenePixel(Y));
}

void ShotView::DisplayView_MouseMove(int16_t, int16_t, float X, float Y)
{
    MouseMessage(WindowMessage::kMouseMove, toScenePixel(X), toScenePixel(Y));
}

void ShotView::MsgBlaster1_Message(int32_t msg, int32_t, int32_t lParam, int32_t&)
{
    const QPoint scene = m_displayView->pos();
    MouseMessage(msg, toScenePixel(packedX(lParam) - scene.x()), toScenePixel(packedY(lParam) - scene.y()));
}

void ShotView::HookMessage(int32_t, int32_t msg, int32_t wParam, int32_t lParam, int32_t result, int32_t)
{
    MsgBlaster1_Message(msg, wParam, lParam, result);
}

void ShotView::MouseMessage(int32_t msg, int16_t X, int16_t Y)
{
    if (!gCurrShot || msg < WindowMessage::kMouseMove || msg > WindowMessage::kRightUp)
        return;
    ShowErrorsOf(endingTheActionOnError(nCurrHS, [&] {
        switch (msg) {
        case WindowMessage::kMouseMove:
            m_nMouseX = X;
            m_nMouseY = Y;
            break;
        case WindowMessage::kLeftDown:
            m_bLeftDown = true;
            if (inPlayMode())
                FireLitHotSpot(X, Y);
            break;
        case WindowMessage::kLeftUp:
            m_bLeftDown = false;
            break;
        case WindowMessage::kLeftDoubleClick:
            if (!inPlayMode())
                EditDoubleClick(X, Y);
            break;
        case WindowMessage::kRightDown:
            if (inPlayMode())
                m_bRightDown = true;
            else
                EditRightPress(X, Y);
            break;
        case WindowMessage::kRightUp:
            if (!m_bLeftDown)
                m_bRightDown = false;
            break;
        }
    }));
}

// A quick pupil, or a tap on a touch screen, presses before the tick has
// seen the pointer arrive; firing what the tick lit would fire nothing, or
// the hot spot the pointer has left. So the press first lights what lies
// under it, as the tick would, and keeps its position for the next tick.
// The click script may change the shot, the set, containers and texts before
// Fire returns; the hot spot under the press, in whatever shot is shown then,
// is lit again without its sound.
void ShotView::FireLitHotSpot(int16_t X, int16_t Y)
{
    m_nMouseX = X;
    m_nMouseY = Y;
    lightInstead(nCurrHS, int16_t(CurrentSet().CheckHotSpots(X, Y)));
    if (nCurrHS == kNone)
        return;
    hotSpot(nCurrHS)->LiteDown();
    hotSpot(nCurrHS)->Fire();
    m_bLeftDown = false;
    // A script that left no shot on show (a set file that could not be read,
    // which has said so) leaves nothing to light.
    if (!gCurrShot) {
        nCurrHS = kNone;
        return;
    }
    nCurrHS = int16_t(CurrentSet().CheckHotSpots(X, Y));
    if (nCurrHS != kNone)
        hotSpot(nCurrHS)->LiteUp(false);
}

// Kept cheap for the common case: when the hit test gives the lit hot spot
// again, nothing else runs.
void ShotView::GameClock_Timer()
{
    if (!gCurrShot)
        return;
    m_hoverErrors.run(endingTheActionOnError(nCurrHS, [this] {
        const int16_t X = m_nMouseX;
        const int16_t Y = m_nMouseY;
        lightInstead(nCurrHS, int16_t(CurrentSet().CheckHotSpots(X, Y)));
        if (!inPlayMode() && nCurrHS != kNone)
            EditDragStep(X, Y);
    }));
}
