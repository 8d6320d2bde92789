#pragma once
// The few error types that travel from deep in the engine to the place that
// ends an action (the hover tick, the click, the game start).
#include <QString>
#include <stdexcept>

class GameError : public std::runtime_error {
public:
    explicit GameError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// A script line the interpreter cannot carry out: too few words, a state word
// that is not a number, a condition without its three parts, no current set.
class ScriptError : public GameError { using GameError::GameError; };

// An index outside a list of the scene model.
class SubscriptError : public GameError { using GameError::GameError; };

// A 16-bit sum that does not fit (the hit test).
class OverflowError : public GameError { using GameError::GameError; };

// A name that the current set does not hold (a container).
class NotFoundError : public GameError { using GameError::GameError; };

// The game database cannot be opened, or lacks a table, query, parameter or field.
class DatabaseError : public GameError { using GameError::GameError; };

// The game database is held locked by another program, which may let it go
// at any moment: the same step tried again later may well work.
class DatabaseBusy : public DatabaseError { using DatabaseError::DatabaseError; };

// A change of the pupil's progress that the game database refused (locked by
// another program, a full disk): the change has not been made in memory
// either. Its message is for the pupil: what was not kept, in the pupil's
// words, then the database's reason.
class ProgressNotSaved : public DatabaseError {
public:
    ProgressNotSaved(const QString& notSaved, const QString& reason)
        : DatabaseError(notSaved + QStringLiteral("\n\n") + reason), m_reason(reason)
    {
    }
    // Refused for the reason `cause`, which says whether the database was busy.
    ProgressNotSaved(const QString& notSaved, const DatabaseError& cause)
        : ProgressNotSaved(notSaved, cause.message())
    {
        m_busy = dynamic_cast<const DatabaseBusy*>(&cause) != nullptr;
    }
    // The database's reason alone, for a caller whose own message replaces the pupil's words.
    const QString& reason() const { return m_reason; }
    // Refused only because another program held the database: a later try may work.
    bool databaseBusy() const { return m_busy; }

private:
    QString m_reason;
    bool m_busy = false;
};

// A ".set" scenario file that cannot be opened, read or written.
class SetFileError : public GameError { using GameError::GameError; };

// A file of the resource directory that cannot be read (leads to the CD prompt).
class ResourceError : public GameError { using GameError::GameError; };

// A wave device refused a command; the sound manager turns digital sounds off.
class SoundDeviceError : public GameError { using GameError::GameError; };

// Thrown instead of ending the process when a test has asked for that.
class ProgramEnded : public std::exception {
public:
    const char* what() const noexcept override { return "program ended"; }
};
