#pragma once
// Plays the user of the resource-directory dialog while the code under test
// shows it modally: each showing runs the next queued action, which must end
// that showing (OK, Quit or the close box). A showing with no action left is
// counted and answered with Quit, so a test that loops on the dialog ends
// (with ProgramEnded) instead of hanging.
#include "frontend/setup/frmSetup.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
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

    static QListWidget* FolderList(frmSetup& dialog)
    {
        return dialog.findChild<QListWidget*>(QStringLiteral("Dir1"));
    }

    // The entry of the folder list that stands for `folder`, or nullptr when
    // the list does not show it.
    static QListWidgetItem* FolderItem(frmSetup& dialog, const QString& folder)
    {
        QListWidget* list = FolderList(dialog);
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->data(frmSetup::FolderPathRole).toString() == folder)
                return list->item(row);
        }
        qWarning("the folder list does not show %s", qPrintable(folder));
        return nullptr;
    }

    // Opens a listed folder as a double-click on its entry does.
    static void OpenFolder(frmSetup& dialog, const QString& folder)
    {
        if (QListWidgetItem* item = FolderItem(dialog, folder))
            emit FolderList(dialog)->itemDoubleClicked(item);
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
