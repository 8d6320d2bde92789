#pragma once
// The label and text box styles of the in-game dialogs.
#include <QRect>
#include <QString>

class QLabel;
class QTextEdit;
class QWidget;

// A label in Arial of `points`, bold or not, at `place` on `parent`.
QLabel* AddArialLabel(QWidget* parent, const QString& name, const QRect& place, double points, bool bold);
// A read-only rich-text box in Arial 11.25 pt at `place` on `parent`; the
// program sets only its whole text.
QTextEdit* AddTextBox(QWidget* parent, const QString& name, const QRect& place);
