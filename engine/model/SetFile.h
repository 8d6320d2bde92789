#pragma once
// The ".set" scenario file: a set record holding its shot records, which hold
// their hot-spot records. Fields follow one another with no padding: 16-bit
// little-endian integers, bare header tags, and 64-byte space-padded text
// fields in Windows-1252, the code page such files were written with. Counts
// drive the reading, so the reader checks every count against the bytes still
// there before it allocates anything; bytes after the last record are not read.
#include "engine/base/Errors.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class cSet;

// One error type for each way a set file can be bad; each names the file.
class SetFileMissing : public SetFileError { using SetFileError::SetFileError; };
class SetFileUnreadable : public SetFileError { using SetFileError::SetFileError; };
class SetFileTruncated : public SetFileError { using SetFileError::SetFileError; };
class SetFileBadCount : public SetFileError { using SetFileError::SetFileError; };
class SetFileNotASet : public SetFileError { using SetFileError::SetFileError; };
class SetFileUnwritable : public SetFileError { using SetFileError::SetFileError; };

constexpr int kSetTextFieldSize = 64;
constexpr int kSetRecordSize = 3 + 64 + 2 + 2;             // before its shots
constexpr int kShotRecordSize = 4 + 3 * 64 + 2 + 2;        // before its hot spots
constexpr int kHotSpotRecordSize = 7 + 7 * 2 + 2 * 64 + 2; // before its lines

// Reads the fields of a set file held in memory.
class SetFileReader {
public:
    SetFileReader(QByteArray data, QString fileName);

    // The header tag: as many bytes as `expected` has letters. A tag that
    // differs is shown as "File badness" with `mismatchTitle`, and reading goes on.
    QString readHeader(const QString& expected, const QString& mismatchTitle);
    int16_t readInt16(const char* field);
    // A 64-byte text field, without its leading and trailing spaces.
    QString readText(const char* field);
    // A count of records that each take at least `minRecordSize` bytes.
    int16_t readCount(const char* field, int minRecordSize);

    // Throws SetFileNotASet when bytes follow the last record. The game does
    // not ask this (the format has no end test); checks of our own content do.
    void expectEnd() const;
    qsizetype position() const { return m_pos; }
    const QString& fileName() const { return m_fileName; }

private:
    void need(qsizetype bytes, const char* field) const;

    QByteArray m_data;
    QString m_fileName;
    qsizetype m_pos = 0;
};

// Builds the bytes of a set file in memory.
class SetFileWriter {
public:
    void writeHeader(const QString& header);
    void writeInt16(int16_t value);
    // Left-aligned, cut at 64 characters, padded with spaces to 64 bytes; a
    // character Windows-1252 cannot hold is written as "?", as the system's
    // own conversion did.
    void writeText(const QString& text);
    const QByteArray& data() const { return m_data; }
    void reserve(qsizetype bytes) { m_data.reserve(bytes); }

private:
    QByteArray m_data;
};

// `count` records of type T read one after the other, then the empty spare
// slot. Built aside, so that a file that breaks off leaves its owner whole.
template <class T>
std::vector<std::shared_ptr<T>> ReadRecordList(SetFileReader& file, int16_t count)
{
    std::vector<std::shared_ptr<T>> records;
    records.reserve(size_t(count) + 1);
    for (int i = 0; i < count; ++i) {
        records.push_back(std::make_shared<T>());
        records.back()->Load(file);
    }
    records.push_back(nullptr);
    return records;
}

// The byte that stands for `c` in Windows-1252; none when the code page has
// no such character. The five bytes the code page leaves undefined stand for
// the control characters of the same number, so every byte reads and writes
// back unchanged.
std::optional<char> ToWindows1252(QChar c);
// `size` bytes of Windows-1252 as text.
QString FromWindows1252(const char* bytes, qsizetype size);
// The first character of `text` that Windows-1252 cannot hold; -1 when none.
qsizetype FirstCharNotInWindows1252(const QString& text);

// The set held in `data` (named `fileName` in messages), loaded whole; bytes
// after its last record are ignored.
std::shared_ptr<cSet> ParseSetFile(const QByteArray& data, const QString& fileName);
// The bytes of `set` as a set file.
QByteArray SerializeSet(const cSet& set);

// Reads the file `path` into memory; `fileName` names it in messages. Only a
// regular file is read: a pipe or a device is refused without waiting on it.
QByteArray ReadSetFileBytes(const QString& path, const QString& fileName);
// Replaces the file `path` safely: the bytes go to a temporary file in the
// same folder, which is then renamed over the old one.
void WriteSetFileBytes(const QString& path, const QString& fileName, const QByteArray& data);
