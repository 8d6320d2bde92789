#pragma once
// The program's own pictures (button faces, dialog backgrounds) are SVG
// sources compiled into the resources under ":/<folder>/<name>.svg"; they are
// drawn at the size the window lays out, so they stay sharp whatever the
// source's own size.
#include <QPixmap>
#include <QSize>
#include <QString>

class QWidget;

// The picture ":/<folder>/<name>.svg" drawn at `size`; a missing source is a
// programming error and gives a transparent picture.
QPixmap ProgramPicture(const QString& folder, const QString& name, QSize size);

// The released and pressed faces of a picture button.
struct ButtonFaces {
    QPixmap released;
    QPixmap pressed;
    const QPixmap& Shown(bool isPressed) const { return isPressed ? pressed : released; }
};

// Gives `button` its name and fixed size and draws its faces from the
// pictures "<name>" and "<name>-pressed" of `folder`.
ButtonFaces SetUpButtonFaces(QWidget* button, const QString& folder, const QString& name, QSize size);
