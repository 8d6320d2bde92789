/*
 * Reads and writes the set-file byte format: SetFileReader walks an in-memory byte array with a
 * position cursor, checks that each field's bytes are there before it takes them, and throws a
 * SetFileError subtype that names the file; SetFileWriter appends the same fields to a growing
 * array. ParseSetFile and SerializeSet hand a reader or writer to cSet, whose record methods
 * decide the order of the fields. Text converts between QString and Windows-1252 through one
 * 32-entry table for bytes 0x80 to 0x9F. ReadSetFileBytes and WriteSetFileBytes move the bytes
 * between disk and memory.
 */
#include "engine/model/SetFile.h"

#include "engine/base/Prompts.h"
#include "engine/model/cSet.h"

#include <QFile>
#include <QSaveFile>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Bytes 0x80 to 0x9F of Windows-1252; above them the code page is Latin-1.
// The five it leaves undefined keep the control character of their number.
constexpr std::array<char16_t, 32> kHighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString quoted(const QString& fileName) { return QLatin1Char('"') + fileName + QLatin1Char('"'); }

// Spaces only: other blanks (tabs, line ends) belong to the text.
QString trimSpaces(const char* bytes, int size)
{
    // Only spaces are cut from each end: "  ab  " with size 6 gives begin 2 and end 4, so "ab" is
    // converted; a field of all spaces gives begin == end and an empty string.
    int begin = 0;
    int end = size;
    while (begin < end && bytes[begin] == ' ')
        ++begin;
    while (end > begin && bytes[end - 1] == ' ')
        --end;
    return FromWindows1252(bytes + begin, end - begin);
}

} // namespace

std::optional<char> ToWindows1252(QChar c)
{
    const char16_t u = c.unicode();
    // Code points 0x00 to 0x7F and 0xA0 to 0xFF are the same number as a byte, so U+00E9 becomes
    // byte 0xE9.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    // A linear search of the 32 table entries, where index i stands for byte 0x80 + i: a match at
    // index 3 gives byte 0x83.
    for (size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == u)
            return char(0x80 + i);
    }
    // Any code point above 0xFF that is not in the table, such as U+0100, has no byte.
    return std::nullopt;
}

QString FromWindows1252(const char* bytes, qsizetype size)
{
    // Leaving the text uninitialized is fine, because the loop writes every one of the `size`
    // characters.
    QString text(size, Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < size; ++i) {
        // The cast to unsigned char keeps bytes above 0x7F in the range 128 to 255, so they do not
        // become negative.
        const auto b = static_cast<unsigned char>(bytes[i]);
        // A byte from 0x80 to 0x9F goes through the table: 0x85 reads kHighControls[5]. Every
        // other byte becomes the code point of the same number.
        out[i] = QChar(b >= 0x80 && b <= 0x9F ? kHighControls[b - 0x80] : char16_t(b));
    }
    return text;
}

// Empty text, or text whose every character has a byte, gives -1.
qsizetype FirstCharNotInWindows1252(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!ToWindows1252(text.at(i)))
            return i;
    }
    return -1;
}

SetFileReader::SetFileReader(QByteArray data, QString fileName)
    : m_data(std::move(data)), m_fileName(std::move(fileName))
{
    // 71 bytes (3 + 64 + 2 + 2) is the smallest possible set record, so shorter data is refused
    // before any field is read.
    if (m_data.size() < kSetRecordSize) {
        throw SetFileNotASet(QStringLiteral("The set file %1 is not a set file: it holds %2 bytes, and a set file holds at least %3.")
                                 .arg(quoted(m_fileName))
                                 .arg(m_data.size())
                                 .arg(kSetRecordSize));
    }
}

void SetFileReader::need(qsizetype bytes, const char* field) const
{
    // Every read calls need before it moves m_pos, so m_pos never passes the end and the
    // subtraction never goes below zero.
    if (m_data.size() - m_pos < bytes) {
        throw SetFileTruncated(QStringLiteral("The set file %1 is damaged: it ends at byte %2, where %3 needs %4 bytes.")
                                   .arg(quoted(m_fileName))
                                   .arg(m_data.size())
                                   .arg(QLatin1String(field))
                                   .arg(bytes));
    }
}

QString SetFileReader::readHeader(const QString& expected, const QString& mismatchTitle)
{
    // A tag is written as Latin-1, one byte per letter: "Set" takes 3 bytes and "HotSpot" takes 7,
    // the same sizes the record-size constants count.
    const auto size = expected.size();
    need(size, "the record header");
    const QString header = QString::fromLatin1(m_data.constData() + m_pos, size);
    m_pos += size;
    // A wrong tag only shows a message. The bytes stay read and the tag is returned as it was
    // read, so Save writes it back unchanged.
    if (header != expected)
        MsgBox(QStringLiteral("File badness"), Buttons::Ok, mismatchTitle);
    return header;
}

int16_t SetFileReader::readInt16(const char* field)
{
    need(2, field);
    const auto* p = reinterpret_cast<const unsigned char*>(m_data.constData() + m_pos);
    m_pos += 2;
    // Little-endian order: bytes 0x34 0x12 give 0x1234. Bytes 0xFF 0xFF give 0xFFFF, which the
    // signed cast makes -1.
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

QString SetFileReader::readText(const char* field)
{
    need(kSetTextFieldSize, field);
    const char* p = m_data.constData() + m_pos;
    m_pos += kSetTextFieldSize;
    return trimSpaces(p, kSetTextFieldSize);
}

int16_t SetFileReader::readCount(const char* field, int minRecordSize)
{
    const int16_t count = readInt16(field);
    // A negative count throws SetFileBadCount; m_pos - 2 is the byte where the count itself
    // starts.
    if (count < 0) {
        throw SetFileBadCount(QStringLiteral("The set file %1 is damaged: %2 at byte %3 is %4.")
                                  .arg(quoted(m_fileName), QLatin1String(field))
                                  .arg(m_pos - 2)
                                  .arg(count));
    }
    // The product is taken as qsizetype so it cannot overflow. For example, 1000 shots at
    // kShotRecordSize (200 bytes) need 200000 bytes; if fewer follow, the error comes before any
    // record list is allocated. This is only a lower bound, so need still catches records that
    // break off later.
    if (qsizetype(count) * minRecordSize > m_data.size() - m_pos) {
        throw SetFileTruncated(QStringLiteral("The set file %1 is damaged: %2 at byte %3 is %4, but only %5 bytes follow.")
                                   .arg(quoted(m_fileName), QLatin1String(field))
                                   .arg(m_pos - 2)
                                   .arg(count)
                                   .arg(m_data.size() - m_pos));
    }
    return count;
}

void SetFileReader::expectEnd() const
{
    if (m_pos != m_data.size()) {
        throw SetFileNotASet(QStringLiteral("The set file %1 is damaged: %2 bytes follow its last record at byte %3.")
                                 .arg(quoted(m_fileName))
                                 .arg(m_data.size() - m_pos)
                                 .arg(m_pos));
    }
}

void SetFileWriter::writeHeader(const QString& header) { m_data.append(header.toLatin1()); }

void SetFileWriter::writeInt16(int16_t value)
{
    // Writes the two's-complement value low byte first, the mirror of readInt16: -1 becomes 0xFFFF
    // and is written as FF FF.
    const auto u = static_cast<uint16_t>(value);
    m_data.append(static_cast<char>(u & 0xFF));
    m_data.append(static_cast<char>(u >> 8));
}

void SetFileWriter::writeText(const QString& text)
{
    const qsizetype start = m_data.size();
    // The whole 64-byte field is filled with spaces first, so the bytes past the text stay as
    // padding.
    m_data.resize(start + kSetTextFieldSize, ' ');
    char* field = m_data.data() + start;
    // The text is cut at 64 UTF-16 units: a 70-character name writes only its first 64.
    const qsizetype size = std::min<qsizetype>(text.size(), kSetTextFieldSize);
    const QChar* chars = text.constData();
    for (qsizetype i = 0; i < size; ++i)
        field[i] = ToWindows1252(chars[i]).value_or('?');
}

std::shared_ptr<cSet> ParseSetFile(const QByteArray& data, const QString& fileName)
{
    SetFileReader reader(data, fileName);
    auto set = std::make_shared<cSet>();
    // ReadRecords reads the records only; LoadAssets is not called, and nothing checks for bytes
    // left after the last record.
    set->ReadRecords(reader);
    return set;
}

QByteArray SerializeSet(const cSet& set)
{
    SetFileWriter writer;
    set.Save(writer);
    return writer.data();
}

QByteArray ReadSetFileBytes(const QString& path, const QString& fileName)
{
    // Opened without blocking and checked on the open handle: opening a pipe
    // for reading would otherwise wait for a writer for ever, and a name
    // checked before opening may be another file by the time it is opened.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // The message takes errno straight after the failed open, before any other call can change it.
    if (fd < 0) {
        throw SetFileUnreadable(QStringLiteral("The set file %1 cannot be opened: %2.")
                                    .arg(quoted(fileName), QString::fromLocal8Bit(std::strerror(errno))));
    }
    struct stat info {};
    // fstat checks the descriptor that was actually opened. Here QFile does not own the descriptor
    // yet, so it has to be closed by hand.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw SetFileUnreadable(QStringLiteral("The set file %1 cannot be opened: it is not a regular file.").arg(quoted(fileName)));
    }
    QFile file;
    // After a successful open, AutoCloseHandle makes QFile close the descriptor, so the later
    // read-error throw does not leak it. Only a failed open closes it by hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw SetFileUnreadable(QStringLiteral("The set file %1 cannot be opened: %2.").arg(quoted(fileName), file.errorString()));
    }
    QByteArray data = file.readAll();
    // readAll reports no failure of its own, so the device error is checked afterwards.
    if (file.error() != QFileDevice::NoError) {
        throw SetFileUnreadable(QStringLiteral("The set file %1 cannot be read: %2.").arg(quoted(fileName), file.errorString()));
    }
    return data;
}

void WriteSetFileBytes(const QString& path, const QString& fileName, const QByteArray& data)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and renames it only on commit. A failed open, a short
    // write or a failed commit throws, and the old file stays in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        throw SetFileUnwritable(QStringLiteral("The set file %1 cannot be written: %2. The old file is kept.")
                                    .arg(quoted(fileName), file.errorString()));
    }
}
