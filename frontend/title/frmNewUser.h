#pragma once
// The new-user dialog: a name and a password for a new pupil. Shown modally
// by the login dialog; hidden, never destroyed, when it closes.
#include "frontend/title/TitlePicture.h"

#include <QDialog>
#include <QPushButton>
#include <cstdint>

class QLineEdit;

// A command button that shows a released and a pressed picture of its own.
class PictureCommandButton : public QPushButton {
    Q_OBJECT
public:
    PictureCommandButton(const QString& pictureName, QSize size, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ButtonFaces m_faces;
};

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
