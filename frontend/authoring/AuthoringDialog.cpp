/*
 * Gives every authoring dialog its fixed tool window, teal colours, fonts and key handling. The
 * constructor sizes and colours the window, and the add* helpers create each child with its object
 * name, place, font and colours. addOkButton records the OK button, which eventFilter clicks when
 * Enter is pressed in any box built by addMultiLine. keyPressEvent swallows Escape, and closeEvent
 * records that a close event ended the showing so ShowAuthoringDialog can discard the dialog
 * afterwards.
 */
#include "frontend/authoring/AuthoringDialog.h"

#include "engine/view/ArialFont.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// kBackground fills the window, kLabel colours labels and buttons, and kBox colours the edit
// boxes, check boxes and the dialog's own text.
const QColor kBackground(0, 64, 64);
const QColor kLabel(0, 128, 128);
const QColor kBox(0, 192, 192);

// A tool window's borders and narrow title bar around the client area.
constexpr QSize kToolFrame(6, 22);

// The size of every text of the authoring dialogs.
constexpr double kPoints = 9.75;

// Changes one role on a copy of the widget's palette and sets the copy back, so every other role
// keeps what the widget already had.
void Colour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

} // namespace

AuthoringDialog::AuthoringDialog(const QString& caption, QSize outerSize) : QDialog(nullptr)
{
    setWindowTitle(caption);
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // setFixedSize takes the client area, so the frame is taken off first: the hot-spot dialog's
    // 218x416 becomes 212x394.
    setFixedSize(outerSize - kToolFrame);
    setAutoFillBackground(true);
    Colour(this, QPalette::Window, kBackground);
    Colour(this, QPalette::WindowText, kBox);
    // Children inherit this font unless they set their own; labels, buttons and frames pass true
    // for their own ArialFont variant.
    setFont(ArialFont(kPoints));
}

QLabel* AuthoringDialog::addLabel(QWidget* parent, const QString& text, QRect place)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setFont(ArialFont(kPoints, true));
    // A QLabel paints its Window colour only with autoFillBackground; without it the label shows
    // the dialog's background through.
    label->setAutoFillBackground(true);
    Colour(label, QPalette::Window, kLabel);
    Colour(label, QPalette::WindowText, Qt::black);
    return label;
}

QLineEdit* AuthoringDialog::addLineEdit(QWidget* parent, const char* name, QRect place)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(place);
    Colour(box, QPalette::Base, kBox);
    return box;
}

QCheckBox* AuthoringDialog::addCheckBox(QWidget* parent, const char* name, const QString& text, QRect place)
{
    auto* check = new QCheckBox(text, parent);
    check->setObjectName(QString::fromLatin1(name));
    check->setGeometry(place);
    check->setAutoFillBackground(true);
    // A button fills its background with the Button colour.
    Colour(check, QPalette::Button, kBox);
    Colour(check, QPalette::WindowText, Qt::black);
    return check;
}

QPushButton* AuthoringDialog::addButton(const char* name, const QString& text, QRect place)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(place);
    button->setFont(ArialFont(kPoints, true));
    // Only OK answers Enter, whichever button has the focus.
    button->setAutoDefault(false);
    Colour(button, QPalette::Button, kLabel);
    Colour(button, QPalette::ButtonText, Qt::black);
    return button;
}

QPushButton* AuthoringDialog::addOkButton(QRect place)
{
    // m_ok is kept so that eventFilter can click it when Enter is pressed in a multi-line box.
    m_ok = addButton("btnOK", QStringLiteral("OK"), place);
    m_ok->setDefault(true);
    return m_ok;
}

QGroupBox* AuthoringDialog::addFrame(const QString& title, QRect place)
{
    auto* frame = new QGroupBox(title, this);
    frame->setGeometry(place);
    frame->setFont(ArialFont(kPoints, true));
    return frame;
}

QPlainTextEdit* AuthoringDialog::addMultiLine(QWidget* parent, const char* name, QRect place)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(place);
    box->setFont(ArialFont(kPoints));
    // Tab moves the focus on to the next widget instead of typing a tab into the script.
    box->setTabChangesFocus(true);
    Colour(box, QPalette::Base, kBox);
    // The dialog filters this box's keys so that Enter presses OK rather than breaking the line.
    box->installEventFilter(this);
    return box;
}

void AuthoringDialog::applyNameRule(QLineEdit* box)
{
    // Setting the text back emits textChanged again with the last accepted name, which has no
    // blank, so it is stored again and the chain stops. Example: "door" is accepted, typing a
    // blank gives "door " and the box returns to "door".
    connect(box, &QLineEdit::textChanged, this, [this, box](const QString& text) {
        if (text.contains(u' '))
            box->setText(m_sLastValidName);
        else
            m_sLastValidName = text;
    });
}

void AuthoringDialog::closeEvent(QCloseEvent* event)
{
    // Set before the base handler runs; ShowAuthoringDialog reads it after exec returns.
    m_closedByCloseBox = true;
    QDialog::closeEvent(event);
}

void AuthoringDialog::keyPressEvent(QKeyEvent* event)
{
    // There is no Cancel: the close box is the only way out that writes nothing.
    if (event->key() == Qt::Key_Escape) {
        // Returning here keeps QDialog::keyPressEvent from rejecting the dialog on Escape.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool AuthoringDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Because the event is consumed below, Ctrl+Enter must insert the line break itself.
            if (key->modifiers() & Qt::ControlModifier) {
                if (auto* box = qobject_cast<QPlainTextEdit*>(watched))
                    box->insertPlainText(QStringLiteral("\n"));
            } else if (m_ok) {
                m_ok->click();
            }
            // Enter is consumed in both branches, so the box never receives it; with no OK button,
            // Enter does nothing.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
