/*
 * Writes a hot spot's fields in a fixed order that Load reads back in the same order, and turns
 * pointer events into scene-host calls. LiteUp and LiteDown set the pointer and may run or undo
 * the rollover line; Fire joins the click-script lines into one script. After the count the lines
 * keep one empty spare slot, which Load, Script and SetNumScriptLines all maintain.
 */
#include "engine/model/cHotSpot.h"

#include "engine/base/Errors.h"
#include "engine/base/Globals.h"
#include "engine/media/cSoundMgr.h"
#include "engine/model/SceneHost.h"
#include "engine/model/SetFile.h"

namespace {
constexpr int16_t kNormalPointer = 103;

[[noreturn]] void throwBadLine(int nID)
{
    throw SubscriptError(QStringLiteral("Click-script line %1 does not exist.").arg(nID));
}
} // namespace

void cHotSpot::Save(SetFileWriter& file) const
{
    // This order must match Load field by field: tag, seven integers, two texts, count, then the
    // lines. That is 7 + 14 + 128 + 2 = 151 bytes before the lines, which is kHotSpotRecordSize.
    file.writeHeader(m_sHeader);
    file.writeInt16(nX);
    file.writeInt16(nY);
    file.writeInt16(nHeight);
    file.writeInt16(nWidth);
    file.writeInt16(nIcon);
    file.writeInt16(bQuiet);
    file.writeInt16(bEnabled);
    file.writeText(sName);
    file.writeText(sRolloverEvent);
    file.writeInt16(m_nNumLines);
    // Only the counted lines are written; the spare slot is not.
    for (int i = 0; i < m_nNumLines; ++i)
        file.writeText(m_sLines[i]);
}

void cHotSpot::Load(SetFileReader& file)
{
    m_sHeader = file.readHeader(QStringLiteral("HotSpot"), QStringLiteral("HotSpot header mismatch"));
    nX = file.readInt16("the hot spot's x");
    nY = file.readInt16("the hot spot's y");
    nHeight = file.readInt16("the hot spot's height");
    nWidth = file.readInt16("the hot spot's width");
    nIcon = file.readInt16("the hot spot's pointer");
    bQuiet = file.readInt16("the hot spot's quiet flag");
    bEnabled = file.readInt16("the hot spot's enabled flag");
    sName = file.readText("the hot spot's name");
    sRolloverEvent = file.readText("the hot spot's rollover line");
    // readCount makes sure count × 64 bytes remain before any line is read.
    const int16_t count = file.readCount("the hot spot's line count", kSetTextFieldSize);
    // The lines are built aside, so m_sLines and m_nNumLines are replaced together only once every
    // line has been read.
    QStringList lines;
    lines.reserve(count + 1);
    for (int i = 0; i < count; ++i)
        lines.append(file.readText("a click-script line"));
    lines.append(QString());
    m_sLines = std::move(lines);
    m_nNumLines = count;
}

void cHotSpot::LiteUp(bool bSound)
{
    // A disabled hot spot ignores the pointer completely, and LiteDown and Fire do the same.
    if (!bEnabled)
        return;
    TheSceneHost().setPointer(nIcon);
    if (bSound && !bQuiet)
        SoundMgr().PlayLocal(QStringLiteral("LiteUp"), 0, false);
    if (!sRolloverEvent.isEmpty())
        TheSceneHost().runScriptLine(sRolloverEvent);
}

void cHotSpot::LiteDown()
{
    if (!bEnabled)
        return;
    TheSceneHost().setPointer(kNormalPointer);
    // The case-insensitive "showdialog" prefix check means a rollover that showed a dialog brings
    // back the "last" one.
    if (QStringView(sRolloverEvent).left(10).compare(u"showdialog", Qt::CaseInsensitive) == 0)
        TheSceneHost().showDialogString(QStringLiteral("last"));
}

void cHotSpot::Fire()
{
    if (!bEnabled)
        return;
    if (!bQuiet)
        SoundMgr().PlayLocal(QStringLiteral("Click"), 0, false);
    QString text;
    // Every line ends in CRLF: lines "a" and "b" give "a\r\nb\r\n".
    for (int i = 0; i < m_nNumLines; ++i)
        text += m_sLines[i] + QStringLiteral("\r\n");
    TheSceneHost().runScript(text);
}

QString cHotSpot::Script(int nID) const
{
    // With no lines, any nID, even a negative one, gives "".
    if (m_nNumLines == 0)
        return QString();
    // m_sLines.size() is the count plus one, so nID equal to the count returns the empty spare
    // slot.
    if (nID < 0 || nID >= m_sLines.size())
        throwBadLine(nID);
    return m_sLines[nID];
}

void cHotSpot::SetScriptLine(int nID, const QString& sText)
{
    if (nID < 0)
        throwBadLine(nID);
    if (nID < m_nNumLines)
        m_sLines[nID] = sText;
}

void cHotSpot::SetNumScriptLines(int vNewValue)
{
    // The count is stored as int16, so it is limited to 0 to INT16_MAX.
    if (vNewValue < 0 || vNewValue > INT16_MAX)
        throw SubscriptError(QStringLiteral("A hot spot cannot hold %1 click-script lines.").arg(vNewValue));
    m_sLines.resize(vNewValue + 1);
    // Going from 3 lines to 2 resizes to 3 entries and empties the old third line, so it becomes
    // the spare slot.
    m_sLines[vNewValue] = QString();
    m_nNumLines = static_cast<int16_t>(vNewValue);
}
