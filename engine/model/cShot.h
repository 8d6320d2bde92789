#pragma once
// One shot of a set: its name, its neighbours, whether playing time counts
// there, and its hot spots in hit-test order.
#include "engine/base/Flag.h"
#include "engine/model/cHotSpot.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class cShot {
public:
    QString m_ShotToLeft;
    QString m_ShotToRight;
    int16_t m_bGoElapsedTime = kFlagFalse;

    // The shot's title, from the game database; its own name when it has none.
    QString FriendlyName() const;

    // Writes the shot's record with its hot spots, then its Shots row.
    void Save(SetFileWriter& file) const;
    void Load(SetFileReader& file);

    // Enables or disables the first hot spot of that name (any letter case).
    void SetHotspotState(const QString& sName, bool bState);
    // The last hot spot takes the removed one's place.
    void DeleteHotSpot(int nID);
    int AddHotSpot(int16_t X, int16_t Y, int16_t width, int16_t height);
    // The first hot spot whose rectangle holds the point strictly inside, or -1.
    int CheckHotSpots(int16_t X, int16_t Y) const;
    // No hot spot for -1, for a shot without hot spots and for the slots from
    // the count up; SubscriptError outside the slots.
    std::shared_ptr<cHotSpot> HotSpot(int nID) const;
    int16_t NumHotSpots() const { return m_nNumHotSpots; }

    const QString& sName() const { return m_sShotName; }
    void setSName(const QString& name) { m_sShotName = name; }
    const QString& Header() const { return m_sHeader; }

private:
    void SaveShotRow() const;

    QString m_sHeader = QStringLiteral("Shot");
    QString m_sShotName;
    int16_t m_nNumHotSpots = 0;
    std::vector<std::shared_ptr<cHotSpot>> m_HotSpots{nullptr}; // hot spots, then empty slots
};
