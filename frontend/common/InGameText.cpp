/*
 * Creates the text widgets of the in-game dialogs as children of the given parent, so each is
 * deleted with its dialog.
 */
#include "frontend/common/InGameText.h"

#include "engine/view/ArialFont.h"

#include <QLabel>
#include <QTextEdit>

QLabel* AddArialLabel(QWidget* parent, const QString& name, const QRect& place, double points, bool bold)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setFont(ArialFont(points, bold));
    label->setWordWrap(true);
    // Database text is shown literally and is never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QTextEdit* AddTextBox(QWidget* parent, const QString& name, const QRect& place)
{
    auto* box = new QTextEdit(parent);
    box->setObjectName(name);
    box->setGeometry(place);
    box->setFont(ArialFont(11.25));
    box->setReadOnly(true);
    // The box takes no focus, which leaves Enter with the dialog's default button.
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}
