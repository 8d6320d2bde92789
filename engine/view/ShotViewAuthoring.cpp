// The authoring mode of the scene view: highlights over the hot spots, the
// mouse gestures that add, move and resize hot spots, and the three hidden
// authoring buttons.
#include "engine/view/ShotView.h"

#include "engine/base/Errors.h"
#include "engine/base/Globals.h"
#include "engine/base/HandlerGuard.h"
#include "engine/base/Prompts.h"
#include "engine/model/cSet.h"
#include "engine/script/ScriptCommands.h"
#include "frontend/authoring/AuthoringDialogs.h"

#include <QLabel>
#include <algorithm>

namespace {

constexpr int16_t kNone = -1;
constexpr int16_t kMaxHotSpots = 19;
constexpr int16_t kNewHotSpotSize = 20;
constexpr int16_t kNewHotSpotInset = 2;
// The strict hit test finds a hot spot only inside its edges: one of 2 by 2
// pixels still has a point to press, so it can be resized back, opened or deleted.
constexpr int16_t kSmallestSide = 2;

// Positions and sizes are 16-bit; a drag or a new hot spot that would leave
// that range is an error of the gesture, like any other under a click or tick.
int16_t sum16(int a, int b)
{
    const int sum = a + b;
    if (sum > INT16_MAX || sum < INT16_MIN)
        throw OverflowError(QStringLiteral("A hot spot cannot reach beyond the scene's coordinates (%1 + %2).").arg(a).arg(b));
    return int16_t(sum);
}

// A size of zero or less (only a set file can bring one) shows as no label at all.
QSize shownSize(const cHotSpot& h) { return {std::max<int>(0, h.nWidth), std::max<int>(0, h.nHeight)}; }

} // namespace

void ShotView::modeDebug()
{
    if (!gCurrShot)
        return;
    gPlayMode = 0;
    if (nCurrHS == kNone)
        nCurrHS = 0;
    SetHighlights();
    m_displayView->hide();
    m_backdrop->show();
}

void ShotView::EditOff()
{
    if (!gCurrShot)
        return;
    gPlayMode = 1;
    UnSetHighlights();
    m_displayView->show();
    m_backdrop->hide();
}

// The labels always stand for the hot spots of the shot on screen: elements
// left from an earlier call are reused rather than stacked, so that element i
// shows hot spot i, and those beyond the shot's hot spots (an earlier shot's,
// or the last game's) go.
void ShotView::SetHighlights()
{
    const int count = gCurrShot ? gCurrShot->NumHotSpots() : 0;
    for (int16_t k = int16_t(HighlightCount() - 1); k >= std::max(count, 1); --k)
        DestroyHighlight(k);
    if (count == 0)
        Highlight(0)->hide();
    const QPoint scene = m_displayView->pos();
    for (int i = 0; i < count; ++i) {
        const auto h = gCurrShot->HotSpot(i);
        QLabel* label = Highlight(int16_t(i));
        if (!label)
            label = CreateHighlight();
        label->setGeometry(QRect(scene + QPoint(h->nX, h->nY), shownSize(*h)));
        label->setTextFormat(Qt::PlainText); // a name is never markup
        label->setText(h->sName);
        label->raise();
        label->show();
    }
}

// Goes by the elements that exist, not by the current shot's count: the shot
// may have changed under the highlights (a rollover line with "goto shot"),
// and the next rebuild must start from element 0 alone all the same.
void ShotView::UnSetHighlights()
{
    for (int16_t i = int16_t(HighlightCount() - 1); i >= 0; --i) {
        Highlight(i)->hide();
        DestroyHighlight(i);
    }
}

void ShotView::AddHotSpot(int16_t X, int16_t Y)
{
    if (!gCurrShot)
        return;
    if (gCurrShot->NumHotSpots() == kMaxHotSpots) {
        MsgBox(QStringLiteral("Maximum number of hotspots reached."), Buttons::Ok, QStringLiteral("Whoa there little fella!"));
        return;
    }
    const int16_t left = sum16(X, -kNewHotSpotInset);
    const int16_t top = sum16(Y, -kNewHotSpotInset);
    UnSetHighlights();
    // The shot on show is the one the highlights and the hit test stand for.
    nCurrHS = int16_t(gCurrShot->AddHotSpot(left, top, kNewHotSpotSize, kNewHotSpotSize));
    gCurrShot->HotSpot(nCurrHS)->sName = QStringLiteral("HotSpot") + QString::number(nCurrHS + 1);
    SetHighlights();
}

void ShotView::btnShotEdit_Click()
{
    ShowErrorsOf([] { ShowShotPopup(); });
}

void ShotView::btnSetForm_Click()
{
    ShowErrorsOf([this] {
        const bool wasAuthoring = gPlayMode == 0;
        if (wasAuthoring)
            EditOff();
        ShowSetPopup();
        if (wasAuthoring)
            modeDebug();
    });
}

void ShotView::Save_Click()
{
    ShowErrorsOf([] { SaveSet(); });
}

// The authoring branches of the mouse dispatcher and the hover tick. Errors
// end the message or tick in the dispatcher (nCurrHS := -1).

void ShotView::EditDoubleClick(int16_t X, int16_t Y)
{
    if (!gCurrSet)
        return;
    nCurrHS = int16_t(gCurrSet->CheckHotSpots(X, Y));
    if (nCurrHS != kNone)
        ShowHotSpotPopup();
}

void ShotView::EditRightPress(int16_t X, int16_t Y)
{
    if (!gCurrSet)
        return;
    nCurrHS = int16_t(gCurrSet->CheckHotSpots(X, Y));
    if (nCurrHS == kNone)
        AddHotSpot(X, Y);
    m_nLastX = X;
    m_nLastY = Y;
    m_bRightDown = true;
}

// The movement since the anchor moves the hot spot (left button) and resizes
// it (right button); both apply in one tick when both buttons are held.
void ShotView::EditDragStep(int16_t X, int16_t Y)
{
    const auto h = gCurrShot ? gCurrShot->HotSpot(nCurrHS) : nullptr;
    if (!h)
        throw SubscriptError(QStringLiteral("Hot spot %1 does not exist in this shot.").arg(nCurrHS));
    const int16_t dx = sum16(X, -m_nLastX);
    const int16_t dy = sum16(Y, -m_nLastY);
    QLabel* label = Highlight(nCurrHS);
    const QPoint scene = m_displayView->pos();
    if (m_bLeftDown) {
        h->nX = sum16(h->nX, dx);
        h->nY = sum16(h->nY, dy);
        if (label)
            label->move(scene + QPoint(h->nX, h->nY));
    }
    if (m_bRightDown) {
        h->nWidth = std::max(kSmallestSide, sum16(h->nWidth, dx));
        h->nHeight = std::max(kSmallestSide, sum16(h->nHeight, dy));
        if (label)
            label->resize(shownSize(*h));
    }
    m_nLastX = X;
    m_nLastY = Y;
}
