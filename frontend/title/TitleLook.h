#pragma once
// What the login and new-user dialogs share in their look and placing.
#include <QSize>
#include <QString>

class QDialog;
class QWidget;

// Arial 11.25 pt bold on light grey (224, 224, 224), as the login boxes are drawn.
void StyleTitleBox(QWidget* box);
// Centres a top-level window on the primary screen.
void CentreOnScreen(QWidget* window);

// Sets up a borderless modal dialog of the login: its name, caption and size,
// and its own background picture (the picture of the same name) beneath
// every control.
void SetUpPictureDialog(QDialog* dialog, const QString& name, const QString& caption, QSize windowSize, QSize pictureSize);
