#include "frontend/title/PictureButton.h"

#include "engine/base/HandlerGuard.h"
#include "frontend/title/TitlePicture.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

PictureButton::PictureButton(const QString& pictureName, QSize size, QWidget* parent)
    : QWidget(parent)
    , m_faces(SetUpButtonFaces(this, pictureName, size))
{
}

void PictureButton::MouseDown()
{
    ShowPressed(true);
    QCoreApplication::processEvents();
}

void PictureButton::MouseUp()
{
    ShowPressed(false);
    QCoreApplication::processEvents();
    // The button's action runs from a toolkit event: a game error ends here.
    if (m_action)
        ShowErrorsOf(m_action);
}

void PictureButton::ShowPressed(bool pressed)
{
    m_showsPressed = pressed;
    repaint();
}

void PictureButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_faces.Shown(m_showsPressed));
}

void PictureButton::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // A second mouse button pressed while held lands on the pressed picture, which does not respond.
    if (!m_showsPressed)
        MouseDown();
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (m_showsPressed)
        MouseUp();
}
