#pragma once
// Fakes and helpers shared by the tests.
#include "engine/base/Prompts.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <sys/resource.h>
#include <vector>

// Message boxes answered from a queue; every text and title is recorded.
// With the queue empty, a box is answered OK (Yes for Yes/No) and an input box
// is cancelled.
class FakePrompts : public IPrompts {
public:
    struct Shown {
        QString text;
        QString title;
        Buttons buttons;
    };

    FakePrompts() { SetPrompts(this); }
    ~FakePrompts() override { SetPrompts(nullptr); }

    Answer message(const QString& text, Buttons buttons, const QString& title) override;
    std::optional<QString> input(const QString& prompt, const QString& title, bool masked) override;

    void answer(Answer a) { answers.push_back(a); }
    void type(const QString& text) { typed.push_back({false, text}); }
    void cancelInput() { typed.push_back({true, QString()}); }
    QStringList texts() const;

    std::vector<Shown> shown;
    std::deque<Answer> answers;
    // Runs as each message box shows, before it is answered.
    std::function<void()> onMessage;
    struct Typed {
        bool cancel;
        QString text;
    };
    std::deque<Typed> typed;
    QStringList inputPrompts;
};

// While alive: EndProgramNow() throws ProgramEnded instead of ending the tests.
class CatchProgramEnd {
public:
    CatchProgramEnd();
    ~CatchProgramEnd();
};

// While alive: no file of this process can grow beyond one byte, as on a full
// disk. It holds for root too, where permission bits would not stop a write.
// The signal that would end the process at such a write is ignored meanwhile,
// so the write fails instead. Keep it alive around the writes under test only.
class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit m_old {};
    void (*m_oldHandler)(int) = nullptr;
};

// While alive: settings go to a temporary folder (XDG_CONFIG_HOME).
class TemporarySettings {
public:
    TemporarySettings();
    ~TemporarySettings();

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
    bool m_hadOld;
};

// Collects this process's warnings while alive.
class CapturedWarnings {
public:
    CapturedWarnings() : m_previous(qInstallMessageHandler(&Capture)) { lines().clear(); }
    ~CapturedWarnings() { qInstallMessageHandler(m_previous); }
    CapturedWarnings(const CapturedWarnings&) = delete;
    CapturedWarnings& operator=(const CapturedWarnings&) = delete;

    static QStringList& lines()
    {
        static QStringList captured;
        return captured;
    }

private:
    static void Capture(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type == QtWarningMsg)
            lines() << text;
    }
    QtMessageHandler m_previous;
};
