#pragma once
// What the login and new-user dialogs share in their look and placing.
class QLineEdit;
class QWidget;

// Arial 11.25 pt bold on light grey (224, 224, 224), as the login boxes are drawn.
void StyleTitleBox(QWidget* box);
// Centres a top-level window on the primary screen.
void CentreOnScreen(QWidget* window);
