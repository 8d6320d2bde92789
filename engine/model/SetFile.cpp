#include "engine/model/SetFile.h"

#include "engine/app/Prompts.h"
#include "engine/model/cSet.h"

#include <QFile>
#include <QSaveFile>
#include <cstring>

namespace {

QString quoted(const QString& fileName) { return QLatin1Char('"') + fileName + QLatin1Char('"'); }

// Spaces only: other blanks (tabs, line ends) belong to the text.
QString trimSpaces(const char* bytes, int size)
{
    int begin = 0;
    int end = size;
    while (begin < end && bytes[begin] == ' ')
        ++begin;
    while (end > begin && bytes[end - 1] == ' ')
        --end;
    return QString::fromLatin1(bytes + begin, end - begin);
}

} // namespace

SetFileReader::SetFileReader(QByteArray data, QString fileName)
    : m_data(std::move(data)), m_fileName(std::move(fileName))
{
    if (m_data.size() < kSetRecordSize) {
        throw SetFileNotASet(QStringLiteral("The set file %1 is not a set file: it holds %2 bytes, and a set file holds at least %3.")
                                 .arg(quoted(m_fileName))
                                 .arg(m_data.size())
                                 .arg(kSetRecordSize));
    }
}

void SetFileReader::need(qsizetype bytes, const char* field) const
{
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
    const auto size = expected.size();
    need(size, "the record header");
    const QString header = QString::fromLatin1(m_data.constData() + m_pos, size);
    m_pos += size;
    if (header != expected)
        MsgBox(QStringLiteral("File badness"), Buttons::Ok, mismatchTitle);
    return header;
}

int16_t SetFileReader::readInt16(const char* field)
{
    need(2, field);
    const auto* p = reinterpret_cast<const unsigned char*>(m_data.constData() + m_pos);
    m_pos += 2;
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
    if (count < 0) {
        throw SetFileBadCount(QStringLiteral("The set file %1 is damaged: %2 at byte %3 is %4.")
                                  .arg(quoted(m_fileName), QLatin1String(field))
                                  .arg(m_pos - 2)
                                  .arg(count));
    }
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
    const auto u = static_cast<uint16_t>(value);
    m_data.append(static_cast<char>(u & 0xFF));
    m_data.append(static_cast<char>(u >> 8));
}

void SetFileWriter::writeText(const QString& text)
{
    const qsizetype start = m_data.size();
    m_data.resize(start + kSetTextFieldSize, ' ');
    char* field = m_data.data() + start;
    const qsizetype size = std::min<qsizetype>(text.size(), kSetTextFieldSize);
    const QChar* chars = text.constData();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = chars[i].unicode();
        field[i] = c < 0x100 ? static_cast<char>(c) : '?';
    }
}

std::shared_ptr<cSet> ParseSetFile(const QByteArray& data, const QString& fileName)
{
    SetFileReader reader(data, fileName);
    auto set = std::make_shared<cSet>();
    set->ReadRecords(reader);
    reader.expectEnd();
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw SetFileUnreadable(QStringLiteral("The set file %1 cannot be opened: %2.").arg(quoted(fileName), file.errorString()));
    }
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw SetFileUnreadable(QStringLiteral("The set file %1 cannot be read: %2.").arg(quoted(fileName), file.errorString()));
    }
    return data;
}

void WriteSetFileBytes(const QString& path, const QString& fileName, const QByteArray& data)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        throw SetFileUnwritable(QStringLiteral("The set file %1 cannot be written: %2. The old file is kept.")
                                    .arg(quoted(fileName), file.errorString()));
    }
}
