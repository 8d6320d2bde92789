#pragma once
// Drives the title screen's dialogs as a pupil would: the login and new-user
// dialogs are modal, so each step is queued to run once the dialog shows.
#include "frontend/title/PictureButton.h"
#include "frontend/title/frmLogin.h"
#include "frontend/title/frmNewUser.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace gamedriver {

// Runs `step` once `window` is showing (inside its modal loop).
inline void WhenShown(QWidget& window, std::function<void()> step)
{
    QTimer::singleShot(5, &window, [&window, step] {
        if (window.isVisible())
            step();
        else
            WhenShown(window, step);
    });
}

template <typename Widget>
Widget* Find(QWidget& window, const char* name)
{
    auto* widget = window.findChild<Widget*>(QString::fromLatin1(name));
    Q_ASSERT_X(widget, "Find", name);
    return widget;
}

// A press and release with the mouse, as the pupil clicks a picture button.
inline void Click(QWidget* button, Qt::MouseButton mouse = Qt::LeftButton)
{
    QTest::mousePress(button, mouse);
    QTest::mouseRelease(button, mouse);
}

inline void ClickPictureButton(QWidget& window, const char* name) { Click(Find<PictureButton>(window, name)); }

// Clicks the pupil's name in the login list; false when the name is not listed.
inline bool ChooseName(const QString& name)
{
    auto* list = Find<QListWidget>(frmLogin::instance(), "UserList");
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
    return true;
}

// Queues a login: the name chosen, the password typed, Enter pressed.
inline void QueueLogin(const QString& name, const QString& password)
{
    WhenShown(frmLogin::instance(), [name, password] {
        if (!ChooseName(name)) {
            ClickPictureButton(frmLogin::instance(), "btnCancel");
            return;
        }
        auto* box = Find<QLineEdit>(frmLogin::instance(), "txtPassword");
        QTest::keyClicks(box, password);
        QTest::keyClick(box, Qt::Key_Return);
    });
}

inline void QueueCancelLogin()
{
    WhenShown(frmLogin::instance(), [] { ClickPictureButton(frmLogin::instance(), "btnCancel"); });
}

// Queues New User in the login dialog, then the name and password in the
// new-user dialog and its OK; the new pupil enters at once.
inline void QueueNewPupil(const QString& name, const QString& password)
{
    WhenShown(frmLogin::instance(), [name, password] {
        WhenShown(frmNewUser::instance(), [name, password] {
            QTest::keyClicks(Find<QLineEdit>(frmNewUser::instance(), "txtUserName"), name);
            QTest::keyClicks(Find<QLineEdit>(frmNewUser::instance(), "txtPassword"), password);
            QTest::mouseClick(Find<QWidget>(frmNewUser::instance(), "cmdOK"), Qt::LeftButton);
        });
        ClickPictureButton(frmLogin::instance(), "btnNewUser");
    });
}

// Queues removing a pupil from the login dialog (the master password is
// answered through the prompts), then Cancel.
inline void QueueRemovePupilThenCancel(const QString& name)
{
    WhenShown(frmLogin::instance(), [name] {
        ChooseName(name);
        ClickPictureButton(frmLogin::instance(), "btnRemove");
        ClickPictureButton(frmLogin::instance(), "btnCancel");
    });
}

} // namespace gamedriver

#include "engine/app/GameFlow.h"
#include "support/FakeSoundBackend.h"

namespace gamedriver {

// Starts a game as the title screen's Start does, logging in as `name`.
inline void StartGameAs(const QString& name, const QString& password)
{
    QueueLogin(name, password);
    StartGame();
}

// How often the sound loaded from `file` (e.g. "Click.wav") was played.
inline int PlaysOf(const FakeSoundBackend& sounds, const QString& file)
{
    int plays = 0;
    for (const auto& [device, path] : sounds.opened) {
        if (path.endsWith(u'/' + file, Qt::CaseInsensitive))
            plays += int(sounds.commands.count(QStringLiteral("%1 play").arg(device)));
    }
    return plays;
}

// True when no wave device is left open.
inline bool NoSoundOpen(const FakeSoundBackend& sounds)
{
    for (const auto& [device, mode] : sounds.modes) {
        if (mode != WaveMode::Closed)
            return false;
    }
    return true;
}

} // namespace gamedriver
