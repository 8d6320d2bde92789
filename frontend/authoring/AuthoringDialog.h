#pragma once
// What the three authoring dialogs share: a fixed tool window in dark teal
// with teal labels and buttons and light-teal boxes, OK as the default button
// (Enter presses it, also inside the multi-line boxes, where Ctrl+Enter types
// a line break), no Cancel (Escape does nothing), and whether the close box
// ended the last showing.
#include "engine/base/FormInstance.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class AuthoringDialog : public QDialog {
    Q_OBJECT
public:
    // Fills the dialog from the scene model; false when there is nothing to
    // edit and the dialog is not to show.
    virtual bool Form_Activate() = 0;
    bool ClosedByCloseBox() const { return m_closedByCloseBox; }
    void ResetOutcome() { m_closedByCloseBox = false; }

protected:
    // `outerSize` is the whole window, title bar and borders included.
    AuthoringDialog(const QString& caption, QSize outerSize);

    QLabel* addLabel(QWidget* parent, const QString& text, QRect place);
    QLineEdit* addLineEdit(QWidget* parent, const char* name, QRect place);
    QCheckBox* addCheckBox(QWidget* parent, const char* name, const QString& text, QRect place);
    QPushButton* addButton(const char* name, const QString& text, QRect place);
    QGroupBox* addFrame(const QString& title, QRect place);
    QPlainTextEdit* addMultiLine(QWidget* parent, const char* name, QRect place);
    // The OK button: the dialog's default button.
    QPushButton* addOkButton(QRect place);

    // The name rule: a text with a blank in it is set back to the last
    // accepted text of the box, whether typed, pasted or filled in.
    void applyNameRule(QLineEdit* box);

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* m_ok = nullptr;
    QString m_sLastValidName;
    bool m_closedByCloseBox = false;
};

// Shows the one `Dialog` modally, creating it on first use; a dialog closed
// with its close box is discarded, so the next showing starts afresh.
template <typename Dialog>
void ShowAuthoringDialog()
{
    Dialog& dialog = FormInstance<Dialog>();
    dialog.ResetOutcome();
    if (!dialog.Form_Activate())
        return;
    dialog.exec();
    if (FormSlot<Dialog>() == &dialog && dialog.ClosedByCloseBox()) {
        delete FormSlot<Dialog>();
        FormSlot<Dialog>() = nullptr;
    }
}
