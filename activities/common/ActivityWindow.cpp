#include "activities/common/ActivityWindow.h"

#include "engine/base/Globals.h"
#include "engine/base/HandlerGuard.h"
#include "engine/view/ShotView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

namespace {
constexpr QSize kActivitySize{630, 320}; // 9450 by 4800 twips
constexpr int kBelowFrameTop = 70;
} // namespace

ActivityWindow::ActivityWindow(int16_t activityNumber, const QString& title)
    : m_activityNumber(activityNumber)
{
    setWindowTitle(title);
    setWindowFlags(Qt::FramelessWindowHint);
    setFixedSize(kActivitySize);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // Over the activity the pointer is the plain arrow, not the hot spot's.
    setCursor(Qt::ArrowCursor);
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::ClickFocus);
}

ActivityWindow::~ActivityWindow()
{
    if (m_watching)
        qApp->removeEventFilter(this);
}

QPoint ActivityWindow::PlaceOverScene()
{
    // Left-aligned with the scene picture, inside the frame's border; the
    // back plane holds the frame picture, so its top is the frame's top.
    const ShotView& view = TheShotView();
    return QPoint(view.DisplayView()->x(), view.BackPlane()->y() + kBelowFrameTop);
}

void ActivityWindow::PlaceAndShow()
{
    ShotView& view = TheShotView();
    if (parentWidget() != &view)
        setParent(&view); // also makes it a child rather than a window of its own
    move(PlaceOverScene());
    show();
    raise();
    TakeKeyboard();
}

void ActivityWindow::BringToFront()
{
    show();
    raise();
    TakeKeyboard();
}

// The keys typed while an activity is in front are the activity's: left with
// the scene view window, an S would open the resource-folder dialog over it.
// The control that had the focus last gets it back, else the window itself.
void ActivityWindow::TakeKeyboard()
{
    QWidget* last = focusWidget();
    if (last && isAncestorOf(last) && last->isVisible() && last->isEnabled())
        last->setFocus();
    else
        setFocus();
}

void ActivityWindow::Form_Deactivate()
{
    if (!keepsInFront())
        return;
    // The press that took the activation away, and the script it runs, are
    // handled here (each handler at its own boundary); they may close this
    // activity or open another.
    for (int yield = 0; yield < 3; ++yield)
        QCoreApplication::processEvents();
    if (gComputerActivity == m_activityNumber)
        BringToFront();
}

// Tab goes round the activity's own controls: passed on to the scene view
// window, the keyboard would leave the activity that is in front.
bool ActivityWindow::focusNextPrevChild(bool next)
{
    QList<QWidget*> controls;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled())
            controls << w;
    }
    if (controls.isEmpty()) {
        setFocus();
        return true;
    }
    const qsizetype at = controls.indexOf(window()->focusWidget());
    const qsizetype count = controls.size();
    const qsizetype to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    controls[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void ActivityWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_watching) {
        qApp->installEventFilter(this);
        m_watching = true;
    }
}

void ActivityWindow::hideEvent(QHideEvent* event)
{
    if (m_watching) {
        qApp->removeEventFilter(this);
        m_watching = false;
    }
    QWidget::hideEvent(event);
}

// Keys the activity's controls leave alone stay with the activity: the scene
// view window would take them as its own (S opens the resource-folder dialog).
void ActivityWindow::keyPressEvent(QKeyEvent* event) { event->accept(); }
void ActivityWindow::keyReleaseEvent(QKeyEvent* event) { event->accept(); }

// A press anywhere else in the scene view window is the pupil turning to the
// scene; the rule runs once the press has been delivered.
bool ActivityWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return false;
    auto* pressed = qobject_cast<QWidget*>(watched);
    QWidget* scene = parentWidget();
    if (!pressed || !scene || !isVisible() || pressed->window() != scene->window() || pressed == this || isAncestorOf(pressed))
        return false;
    // Several widgets of one press (a control and the window it passes the
    // press on to) give one deactivation.
    if (!m_deactivationQueued) {
        m_deactivationQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_deactivationQueued = false;
            ShowErrorsOf([this] { Form_Deactivate(); });
        });
    }
    return false;
}
