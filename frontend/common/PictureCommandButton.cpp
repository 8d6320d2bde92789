/*
 * Draws the button from its two faces only: paintEvent replaces the style's drawing.
 */
#include "frontend/common/PictureCommandButton.h"

#include <QPainter>

PictureCommandButton::PictureCommandButton(const QString& folder, const QString& pictureName, QSize size, QWidget* parent)
    : QPushButton(parent)
    , m_faces(SetUpButtonFaces(this, folder, pictureName, size))
{
}

void PictureCommandButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The pressed face shows only while the button is held down.
    painter.drawPixmap(0, 0, m_faces.Shown(isDown()));
}
