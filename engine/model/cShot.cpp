/*
 * Holds one shot of a set and its hot spots, and moves them to and from a set file. Load reads the
 * fields in the order Save writes them, with the hot-spot count just before the hot-spot records.
 * The filled hot-spot slots come first in the vector, and m_nNumHotSpots marks where they end.
 * Adding, deleting, looking up and hit-testing all go by that count rather than by the vector's
 * size.
 */
#include "engine/model/cShot.h"

#include "engine/base/Errors.h"
#include "engine/base/Globals.h"
#include "engine/base/Prompts.h"
#include "engine/model/Database.h"
#include "engine/model/SetFile.h"

namespace {
[[noreturn]] void throwBadHotSpot(int nID)
{
    throw SubscriptError(QStringLiteral("Hot spot %1 does not exist in this shot.").arg(nID));
}

// Adds in int so the sum can be checked before it is narrowed. For example, 32000 + 1000 gives
// 33000, which is above INT16_MAX, so it throws OverflowError instead of wrapping round to a
// negative edge.
int16_t checkedSum(int16_t a, int16_t b)
{
    const int sum = int(a) + int(b);
    if (sum > INT16_MAX || sum < INT16_MIN)
        throw OverflowError(QStringLiteral("A hot spot reaches beyond the scene's coordinates (%1 + %2).").arg(a).arg(b));
    return static_cast<int16_t>(sum);
}
} // namespace

void cShot::Save(SetFileWriter& file) const
{
    file.writeHeader(m_sHeader);
    file.writeText(m_sShotName);
    file.writeText(m_ShotToLeft);
    file.writeText(m_ShotToRight);
    file.writeInt16(m_bGoElapsedTime);
    file.writeInt16(m_nNumHotSpots);
    for (int i = 0; i < m_nNumHotSpots; ++i)
        m_HotSpots[i]->Save(file);
    // The Shots row is written only after every field and hot spot has gone to the file, so a
    // hot-spot write that throws leaves the row untouched.
    SaveShotRow();
}

void cShot::Load(SetFileReader& file)
{
    m_sHeader = file.readHeader(QStringLiteral("Shot"), QStringLiteral("Shot header mismatch"));
    m_sShotName = file.readText("the shot's name");
    m_ShotToLeft = file.readText("the shot's left neighbour");
    m_ShotToRight = file.readText("the shot's right neighbour");
    m_bGoElapsedTime = file.readInt16("the shot's elapsed-time flag");
    const int16_t count = file.readCount("the shot's hot-spot count", kHotSpotRecordSize);
    m_HotSpots = ReadRecordList<cHotSpot>(file, count);
    // The count changes only after the list has been read, so a read that throws leaves the old
    // list and its count still matching each other.
    m_nNumHotSpots = count;
}

void cShot::SetHotspotState(const QString& sName, bool bState)
{
    for (int i = 0; i < m_nNumHotSpots; ++i) {
        if (m_HotSpots[i]->sName.compare(sName, Qt::CaseInsensitive) == 0) {
            m_HotSpots[i]->bEnabled = ToFlag(bState);
            return;
        }
    }
    MsgBox(QStringLiteral("Hotspot ") + sName + QStringLiteral(" not found in current shot."));
}

void cShot::DeleteHotSpot(int nID)
{
    // A number outside the hot spots would otherwise drop the last one.
    if (nID < 0 || nID >= m_nNumHotSpots)
        throwBadHotSpot(nID);
    // Example: with three hot spots, deleting 0 moves slot 2 into slot 0 and empties slot 2,
    // leaving two. The vector keeps its size, so the freed slot stays behind as an empty one.
    m_HotSpots[nID] = m_HotSpots[m_nNumHotSpots - 1];
    m_HotSpots[m_nNumHotSpots - 1] = nullptr;
    --m_nNumHotSpots;
}

int cShot::AddHotSpot(int16_t X, int16_t Y, int16_t width, int16_t height)
{
    if (m_nNumHotSpots == INT16_MAX)
        throw OverflowError(QStringLiteral("A shot cannot hold more hot spots."));
    ++m_nNumHotSpots;
    // Grows the vector to one more than the count, so an empty slot follows the newest hot spot.
    // From the initial single empty slot, the first add gives count 1 and size 2, and returns 0.
    m_HotSpots.resize(m_nNumHotSpots + 1);
    auto hotSpot = std::make_shared<cHotSpot>();
    hotSpot->nX = X;
    hotSpot->nY = Y;
    hotSpot->nWidth = width;
    hotSpot->nHeight = height;
    m_HotSpots[m_nNumHotSpots - 1] = std::move(hotSpot);
    return m_nNumHotSpots - 1;
}

int cShot::CheckHotSpots(int16_t X, int16_t Y) const
{
    for (int i = 0; i < m_nNumHotSpots; ++i) {
        const cHotSpot& h = *m_HotSpots[i];
        // Both sums are worked out for every hot spot tried, as the test
        // evaluates all four comparisons.
        const int16_t right = checkedSum(h.nX, h.nWidth);
        const int16_t bottom = checkedSum(h.nY, h.nHeight);
        // The strict comparisons leave the edges out: a hot spot at X 10 with width 20 takes X 11
        // to 29, but not 10 or 30. Where hot spots overlap, the lower index wins.
        if (h.nX < X && X < right && h.nY < Y && Y < bottom)
            return i;
    }
    return -1;
}

std::shared_ptr<cHotSpot> cShot::HotSpot(int nID) const
{
    if (nID == -1 || m_nNumHotSpots == 0)
        return nullptr;
    // An index from the count up to the vector's end returns an empty slot's null pointer; only an
    // index outside the vector throws.
    if (nID < 0 || size_t(nID) >= m_HotSpots.size())
        throwBadHotSpot(nID);
    return m_HotSpots[nID];
}

// A shot without a title of its own (no Shots row, or one added by saving a
// set, whose title is still Null) is called by its name.
QString cShot::FriendlyName() const
{
    if (!gDB)
        return m_sShotName;
    const QString title = QStringLiteral("Freindly Name");
    Recordset row = gDB->OpenTable(QStringLiteral("Shots"), {{QStringLiteral("Name"), m_sShotName}});
    if (row.IsEOF() || row.IsNull(title))
        return m_sShotName;
    return row.Text(title);
}
