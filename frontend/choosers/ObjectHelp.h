#pragma once
// The object help box: a container's display name and help text, opened
// modally from the object chooser's Help button. Created on first use, then
// only shown and hidden.
#include "frontend/common/InGameDialog.h"

class QTextEdit;

class ObjectHelp : public InGameDialog {
    Q_OBJECT
public:
    static ObjectHelp& instance();
    ObjectHelp();

    void btnOK_Click();

    QLabel* Title() const { return m_title; }
    QTextEdit* HelpText() const { return m_helpText; }
    PictureCommandButton* btnOK() const { return m_btnOK; }

private:
    QLabel* m_title;
    QTextEdit* m_helpText;
    PictureCommandButton* m_btnOK;
};
