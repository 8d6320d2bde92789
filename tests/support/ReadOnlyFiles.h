#pragma once
// While alive, the files given count as read-only when a database opens:
// what a pupil's own process meets, where root (whom the tests may run as)
// may write any file whatever its permissions.
#include "engine/model/DbConnection.h"

#include <QStringList>

class ReadOnlyFiles {
public:
    explicit ReadOnlyFiles(const QStringList& files)
    {
        SetFileWritableCheck([files](const QString& file) { return !files.contains(file); });
    }
    ~ReadOnlyFiles() { SetFileWritableCheck({}); }
    ReadOnlyFiles(const ReadOnlyFiles&) = delete;
    ReadOnlyFiles& operator=(const ReadOnlyFiles&) = delete;
};
