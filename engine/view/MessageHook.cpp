/*
 * Translates Qt mouse events into numbered window messages. An event filter on the target window
 * and its covered child controls maps each mouse event to a message number, key bits and a packed
 * position, then emits the message signal. setTarget installs the filter on the window and on its
 * direct children that are pictures or labels and not excluded. Children polished later are picked
 * up by the same filter. Child positions are mapped into the target's coordinates, so every
 * message reads as the window's own.
 */
#include "engine/view/MessageHook.h"

#include "engine/view/PictureControl.h"

#include <QLabel>
#include <QMouseEvent>

namespace {
// Gives the press numbers only. Release and double click add 1 and 2, and any other button yields
// 0, so no message is sent for it.
int32_t buttonOffset(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 513;
    case Qt::RightButton:
        return 516;
    case Qt::MiddleButton:
        return 519;
    default:
        return 0;
    }
}
} // namespace

int32_t MouseMessageNumber(const QMouseEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseMove:
        return WindowMessage::kMouseMove;
    case QEvent::MouseButtonPress:
        return buttonOffset(event.button());
    case QEvent::MouseButtonRelease: {
        const int32_t base = buttonOffset(event.button());
        // Left release: 513 + 1 = 514. An unmapped button stays 0.
        return base ? base + 1 : 0;
    }
    case QEvent::MouseButtonDblClick: {
        const int32_t base = buttonOffset(event.button());
        return base ? base + 2 : 0;
    }
    default:
        return 0;
    }
}

int32_t PackPosition(QPoint windowPixels)
{
    // Each coordinate is cut to 16 bits: x = -3 becomes 0xFFFD in the low half, and a y of 70000
    // keeps only its low 16 bits.
    const uint32_t low = uint32_t(uint16_t(int16_t(windowPixels.x())));
    const uint32_t high = uint32_t(uint16_t(int16_t(windowPixels.y())));
    return int32_t((high << 16) | low);
}

int32_t MouseKeyBits(const QMouseEvent& event)
{
    int32_t bits = 0;
    if (event.buttons() & Qt::LeftButton)
        bits |= 1;
    if (event.buttons() & Qt::RightButton)
        bits |= 2;
    if (event.modifiers() & Qt::ShiftModifier)
        bits |= 4;
    if (event.modifiers() & Qt::ControlModifier)
        bits |= 8;
    if (event.buttons() & Qt::MiddleButton)
        bits |= 16;
    return bits;
}

MessageHook::MessageHook(QObject* parent) : QObject(parent) {}

void MessageHook::setTarget(QWidget* window)
{
    m_target = window;
    watch(window);
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (covers(child))
            watch(child);
}

bool MessageHook::covers(QObject* control) const
{
    if (m_excluded.contains(control))
        return false;
    // Only pictures and labels count as part of the window; any other child keeps its events to
    // itself.
    return qobject_cast<PictureControl*>(control) || qobject_cast<QLabel*>(control);
}

void MessageHook::watch(QWidget* control)
{
    // Mouse tracking lets moves without a pressed button reach the filter, which the 512 messages
    // need.
    control->setMouseTracking(true);
    control->installEventFilter(this);
}

bool MessageHook::eventFilter(QObject* watched, QEvent* event)
{
    // ChildPolished is handled only for the target, so children of covered controls are never
    // watched.
    if (watched == m_target && event->type() == QEvent::ChildPolished) {
        // Controls created later (the highlight labels) belong to the window too.
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (covers(child))
            watch(static_cast<QWidget*>(child));
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        break;
    default:
        return false;
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    auto* control = static_cast<QWidget*>(watched);
    const QPoint at = control == m_target ? mouse->position().toPoint()
                                          : control->mapTo(m_target, mouse->position().toPoint());
    if (const int32_t msg = MouseMessageNumber(*mouse)) {
        int32_t result = 0;
        emit message(msg, MouseKeyBits(*mouse), PackPosition(at), result);
    }
    // A label would pass the event on to the window, which would report it
    // a second time; picture controls take their own events.
    return qobject_cast<QLabel*>(watched) != nullptr;
}
