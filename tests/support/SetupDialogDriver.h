#pragma once
// Plays the user of the resource-directory dialog while the code under test
// shows it modally: each showing runs the next queued action, which must end
// that showing (OK, Quit or the close box). A showing with no action left is
// counted and answered with Quit, so a test that loops on the dialog ends
// (with ProgramEnded) instead of hanging.
#include "frontend/setup/frmSetup.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QFileSystemModel>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QtCore/qtestsupport_core.h>
#include <deque>
#include <functional>

class SetupDialogDriver {
public:
    using Action = std::function<void(frmSetup&)>;

    SetupDialogDriver()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
        m_timer.start(5);
    }

    SetupDialogDriver& Then(Action action)
    {
        m_actions.push_back(std::move(action));
        return *this;
    }

    int showings = 0;
    int unexpectedShowings = 0;

    // The item of the folder list that stands for `folder` (waits until the
    // list has read it from disk).
    static QModelIndex FolderItem(frmSetup& dialog, const QString& folder)
    {
        auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("Dir1"));
        auto* shown = qobject_cast<QAbstractProxyModel*>(tree->model());
        auto* files = qobject_cast<QFileSystemModel*>(shown->sourceModel());
        QModelIndex item;
        const bool listed = QTest::qWaitFor([&] {
            item = shown->mapFromSource(files->index(folder));
            return item.isValid();
        }, 5000);
        if (!listed)
            qWarning("the folder list never showed %s", qPrintable(folder));
        return item;
    }

    // Opens a folder as a double-click on its item does.
    static void OpenFolder(frmSetup& dialog, const QString& folder)
    {
        auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("Dir1"));
        emit tree->doubleClicked(FolderItem(dialog, folder));
    }

    static void Press(frmSetup& dialog, const char* button)
    {
        dialog.findChild<QPushButton*>(QString::fromLatin1(button))->click();
    }

private:
    void Tick()
    {
        auto* dialog = qobject_cast<frmSetup*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || m_busy)
            return;
        m_busy = true;
        ++showings;
        if (m_actions.empty()) {
            ++unexpectedShowings;
            Press(*dialog, "btnCancel");
        } else {
            const Action action = std::move(m_actions.front());
            m_actions.pop_front();
            action(*dialog);
        }
        m_busy = false;
    }

    QTimer m_timer;
    std::deque<Action> m_actions;
    bool m_busy = false;
};
