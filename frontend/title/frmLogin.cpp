/*
 * The login dialog. FormActivate fills the user list from the Users table, sorted ignoring case,
 * and disables the password box, OK and Remove until a name is selected. OK looks the name up
 * again and accepts either the stored password or the master password. New User hands over to
 * frmNewUser, and Remove asks for the master password first. Every way out goes through
 * FinishLogin, which sets the dialog result from UserID; ShowModal returns that UserID once exec
 * ends.
 */
#include "frontend/title/frmLogin.h"

#include "engine/base/FormInstance.h"
#include "engine/base/Globals.h"
#include "engine/base/HandlerGuard.h"
#include "engine/base/MasterPassword.h"
#include "engine/base/Passwords.h"
#include "engine/base/Prompts.h"
#include "engine/model/Database.h"
#include "engine/script/Users.h"
#include "engine/view/ArialFont.h"
#include "frontend/title/PictureButton.h"
#include "frontend/title/Splash.h"
#include "frontend/title/TitleLook.h"
#include "frontend/title/frmNewUser.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>

namespace {

const QString kWelcome = QStringLiteral(
    "Welcome to the Brimhollow game.  Please start the game as a \"new\" user, or re-enter the game by "
    "clicking on your name below and entering your password.  When you're ready just click on "
    "\"Lets GO!\" and have fun!");

QStringList UserNamesSorted()
{
    QStringList names;
    Recordset users = gDB->OpenTable(QStringLiteral("Users"));
    for (; !users.IsEOF(); users.MoveNext())
        names << users.Text(QStringLiteral("User Name"));
    // The stable sort keeps names that differ only in case, such as "ann" and "Ann", in the order
    // the table gave them.
    std::stable_sort(names.begin(), names.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

} // namespace

frmLogin& frmLogin::instance() { return FormInstance<frmLogin>(); }

frmLogin::frmLogin()
    : QDialog(nullptr, Qt::FramelessWindowHint)
    , m_userList(new QListWidget(this))
    , m_txtPassword(new QLineEdit(this))
    , m_btnNewUser(new PictureButton(QStringLiteral("btnNewUser"), QSize(85, 78), this))
    , m_btnRemove(new PictureButton(QStringLiteral("btnRemove"), QSize(85, 65), this))
    , m_btnCancel(new PictureButton(QStringLiteral("btnCancel"), QSize(85, 48), this))
    , m_btnOK(new PictureButton(QStringLiteral("btnOK"), QSize(85, 78), this))
{
    // The window and picture sizes are the same, so the background covers the whole dialog.
    SetUpPictureDialog(this, QStringLiteral("frmLogin"), QStringLiteral("Login"), QSize(320, 470), QSize(320, 470));

    auto* label1 = new QLabel(kWelcome, this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(16, 20, 289, 89);
    label1->setWordWrap(true);
    label1->setFont(ArialFont(9.75, true));

    m_userList->setObjectName(QStringLiteral("UserList"));
    m_userList->setGeometry(21, 143, 194, 254);
    m_userList->setSelectionMode(QAbstractItemView::SingleSelection);
    StyleTitleBox(m_userList);
    // Any selection change runs this, including the clearSelection in FormActivate, which then
    // simply disables the controls again.
    connect(m_userList, &QListWidget::itemSelectionChanged, this, [this] { UserList_Click(); });

    m_txtPassword->setObjectName(QStringLiteral("txtPassword"));
    m_txtPassword->setGeometry(22, 434, 154, 24);
    m_txtPassword->setEchoMode(QLineEdit::Password);
    StyleTitleBox(m_txtPassword);
    // Enter in the password box is a press and release of OK.
    connect(m_txtPassword, &QLineEdit::returnPressed, this, [this] {
        ShowErrorsOf([this] {
            m_btnOK->MouseDown();
            m_btnOK->MouseUp();
        });
    });
    setTabOrder(m_userList, m_txtPassword);

    m_btnNewUser->move(228, 137);
    m_btnRemove->move(228, 249);
    m_btnCancel->move(228, 316);
    m_btnOK->move(228, 389);
    m_btnNewUser->SetAction([this] { btnNewUser_Act(); });
    m_btnRemove->SetAction([this] { btnRemove_Act(); });
    m_btnCancel->SetAction([this] { btnCancel_Act(); });
    m_btnOK->SetAction([this] { btnOK_Act(); });
}

int32_t frmLogin::ShowModal()
{
    CentreOnScreen(this);
    FormActivate();
    exec();
    // exec ends only through FinishLogin, so UserID is -1 after a cancel or the accepted user's ID
    // after a login.
    return UserID;
}

void frmLogin::FormActivate()
{
    m_userList->clear();
    m_txtPassword->clear();
    m_userList->addItems(UserNamesSorted());
    m_userList->clearSelection();
    // With no current row as well as no selection, no name looks chosen and HasSelection is false.
    m_userList->setCurrentRow(-1);
    EnableForSelection(false);
}

void frmLogin::UserList_Click()
{
    const bool selected = HasSelection();
    EnableForSelection(selected);
    // Focus moves to the password box so the user can type straight after choosing a name.
    if (selected)
        m_txtPassword->setFocus();
}

void frmLogin::EnableForSelection(bool selected)
{
    m_txtPassword->setEnabled(selected);
    m_btnOK->setEnabled(selected);
    m_btnRemove->setEnabled(selected);
}

bool frmLogin::HasSelection() const { return !m_userList->selectedItems().isEmpty(); }

QString frmLogin::SelectedName() const
{
    const QList<QListWidgetItem*> selected = m_userList->selectedItems();
    // The list allows a single selection, so there is at most one selected item.
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void frmLogin::btnOK_Act()
{
    if (!HasSelection())
        return;
    const QString name = SelectedName();
    // The name is looked up again because the user may have been removed since the list was
    // filled; in that case the list is refilled.
    Recordset user = gDB->OpenTable(QStringLiteral("Users"), {{QStringLiteral("User Name"), name}});
    if (user.IsEOF()) {
        MsgBox(QStringLiteral("\"%1\" is no longer in the list of users.  Please choose your name again.").arg(name),
            Buttons::Ok, QStringLiteral("Login"));
        FormActivate();
        return;
    }
    const QString stored = user.Text(QStringLiteral("Password"));
    // UserID is set before the password check, but the dialog ends only on a match, and Cancel
    // later resets it to -1.
    UserID = user.Int32(QStringLiteral("ID"));
    user.Close();

    const QString typed = m_txtPassword->text();
    // The master password opens any user's account.
    if (PasswordMatches(typed, stored) || MatchesMasterPassword(typed)) {
        FinishLogin();
        return;
    }
    ShowWrongPassword();
}

void frmLogin::ShowWrongPassword()
{
    MsgBox(kInvalidPasswordText, Buttons::Ok, QStringLiteral("Login"));
    m_txtPassword->setFocus();
    // Selecting the wrong text lets the user type over it straight away.
    m_txtPassword->selectAll();
}

void frmLogin::btnCancel_Act()
{
    UserID = -1;
    FinishLogin();
}

void frmLogin::btnNewUser_Act()
{
    // -1 means no user was created, and the login stays open.
    const int32_t newUser = frmNewUser::instance().ShowModal();
    if (newUser != -1) {
        UserID = newUser;
        FinishLogin();
        return;
    }
    FormActivate(); // back in front after the new-user dialog
}

void frmLogin::btnRemove_Act()
{
    if (!HasSelection())
        return;
    const QString name = SelectedName();
    // A cancelled prompt turns into an empty answer and goes through the same check as a typed
    // one.
    const QString answer = Prompts()
                               .input(QStringLiteral("Please enter Master Password"), QStringLiteral("Remove User"), true)
                               .value_or(QString());
    // A wrong answer returns without a message and leaves the user in place.
    if (!MatchesMasterPassword(answer))
        return;
    RemoveUser(name);
    // Refilling removes the deleted name and clears the selection, which disables OK and Remove.
    FormActivate();
}

void frmLogin::FinishLogin()
{
    // done ends exec: -1 gives Rejected and any other ID gives Accepted.
    done(UserID == -1 ? QDialog::Rejected : QDialog::Accepted);
    // The title screen is hidden only after a real login; a cancel leaves it showing.
    if (UserID != -1)
        HideSplash();
}

// An empty reject means Escape does not close the dialog, so it ends only through FinishLogin with
// UserID set.
void frmLogin::reject() {}
