#pragma once
// The set dialog: the loaded set's name and its shots (add a shot, delete a
// shot, choose the shot to show). It writes straight into the set.
#include "frontend/authoring/AuthoringDialog.h"

class QListWidget;
class QListWidgetItem;

class frmSetPopup : public AuthoringDialog {
    Q_OBJECT
public:
    frmSetPopup();
    bool Form_Activate() override;

private:
    void btnAdd_Click();
    void btnDel_Click();
    void btnOK_Click();
    void Shots_DblClick(QListWidgetItem* item);
    void FillShots();

    QLineEdit* sName = nullptr;
    QListWidget* Shots = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDel = nullptr;
    QPushButton* btnOK = nullptr;
};
