#pragma once
// The information box: the heading and text of one InfoBoxes row, shown
// modally over the scene. The elapsed-time clock does not count while it is
// open. Created on first use, then only shown and hidden.
#include "frontend/common/InGameDialog.h"

class QTextEdit;

class InfoBox : public InGameDialog {
    Q_OBJECT
public:
    static InfoBox& instance();
    InfoBox();

    // The name of the row to show; the caller sets it before showing the box.
    QString m_sName;

    // Reads the row afresh each time the box is shown.
    void Form_Activate();
    void btnOK_Click();

    QLabel* Title() const { return m_title; }
    QTextEdit* Content() const { return m_content; }
    PictureCommandButton* btnOK() const { return m_btnOK; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowEntry();

    QLabel* m_title;
    QTextEdit* m_content;
    PictureCommandButton* m_btnOK;
};
