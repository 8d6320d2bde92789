/*
 * Exercises the login form and the new-pupil dialog against a small test database, driving them
 * with simulated mouse and key input and checking the prompts they raise. Each test starts from
 * init: reset globals, a fresh database in gDB holding one pupil "Anna" whose stored password is
 * the hash of "Blue Sky", a RecordingPrompts whose queued answers and records the tests read, and
 * a shown, activated frmLogin. cleanup tears these down again. Controls are always looked up by
 * object name through Find, so renaming a control in a form breaks these tests. Data-driven slots
 * pair a _data table with the slot of the same name.
 */
#include "engine/app/Login.h"
#include "engine/base/Globals.h"
#include "engine/base/Passwords.h"
#include "engine/model/Database.h"
#include "engine/script/Users.h"
#include "frontend/title/PictureButton.h"
#include "frontend/title/Splash.h"
#include "frontend/title/frmLogin.h"
#include "frontend/title/frmNewUser.h"
#include "support/DatabaseLock.h"
#include "support/GameDriver.h"
#include "support/TestSupport.h"
#include "support/TinyContent.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// Records the input box's title and masking as well.
class RecordingPrompts : public FakePrompts {
public:
    // Records the title and masking flag, then delegates, so FakePrompts still returns the queued
    // answer and keeps its own records; the two lists stay index-aligned with each call.
    std::optional<QString> input(const QString& prompt, const QString& title, bool masked) override
    {
        inputTitles << title;
        inputMasked.push_back(masked);
        return FakePrompts::input(prompt, title, masked);
    }
    // One entry per input() call, in call order, parallel to inputMasked.
    QStringList inputTitles;
    std::vector<bool> inputMasked;
};

using gamedriver::Find;
using gamedriver::WhenShown;

// Returns the item texts in display order, so comparing with a QStringList also checks how the
// list is sorted.
QStringList Entries(QListWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// Calls the button's handlers directly rather than sending QTest mouse events, for tests where the
// pressed look itself is not being checked.
void Press(PictureButton* button)
{
    button->MouseDown();
    button->MouseUp();
}

} // namespace

// Each slot runs between init and cleanup; a slot with a _data table runs once per row.
class LoginTest : public QObject {
    Q_OBJECT
private slots:
    // Hashing is done once per run, because init and the master-password rows reuse these two
    // values in every test.
    void initTestCase()
    {
        m_blueSkyHash = HashPassword(QStringLiteral("Blue Sky"));
        m_masterHash = HashPassword(QStringLiteral("Teach3R"));
    }

    // Globals are reset before the database is opened into gDB, and Anna is added before
    // FormActivate so the form's first list already holds her.
    void init()
    {
        ResetGlobals();
        m_content = std::make_unique<TinyDatabase>();
        gDB = m_content->Open();
        m_prompts = std::make_unique<RecordingPrompts>();
        m_anna = AddPupil(QStringLiteral("Anna"), m_blueSkyHash);
        m_form = std::make_unique<frmLogin>();
        m_form->show();
        m_form->FormActivate();
    }

    // The form and prompts go first, globals are reset before the content gDB was opened from is
    // released, and any splash left showing is hidden so the next test starts with it hidden.
    void cleanup()
    {
        m_form.reset();
        m_prompts.reset();
        ResetGlobals();
        m_content.reset();
        if (Splash* splash = Splash::existing())
            splash->hide();
    }

    // Pupils added after init only appear after another FormActivate; the expected order shows
    // case is ignored when sorting, so "bob" comes before "carl", "O'Neil" and "Zed".
    void resetListsEveryPupilSortedWithNothingSelected()
    {
        for (const char* name : {"bob", "Zed", "O'Neil", "carl"})
            AddPupil(QString::fromUtf8(name), QStringLiteral("x"));
        m_form->FormActivate();
        QCOMPARE(Entries(List()), (QStringList {"Anna", "bob", "carl", "O'Neil", "Zed"}));
        QVERIFY(List()->selectedItems().isEmpty());
        QVERIFY(!Password()->isEnabled());
        QVERIFY(!Button("btnOK")->isEnabled());
        QVERIFY(!Button("btnRemove")->isEnabled());
        QVERIFY(Button("btnNewUser")->isEnabled());
        QVERIFY(Button("btnCancel")->isEnabled());
        // The background picture lies beneath every control.
        for (QWidget* control : {static_cast<QWidget*>(List()), static_cast<QWidget*>(Password()),
                 static_cast<QWidget*>(Button("btnOK")), static_cast<QWidget*>(Button("btnNewUser"))}) {
            // childAt at each control's centre must hit that control or one of its children; a
            // background picture stacked above would be returned instead and fail here.
            QWidget* shown = m_form->childAt(control->geometry().center());
            QVERIFY2(shown == control || control->isAncestorOf(shown), qPrintable(control->objectName()));
        }

        // A disabled OK takes no press.
        QTest::mouseClick(Button("btnOK"), Qt::LeftButton);
        // A click on the disabled OK must neither close the form nor raise a prompt.
        QVERIFY(m_form->isVisible());
        QVERIFY(m_prompts->shown.empty());

        // An empty Users table gives an empty list.
        for (const char* name : {"Anna", "bob", "Zed", "O'Neil", "carl"})
            RemoveUser(QString::fromUtf8(name));
        // After every user row is gone, reactivating empties the list, so FormActivate rebuilds it
        // rather than adding to it.
        m_form->FormActivate();
        QCOMPARE(List()->count(), 0);
    }

    // Selecting a pupil enables the password box, OK and Remove and moves focus to the password;
    // switching to another pupil keeps the typed text, still masked.
    void selectingEnablesThePasswordAndKeepsTypedText()
    {
        AddPupil(QStringLiteral("bob"), QStringLiteral("x"));
        m_form->FormActivate();
        Select(QStringLiteral("Anna"));
        QVERIFY(Password()->isEnabled());
        QVERIFY(Button("btnOK")->isEnabled());
        QVERIFY(Button("btnRemove")->isEnabled());
        QCOMPARE(m_form->focusWidget(), Password());
        QTest::keyClicks(Password(), QStringLiteral("abc"));
        Select(QStringLiteral("bob"));
        QCOMPARE(Password()->text(), QStringLiteral("abc"));
        QCOMPARE(Password()->echoMode(), QLineEdit::Password);
    }

    void okEntersOrRefuses_data()
    {
        // The row value "hash" stands for the stored hash of "Blue Sky"; any other value is stored
        // as clear text.
        QTest::addColumn<QString>("stored"); // "hash" for the hash of "Blue Sky"
        QTest::addColumn<bool>("masterSet"); // the master password "Teach3R"
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enters");
        // Hashed and clear-text passwords both match in any case, the master password lets any
        // pupil in, in any case, and a blank password is refused when no master is set.
        QTest::newRow("same password") << "hash" << false << "Blue Sky" << true;
        QTest::newRow("other capitals") << "hash" << false << "bLUE sKY" << true;
        QTest::newRow("wrong password") << "hash" << false << "Blue" << false;
        QTest::newRow("clear text in any case") << "Plain" << false << "PLAIN" << true;
        QTest::newRow("clear text, wrong") << "Plain" << false << "plan" << false;
        QTest::newRow("master password in any case") << "hash" << true << "tEACH3r" << true;
        QTest::newRow("master set, wrong text") << "hash" << true << "teach" << false;
        QTest::newRow("no master password, blank") << "hash" << false << "" << false;
    }
    void okEntersOrRefuses()
    {
        QFETCH(QString, stored);
        QFETCH(bool, masterSet);
        QFETCH(QString, typed);
        QFETCH(bool, enters);
        // The apostrophe in the name also puts quoting of names through the lookup.
        const int32_t pupil = AddPupil(QStringLiteral("Kate's Sister"), stored == "hash" ? m_blueSkyHash : stored);
        // An empty QString means no master password is set.
        gMasterPassword = masterSet ? m_masterHash : QString();
        Splash::instance().show();
        m_form->FormActivate();

        Select(QStringLiteral("Kate's Sister"));
        QTest::keyClicks(Password(), typed);
        PictureButton* ok = Button("btnOK");
        // Press and release are sent apart so the test can see OK drawn pressed in between and
        // acting only on the release.
        QTest::mousePress(ok, Qt::LeftButton);
        QVERIFY(ok->ShowsPressed());
        QVERIFY(m_prompts->shown.empty()); // nothing happens before the release
        QTest::mouseRelease(ok, Qt::LeftButton);
        QVERIFY(!ok->ShowsPressed());

        // Success sets UserID and hides both form and splash with no prompt; refusal shows one OK
        // box titled "Login", keeps form, splash and selection, and returns focus to the password
        // with all its text selected so the next typing replaces it.
        if (enters) {
            QCOMPARE(m_form->UserID, pupil);
            QVERIFY(!m_form->isVisible());
            QVERIFY(!Splash::instance().isVisible());
            QVERIFY(m_prompts->shown.empty());
        } else {
            QCOMPARE(m_prompts->texts(), QStringList {QStringLiteral("Invalid Password, try again!")});
            QCOMPARE(m_prompts->shown[0].title, QStringLiteral("Login"));
            QCOMPARE(m_prompts->shown[0].buttons, Buttons::Ok);
            QVERIFY(m_form->isVisible());
            QVERIFY(Splash::instance().isVisible());
            QCOMPARE(SelectedName(), QStringLiteral("Kate's Sister"));
            QCOMPARE(m_form->focusWidget(), Password());
            QCOMPARE(Password()->text(), typed);
            QCOMPARE(Password()->selectedText(), typed);
        }
    }

    // Both Return and Enter act as OK; after the refusal the selected wrong text is overwritten,
    // "blue sky" then matches in any case, and the single recorded prompt is the earlier refusal.
    void enterInThePasswordBoxIsOk()
    {
        Select(QStringLiteral("Anna"));
        QTest::keyClicks(Password(), QStringLiteral("wrong"));
        QTest::keyClick(Password(), Qt::Key_Return);
        QCOMPARE(m_prompts->texts(), QStringList {QStringLiteral("Invalid Password, try again!")});
        QVERIFY(!Button("btnOK")->ShowsPressed());
        QCOMPARE(Password()->selectedText(), QStringLiteral("wrong"));

        QTest::keyClicks(Password(), QStringLiteral("blue sky")); // replaces the selected text
        QTest::keyClick(Password(), Qt::Key_Enter);
        QCOMPARE(m_form->UserID, m_anna);
        QVERIFY(!m_form->isVisible());
        QCOMPARE(m_prompts->shown.size(), size_t(1));
    }

    // The master answer is compared without case; with no master set, no answer removes a pupil,
    // not even a blank one.
    void removeNeedsTheMasterPassword_data()
    {
        QTest::addColumn<bool>("masterSet"); // the master password "Teach3R"
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("removed");
        QTest::newRow("capital master, lower-case answer") << true << false << "teach3r" << true;
        QTest::newRow("capital master, typed as chosen") << true << false << "Teach3R" << true;
        QTest::newRow("wrong answer") << true << false << "teacher" << false;
        QTest::newRow("master set, cancelled") << true << true << "" << false;
        QTest::newRow("none set, blank answer") << false << false << "" << false;
        QTest::newRow("none set, cancelled") << false << true << "" << false;
    }
    void removeNeedsTheMasterPassword()
    {
        QFETCH(bool, masterSet);
        QFETCH(bool, cancelled);
        QFETCH(QString, answer);
        QFETCH(bool, removed);
        const int32_t bob = AddPupil(QStringLiteral("bob"), QStringLiteral("x"));
        gMasterPassword = masterSet ? m_masterHash : QString();
        m_form->FormActivate();
        Select(QStringLiteral("Anna"));
        QTest::keyClicks(Password(), QStringLiteral("abc"));
        // The answer is queued before Remove is pressed because the master-password box is asked
        // and answered within that press.
        if (cancelled)
            m_prompts->cancelInput();
        else
            m_prompts->type(answer);

        Press(Button("btnRemove"));

        // Whatever the row, exactly one masked input box titled "Remove User" is asked, no message
        // box follows, the form stays, and bob's row survives.
        QCOMPARE(m_prompts->inputPrompts, QStringList {QStringLiteral("Please enter Master Password")});
        QCOMPARE(m_prompts->inputTitles, QStringList {QStringLiteral("Remove User")});
        QCOMPARE(m_prompts->inputMasked, std::vector<bool> {true});
        QVERIFY(m_prompts->shown.empty());
        QVERIFY(m_form->isVisible());
        QCOMPARE(gDB->OpenTable(QStringLiteral("Users"), {{QStringLiteral("ID"), bob}}).RecordCount(), 1);
        // On removal Anna's row is gone and the list is rebuilt with nothing selected and an
        // empty, disabled password; otherwise selection and typed text are kept as they were.
        if (removed) {
            QCOMPARE(Entries(List()), QStringList {QStringLiteral("bob")});
            QCOMPARE(gDB->OpenTable(QStringLiteral("Users"), {{QStringLiteral("ID"), m_anna}}).RecordCount(), 0);
            QVERIFY(List()->selectedItems().isEmpty());
            QVERIFY(Password()->text().isEmpty());
            QVERIFY(!Password()->isEnabled());
            QVERIFY(!Button("btnOK")->isEnabled());
            QVERIFY(!Button("btnRemove")->isEnabled());
        } else {
            QCOMPARE(Entries(List()), (QStringList {"Anna", "bob"}));
            QCOMPARE(SelectedName(), QStringLiteral("Anna"));
            QCOMPARE(Password()->text(), QStringLiteral("abc"));
        }
    }

    // WhenShown fills and confirms the dialog while it is open inside the New User press; the new
    // pupil logs in at once, and the stored password matches "pw" although "Pw" was typed.
    void aNewPupilEntersAtOnce()
    {
        Splash::instance().show();
        frmNewUser& dialog = frmNewUser::instance();
        WhenShown(dialog, [&dialog] {
            QTest::keyClicks(Find<QLineEdit>(dialog, "txtUserName"), QStringLiteral("Dora"));
            QTest::keyClicks(Find<QLineEdit>(dialog, "txtPassword"), QStringLiteral("Pw"));
            QTest::mouseClick(Find<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
        });
        Press(Button("btnNewUser"));

        QVERIFY(!dialog.isVisible());
        QVERIFY(m_form->UserID > m_anna);
        QVERIFY(!m_form->isVisible());
        QVERIFY(!Splash::instance().isVisible());
        Recordset dora = gDB->OpenTable(QStringLiteral("Users"), {{QStringLiteral("ID"), m_form->UserID}});
        QCOMPARE(dora.Text(QStringLiteral("User Name")), QStringLiteral("Dora"));
        QVERIFY(PasswordMatches(QStringLiteral("pw"), dora.Text(QStringLiteral("Password"))));
    }

    // Escape closes the dialog; both its boxes were empty when shown, and the login form comes
    // back reset, nothing selected and the password cleared and disabled.
    void aCancelledNewPupilLeavesTheLoginFreshlyReset()
    {
        Select(QStringLiteral("Anna"));
        QTest::keyClicks(Password(), QStringLiteral("abc"));
        frmNewUser& dialog = frmNewUser::instance();
        QString boxesWhenShown = QStringLiteral("not shown");
        WhenShown(dialog, [&dialog, &boxesWhenShown] {
            boxesWhenShown = Find<QLineEdit>(dialog, "txtUserName")->text() + Find<QLineEdit>(dialog, "txtPassword")->text();
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        Press(Button("btnNewUser"));

        QCOMPARE(boxesWhenShown, QString());
        QVERIFY(m_form->isVisible());
        QCOMPARE(Entries(List()), QStringList {QStringLiteral("Anna")});
        QVERIFY(List()->selectedItems().isEmpty());
        QVERIFY(Password()->text().isEmpty());
        QVERIFY(!Password()->isEnabled());
        QVERIFY(!Button("btnOK")->isEnabled());
    }

    // An empty message means the pupil is expected to be created; an empty title means the
    // expected box has an empty title.
    void newUserDialogChecksItsBoxes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message"); // empty: the pupil is created
        QTest::addColumn<QString>("title");
        QTest::newRow("blank name") << "" << "pw" << "Username can not be blank." << "";
        QTest::newRow("blank password") << "Eve" << "" << "Password can not be blank." << "";
        // "ANNA" is refused because names are compared without case.
        QTest::newRow("name taken in other case") << "ANNA" << "pw" << kDuplicateUserNameText << "Duplicate User Name";
        // A name of blanks passes the blank check and is stored as typed, since the check below
        // compares with the unchanged name.
        QTest::newRow("name of blanks") << "   " << "pw" << "" << "";
        QTest::newRow("apostrophe") << "O'Neil" << "pw" << "" << "";
    }
    void newUserDialogChecksItsBoxes()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(QString, title);
        frmNewUser dialog;
        dialog.show();
        dialog.FormActivate();
        QTest::keyClicks(Find<QLineEdit>(dialog, "txtUserName"), name);
        QTest::keyClicks(Find<QLineEdit>(dialog, "txtPassword"), password);
        // Return in the password box submits the dialog.
        QTest::keyClick(Find<QLineEdit>(dialog, "txtPassword"), Qt::Key_Return); // Enter is OK

        if (message.isEmpty()) {
            QVERIFY(m_prompts->shown.empty());
            QVERIFY(!dialog.isVisible());
            QVERIFY(dialog.UserID > m_anna);
            QCOMPARE(gDB->OpenTable(QStringLiteral("Users"), {{QStringLiteral("ID"), dialog.UserID}})
                         .Text(QStringLiteral("User Name")),
                name);
        } else {
            QCOMPARE(m_prompts->texts(), QStringList {message});
            QCOMPARE(m_prompts->shown[0].title, title);
            QVERIFY(dialog.isVisible());
            QCOMPARE(Find<QLineEdit>(dialog, "txtUserName")->text(), name);
            QCOMPARE(Find<QLineEdit>(dialog, "txtPassword")->text(), password);
            // On a refusal Anna stays the only user row.
            QCOMPARE(gDB->OpenTable(QStringLiteral("Users")).RecordCount(), 1);
        }
    }

    // A name the keyboard cannot give but a paste can, holding a character
    // the database would give back as another: refused with the message of
    // the users code; the dialog stays with what was typed, and nobody is added.
    void aPastedNameTheDatabaseCannotKeepIsRefused()
    {
        frmNewUser dialog;
        dialog.show();
        dialog.FormActivate();
        // The name reaches the box through the clipboard and Ctrl+V, the path the comment above
        // describes.
        const QString name = QStringLiteral("Dora") + QChar(0xFFFF);
        QGuiApplication::clipboard()->setText(name);
        QTest::keyClick(Find<QLineEdit>(dialog, "txtUserName"), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Find<QLineEdit>(dialog, "txtUserName")->text(), name);
        QTest::keyClicks(Find<QLineEdit>(dialog, "txtPassword"), QStringLiteral("pw"));
        QTest::keyClick(Find<QLineEdit>(dialog, "txtPassword"), Qt::Key_Return);

        // The expected text comes from UnusableUserNameText for that character, so the test does
        // not restate the wording; UserID stays -1.
        QCOMPARE(m_prompts->texts(), QStringList {UnusableUserNameText(0xFFFF)});
        QCOMPARE(m_prompts->shown[0].title, kUnusableUserNameTitle);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.UserID, -1);
        QCOMPARE(Find<QLineEdit>(dialog, "txtUserName")->text(), name);
        QCOMPARE(gDB->OpenTable(QStringLiteral("Users")).RecordCount(), 1);
    }

    // A pupil the database refuses (another program holds it locked) is
    // reported; the dialog stays with what was typed and no half pupil is left.
    void aNewPupilTheDatabaseRefusesIsReportedAndTheDialogStays()
    {
        frmNewUser dialog;
        dialog.show();
        dialog.FormActivate();
        QTest::keyClicks(Find<QLineEdit>(dialog, "txtUserName"), QStringLiteral("Eve"));
        QTest::keyClicks(Find<QLineEdit>(dialog, "txtPassword"), QStringLiteral("pw"));
        {
            // The lock lives only around the Return key, so the create runs while the file is
            // locked and the lock is gone before the checks reopen tables.
            DatabaseLock lock(m_content->Path());
            QVERIFY(lock.locked());
            QTest::keyClick(Find<QLineEdit>(dialog, "txtPassword"), Qt::Key_Return);
        }
        QCOMPARE(m_prompts->shown.size(), size_t(1));
        QVERIFY2(m_prompts->shown[0].text.contains(QLatin1String("locked")), qPrintable(m_prompts->shown[0].text));
        QVERIFY(dialog.isVisible());
        QCOMPARE(Find<QLineEdit>(dialog, "txtUserName")->text(), QStringLiteral("Eve"));
        QCOMPARE(gDB->OpenTable(QStringLiteral("Users")).RecordCount(), 1);
        // Every UserContainers row still belongs to Anna, so the refused create left no container
        // rows behind.
        QCOMPARE(gDB->OpenTable(QStringLiteral("UserContainers"), {{QStringLiteral("User ID"), m_anna}}).RecordCount(),
                 gDB->OpenTable(QStringLiteral("UserContainers")).RecordCount());
    }

    // Anna's row is deleted after she is selected; OK then reports her quoted name under "Login"
    // and rebuilds the list without her, nothing selected.
    void aPupilWhoseRowVanishedIsReportedAndTheListRefreshed()
    {
        AddPupil(QStringLiteral("bob"), QStringLiteral("x"));
        m_form->FormActivate();
        Select(QStringLiteral("Anna"));
        QTest::keyClicks(Password(), QStringLiteral("Blue Sky"));
        RemoveUser(QStringLiteral("Anna")); // from another machine, say

        Press(Button("btnOK"));
        QCOMPARE(m_prompts->shown.size(), size_t(1));
        QVERIFY(m_prompts->shown[0].text.contains(QStringLiteral("\"Anna\"")));
        QCOMPARE(m_prompts->shown[0].title, QStringLiteral("Login"));
        QVERIFY(m_form->isVisible());
        QCOMPARE(Entries(List()), QStringList {QStringLiteral("bob")});
        QVERIFY(List()->selectedItems().isEmpty());
    }

    // Escape does not close the form; Cancel leaves UserID at -1 and hides the form but, unlike a
    // login, leaves the splash showing.
    void cancelLeavesWithoutAPupilAndKeepsTheTitleScreen()
    {
        Splash::instance().show();
        Select(QStringLiteral("Anna"));
        QTest::keyClick(m_form.get(), Qt::Key_Escape); // no way out but the buttons
        QVERIFY(m_form->isVisible());
        Press(Button("btnCancel"));
        QCOMPARE(m_form->UserID, -1);
        QVERIFY(!m_form->isVisible());
        QVERIFY(Splash::instance().isVisible());
    }

    // Anna's progress is written first so loading can be checked; LoginUser shows the shared
    // frmLogin instance, and on cancel it returns false and leaves the previous gUserID and
    // gUserName alone.
    void loginUserLoadsThePupilOrLeavesTheGlobals()
    {
        Recordset row = gDB->OpenTable(QStringLiteral("Users"), {{QStringLiteral("ID"), m_anna}});
        row.Edit();
        row.SetValue(QStringLiteral("Current Shot"), 3);
        row.SetValue(QStringLiteral("ElapsedTime"), 0.5);
        row.Update();

        frmLogin& login = frmLogin::instance();
        WhenShown(login, [&login] {
            auto* list = Find<QListWidget>(login, "UserList");
            // Selects the item directly rather than by a click, since the form is the shared
            // instance rather than m_form.
            list->findItems(QStringLiteral("Anna"), Qt::MatchExactly).first()->setSelected(true);
            QTest::keyClicks(Find<QLineEdit>(login, "txtPassword"), QStringLiteral("BLUE SKY"));
            QTest::keyClick(Find<QLineEdit>(login, "txtPassword"), Qt::Key_Return);
        });
        QVERIFY(LoginUser());
        QCOMPARE(gUserID, m_anna);
        QCOMPARE(gUserName, QStringLiteral("Anna"));
        QCOMPARE(gCurrShotNum, int16_t(3));
        QCOMPARE(gElapsedTime, 0.5f);
        QVERIFY(!gHasWonGame);

        gUserID = 77;
        gUserName = QStringLiteral("previous pupil");
        WhenShown(login, [&login] { Press(Find<PictureButton>(login, "btnCancel")); });
        QVERIFY(!LoginUser());
        QCOMPARE(gUserID, 77);
        QCOMPARE(gUserName, QStringLiteral("previous pupil"));
    }

private:
    // The value Update returns is taken as the new row's ID and passed to the "Make New User"
    // query.
    int32_t AddPupil(const QString& name, const QString& storedPassword)
    {
        Recordset users = gDB->OpenTable(QStringLiteral("Users"), {{QStringLiteral("User Name"), name}});
        users.AddNew();
        users.SetValue(QStringLiteral("User Name"), name);
        users.SetValue(QStringLiteral("Password"), storedPassword);
        users.SetValue(QStringLiteral("Current Shot"), 0);
        const auto id = static_cast<int32_t>(users.Update());
        gDB->Run(QStringLiteral("Make New User"), {{QStringLiteral("User ID"), id}});
        return id;
    }

    // Clicks the item's centre in the viewport as a user would; a failing QVERIFY here returns
    // from this helper only, so the failure is recorded but the calling test keeps running.
    void Select(const QString& name)
    {
        QListWidgetItem* item = List()->findItems(name, Qt::MatchExactly).value(0);
        QVERIFY(item);
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, List()->visualItemRect(item).center());
        QCOMPARE(SelectedName(), name);
    }

    // Returns an empty string when nothing is selected.
    QString SelectedName()
    {
        const QList<QListWidgetItem*> selected = List()->selectedItems();
        return selected.isEmpty() ? QString() : selected.first()->text();
    }

    // Looked up on each call, so the controls always belong to the current m_form.
    QListWidget* List() { return Find<QListWidget>(*m_form, "UserList"); }
    QLineEdit* Password() { return Find<QLineEdit>(*m_form, "txtPassword"); }
    PictureButton* Button(const char* name) { return Find<PictureButton>(*m_form, name); }

    QString m_blueSkyHash;
    QString m_masterHash;
    std::unique_ptr<TinyDatabase> m_content;
    std::unique_ptr<RecordingPrompts> m_prompts;
    std::unique_ptr<frmLogin> m_form;
    // Stays -1 until init adds Anna.
    int32_t m_anna = -1;
};

QTEST_MAIN(LoginTest)
#include "LoginTest.moc"
