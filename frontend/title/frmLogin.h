#pragma once
// The login dialog: the list of pupils, the password box and the New User,
// Remove, Cancel and OK ("Lets GO!") picture buttons. Shown modally while a
// game starts; hidden, never destroyed, when it closes. It resets itself each
// time it is shown and when it is back after the new-user dialog, but not
// after its own message boxes, so a wrong password keeps the selection.
#include <QDialog>
#include <cstdint>

class QLabel;
class QLineEdit;
class QListWidget;
class PictureButton;

inline const QString kInvalidPasswordText = QStringLiteral("Invalid Password, try again!");

class frmLogin : public QDialog {
    Q_OBJECT
public:
    static frmLogin& instance();
    frmLogin();

    // Shows the dialog modally, freshly reset; returns UserID.
    int32_t ShowModal();

    // The pupil who entered or was just created, -1 after Cancel.
    int32_t UserID = -1;

    // The reset: the list refilled from the Users table, sorted without
    // regard to case, nothing selected, the password box empty and disabled,
    // OK and Remove disabled.
    void FormActivate();

    // The buttons' actions (run after the press look's release).
    void btnOK_Act();
    void btnCancel_Act();
    void btnNewUser_Act();
    void btnRemove_Act();

    // The dialog closes only through its buttons.
    void reject() override;

private:
    void UserList_Click();
    void EnableForSelection(bool selected);
    void FinishLogin();
    void ShowWrongPassword();
    bool HasSelection() const;
    QString SelectedName() const;

    QListWidget* m_userList;
    QLineEdit* m_txtPassword;
    PictureButton* m_btnNewUser;
    PictureButton* m_btnRemove;
    PictureButton* m_btnCancel;
    PictureButton* m_btnOK;
};
