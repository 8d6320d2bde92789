#pragma once
// The new-user dialog: a name and a password for a new pupil. Shown modally
// by the login dialog; hidden, never destroyed, when it closes.
#include "frontend/common/PictureCommandButton.h"

#include <QDialog>
#include <cstdint>

class QLineEdit;

class frmNewUser : public QDialog {
    Q_OBJECT
public:
    static frmNewUser& instance();
    frmNewUser();

    // Shows the dialog modally with empty boxes; the new pupil's ID, or -1 after Cancel.
    int32_t ShowModal();

    // The ID of the pupil just created, -1 after Cancel.
    int32_t UserID = -1;

    void FormActivate();
    void cmdOK_Click();
    void cmdCancel_Click();

    // Esc is Cancel.
    void reject() override;

private:
    QLineEdit* m_txtUserName;
    QLineEdit* m_txtPassword;
};
