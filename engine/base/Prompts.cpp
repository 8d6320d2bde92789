#include "engine/base/Prompts.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace {
IPrompts* g_override = nullptr;
const QString kAppTitle = QStringLiteral("Brimhollow");
} // namespace

IPrompts& Prompts()
{
    static QtPrompts real;
    return g_override ? *g_override : real;
}

void SetPrompts(IPrompts* prompts) { g_override = prompts; }

Answer QtPrompts::message(const QString& text, Buttons buttons, const QString& title)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title.isEmpty() ? kAppTitle : title);
    box.setText(text);
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Ok;
    }
}

std::optional<QString> QtPrompts::input(const QString& prompt, const QString& title, bool masked)
{
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(),
        title.isEmpty() ? kAppTitle : title, prompt,
        masked ? QLineEdit::Password : QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return text;
}
