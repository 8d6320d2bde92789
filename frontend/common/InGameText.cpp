#include "frontend/common/InGameText.h"

#include <QLabel>
#include <QTextEdit>

namespace {
QFont arial(double points, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}
} // namespace

QLabel* AddArialLabel(QWidget* parent, const QString& name, const QRect& place, double points, bool bold)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setFont(arial(points, bold));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QTextEdit* AddTextBox(QWidget* parent, const QString& name, const QRect& place)
{
    auto* box = new QTextEdit(parent);
    box->setObjectName(name);
    box->setGeometry(place);
    box->setFont(arial(11.25, false));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}
