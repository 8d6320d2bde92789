#pragma once
// A command button drawn with a released and a pressed picture of its own; it
// acts on a click, like any push button.
#include "frontend/common/ProgramPicture.h"

#include <QPushButton>

class PictureCommandButton : public QPushButton {
    Q_OBJECT
public:
    // The faces are the pictures "<pictureName>" and "<pictureName>-pressed" of `folder`.
    PictureCommandButton(const QString& folder, const QString& pictureName, QSize size, QWidget* parent);
    bool ShowsPressed() const { return isDown(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ButtonFaces m_faces;
};
