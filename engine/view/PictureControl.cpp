#include "engine/view/PictureControl.h"

#include "engine/base/HandlerGuard.h"

#include <QMouseEvent>
#include <QPainter>

int MouseButtonBits(Qt::MouseButtons buttons)
{
    int bits = 0;
    if (buttons & Qt::LeftButton)
        bits |= 1;
    if (buttons & Qt::RightButton)
        bits |= 2;
    if (buttons & Qt::MiddleButton)
        bits |= 4;
    return bits;
}

int ShiftBits(Qt::KeyboardModifiers modifiers)
{
    int bits = 0;
    if (modifiers & Qt::ShiftModifier)
        bits |= 1;
    if (modifiers & Qt::ControlModifier)
        bits |= 2;
    if (modifiers & Qt::AltModifier)
        bits |= 4;
    return bits;
}

PictureControl::PictureControl(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    redrawCanvas();
}

void PictureControl::setBackColour(const QColor& colour)
{
    m_backColour = colour;
    // A see-through control lets the window behind it show where its
    // picture is transparent (the rounded corners of the buttons).
    setAttribute(Qt::WA_OpaquePaintEvent, colour.alpha() == 255);
    redrawCanvas();
}

void PictureControl::setPicture(const QImage& picture)
{
    m_picture = picture;
    if (m_autoSize && !picture.isNull())
        resize(picture.size());
    redrawCanvas();
}

void PictureControl::paintPicture(const QImage& source, QPoint at)
{
    if (source.isNull())
        return;
    if (m_canvas.size() != size())
        redrawCanvas();
    QPainter painter(&m_canvas);
    painter.drawImage(at, source);
    painter.end();
    update(QRect(at, source.size()));
}

void PictureControl::redrawCanvas()
{
    m_canvas = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    m_canvas.fill(m_backColour);
    if (!m_picture.isNull()) {
        QPainter painter(&m_canvas);
        painter.drawImage(QPoint(0, 0), m_picture);
    }
    update();
}

void PictureControl::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(event->rect(), m_canvas, event->rect());
}

void PictureControl::resizeEvent(QResizeEvent*)
{
    // A hidden control gets its resize event only when first shown; what
    // was painted on it by then must stay.
    if (m_canvas.size() != size())
        redrawCanvas();
}

// The mouse events end here: what their handlers meet is shown as a message,
// never thrown back into the toolkit.
void PictureControl::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    const QPointF p = event->position();
    ShowErrorsOf([&] { emit mouseDown(MouseButtonBits(event->button()), ShiftBits(event->modifiers()), float(p.x()), float(p.y())); });
}

void PictureControl::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const QPointF p = event->position();
    ShowErrorsOf([&] { emit mouseUp(MouseButtonBits(event->button()), ShiftBits(event->modifiers()), float(p.x()), float(p.y())); });
}

void PictureControl::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    const QPointF p = event->position();
    ShowErrorsOf([&] { emit mouseMove(MouseButtonBits(event->buttons()), ShiftBits(event->modifiers()), float(p.x()), float(p.y())); });
}

void PictureControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is a double click, not another
    // press: a hot spot or button is not pressed twice by it.
    event->accept();
    ShowErrorsOf([this] { emit doubleClick(); });
}
