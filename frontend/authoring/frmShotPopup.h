#pragma once
// The shot dialog: the shot on show's name, its neighbours to the left and
// right, and whether playing time counts there.
#include "frontend/authoring/AuthoringDialog.h"

class frmShotPopup : public AuthoringDialog {
    Q_OBJECT
public:
    frmShotPopup();
    bool Form_Activate() override;

private:
    void btnOK_Click();

    QLineEdit* sName = nullptr;
    QLineEdit* ShotToLeft = nullptr;
    QLineEdit* ShotToRight = nullptr;
    QCheckBox* chkGoElapsedTime = nullptr;
    QPushButton* btnOK = nullptr;
};
