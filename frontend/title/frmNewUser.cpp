/*
 * Collects a name and a password for a new pupil in a frameless picture dialog and returns the new
 * pupil's ID. ShowModal centres the dialog, clears both boxes, puts focus on the name box, runs it
 * modally and returns UserID. OK checks both boxes and then calls MakeNewUser, closing only when
 * that gives an ID other than -1. Cancel and Esc both set UserID to -1 and close.
 */
#include "frontend/title/frmNewUser.h"

#include "engine/base/FormInstance.h"
#include "engine/base/HandlerGuard.h"
#include "engine/base/Prompts.h"
#include "engine/script/Users.h"
#include "frontend/title/TitleLook.h"
#include "frontend/title/TitlePicture.h"

#include <QLineEdit>

frmNewUser& frmNewUser::instance() { return FormInstance<frmNewUser>(); }

frmNewUser::frmNewUser()
    : QDialog(nullptr, Qt::FramelessWindowHint)
    , m_txtUserName(new QLineEdit(this))
    , m_txtPassword(new QLineEdit(this))
{
    SetUpPictureDialog(this, QStringLiteral("frmNewUser"), QStringLiteral("New User"), QSize(319, 240), QSize(320, 240));

    m_txtUserName->setObjectName(QStringLiteral("txtUserName"));
    m_txtUserName->setGeometry(103, 86, 155, 23);
    StyleTitleBox(m_txtUserName);
    m_txtPassword->setObjectName(QStringLiteral("txtPassword"));
    m_txtPassword->setGeometry(103, 113, 155, 23);
    m_txtPassword->setEchoMode(QLineEdit::Password);
    StyleTitleBox(m_txtPassword);

    auto* cmdOK = new PictureCommandButton(kTitlePictures, QStringLiteral("cmdOK"), QSize(53, 64), this);
    cmdOK->move(259, 168);
    // Enter in either box presses OK.
    cmdOK->setDefault(true);
    // A pupil the database cannot take (locked, full) is reported here, and
    // the dialog stays open with what was typed.
    connect(cmdOK, &QPushButton::clicked, this, [this] { ShowErrorsOf([this] { cmdOK_Click(); }); });
    auto* cmdCancel = new PictureCommandButton(kTitlePictures, QStringLiteral("cmdCancel"), QSize(88, 64), this);
    cmdCancel->move(9, 169);
    // Focus on Cancel does not make Cancel the Enter key's button.
    cmdCancel->setAutoDefault(false);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    setTabOrder(m_txtUserName, m_txtPassword);
}

int32_t frmNewUser::ShowModal()
{
    CentreOnScreen(this);
    // The single instance is reused, so text from its last showing is cleared before exec.
    FormActivate();
    m_txtUserName->setFocus();
    exec();
    return UserID;
}

void frmNewUser::FormActivate()
{
    m_txtUserName->clear();
    m_txtPassword->clear();
}

void frmNewUser::cmdOK_Click()
{
    // A blank box returns early, keeping the dialog open with what was typed.
    if (m_txtUserName->text().isEmpty()) {
        MsgBox(QStringLiteral("Username can not be blank."));
        return;
    }
    if (m_txtPassword->text().isEmpty()) {
        MsgBox(QStringLiteral("Password can not be blank."));
        return;
    }
    UserID = MakeNewUser(m_txtUserName->text(), m_txtPassword->text());
    // When MakeNewUser gives -1, the dialog stays open and UserID stays -1.
    if (UserID != -1)
        accept();
}

void frmNewUser::cmdCancel_Click()
{
    UserID = -1;
    // This calls the base class's reject, because the override of reject calls this method and
    // calling it here would recurse.
    QDialog::reject();
}

void frmNewUser::reject() { cmdCancel_Click(); }
