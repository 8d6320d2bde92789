/*
 * Helpers shared by the login and new-user dialogs: a common font and box colour, centring on the
 * primary screen, and setting up a fixed-size modal dialog whose named picture lies beneath every
 * control.
 */
#include "frontend/title/TitleLook.h"

#include "engine/view/ArialFont.h"
#include "frontend/title/TitlePicture.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QWidget>

void StyleTitleBox(QWidget* box)
{
    box->setFont(ArialFont(11.25, true));
    QPalette colours = box->palette();
    // Base is the background colour behind the text of list and edit boxes, not the dialog's own
    // window colour.
    colours.setColor(QPalette::Base, QColor(224, 224, 224));
    box->setPalette(colours);
}

void CentreOnScreen(QWidget* window)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // alignedRect centres a rectangle of the window's size inside the screen; for example, 320 x
    // 470 on 1920 x 1080 gives (800, 305).
    window->move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->size(), screen).topLeft());
}

void SetUpPictureDialog(QDialog* dialog, const QString& name, const QString& caption, QSize windowSize, QSize pictureSize)
{
    dialog->setObjectName(name);
    dialog->setWindowTitle(caption);
    dialog->setModal(true);
    dialog->setFixedSize(windowSize);
    auto* background = new QLabel(dialog);
    background->setObjectName(QStringLiteral("Background"));
    background->setPixmap(TitlePicture(name, pictureSize));
    background->setGeometry(QRect(QPoint(0, 0), pictureSize));
    // lower puts the picture beneath the controls the dialog already has; controls created later
    // stack above it anyway.
    background->lower();
}
