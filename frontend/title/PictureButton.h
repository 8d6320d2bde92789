#pragma once
// A picture button of the title screen and the login dialog: a released and a
// pressed picture at one place. Pressing any mouse button shows the pressed
// picture and lets the change paint at once; releasing the mouse, wherever the
// pointer then is, shows the released picture again, lets that paint, and
// then acts. A disabled button receives no presses.
#include "frontend/title/TitlePicture.h"

#include <QWidget>
#include <functional>

class PictureButton : public QWidget {
    Q_OBJECT
public:
    // `pictureName` names the released picture; "<pictureName>-pressed" is the pressed one.
    PictureButton(const QString& pictureName, QSize size, QWidget* parent);

    // What a release does.
    void SetAction(std::function<void()> action) { m_action = std::move(action); }
    bool ShowsPressed() const { return m_showsPressed; }

    // The mouse handlers, also run directly (Enter in the login's password box).
    void MouseDown();
    void MouseUp();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ShowPressed(bool pressed);

    ButtonFaces m_faces;
    bool m_showsPressed = false;
    std::function<void()> m_action;
};
