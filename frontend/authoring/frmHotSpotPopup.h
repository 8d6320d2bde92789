#pragma once
// The hot-spot dialog: one hot spot's name, pointer number, Quiet and Enabled
// flags, click script and rollover line; and deleting the hot spot. It edits
// hot spot ShotView::nCurrHS of the shot on show, as that number stands when
// a button is pressed.
#include "frontend/authoring/AuthoringDialog.h"

#include <memory>

class cHotSpot;

class frmHotSpotPopup : public AuthoringDialog {
    Q_OBJECT
public:
    frmHotSpotPopup();
    bool Form_Activate() override;

private:
    void btnOK_Click();
    void btnDel_Click();

    QLineEdit* txtName = nullptr;
    QLineEdit* txtIcon = nullptr;
    QCheckBox* chkEnabled = nullptr;
    QCheckBox* ChkQuiet = nullptr;
    QPlainTextEdit* txtScript = nullptr;
    QPlainTextEdit* txtRollover = nullptr;
    QPushButton* btnDel = nullptr;
    QPushButton* btnOK = nullptr;
};
