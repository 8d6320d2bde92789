#pragma once
// A rectangle on a shot that reacts to the pointer: it lights up (pointer,
// sound, rollover line), goes dark, and fires its click-script lines.
#include "engine/base/Flag.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class SetFileReader;
class SetFileWriter;

class cHotSpot {
public:
    int16_t nX = 0;
    int16_t nY = 0;
    int16_t nHeight = 0;
    int16_t nWidth = 0;
    int16_t nIcon = 5;
    int16_t bQuiet = kFlagFalse;
    int16_t bEnabled = kFlagTrue;
    QString sName;
    QString sRolloverEvent;

    void Save(SetFileWriter& file) const;
    void Load(SetFileReader& file);

    void LiteUp(bool bSound);
    void LiteDown();
    void Fire();

    // Line nID, or "" for the spare slot at the count (and for any number
    // while there are no lines); SubscriptError outside the lines.
    QString Script(int nID) const;
    // Replaces a line below the count; at or above the count nothing happens.
    void SetScriptLine(int nID, const QString& sText);
    int16_t NumScriptLines() const { return m_nNumLines; }
    // Resizes the lines to vNewValue, keeping those that still fit.
    void SetNumScriptLines(int vNewValue);

    const QString& Header() const { return m_sHeader; }

private:
    QString m_sHeader = QStringLiteral("HotSpot");
    int16_t m_nNumLines = 0;
    QStringList m_sLines{QString()}; // the lines, then the empty spare slot
};
