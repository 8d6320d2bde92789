#include "engine/model/cSet.h"

#include "engine/base/Errors.h"
#include "engine/base/Globals.h"
#include "engine/media/cSprite.h"
#include "engine/model/SceneHost.h"
#include "engine/model/SetFile.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Once the process is ending, the global game state may already be gone, so
// a set released then must not touch it.
bool& processEnding()
{
    static bool ending = false;
    return ending;
}

void watchForProcessEnd()
{
    // Registered after the globals exist, so it runs before they go away.
    static const bool registered = (std::atexit([] { processEnding() = true; }) == 0);
    (void)registered;
}

[[noreturn]] void throwBadShot(int nID)
{
    throw SubscriptError(QStringLiteral("Shot %1 does not exist in this set.").arg(nID));
}

} // namespace

cSet& CurrentSet()
{
    if (!gCurrSet)
        throw ScriptError(QStringLiteral("No set is loaded."));
    return *gCurrSet;
}

cShot& CurrentShot()
{
    if (!gCurrShot)
        throw ScriptError(QStringLiteral("No shot is shown."));
    return *gCurrShot;
}

cSet::cSet() { watchForProcessEnd(); }

// Only what this set put in place is taken away: a set read but never shown
// (a set change the database refused) leaves the shown set's shot and the
// scene view's sprites alone.
cSet::~cSet()
{
    const bool showsItsShot = !processEnding() && gCurrShot && HoldsShot(*gCurrShot);
    m_Shots.clear();
    if (processEnding())
        return;
    if (showsItsShot)
        gCurrShot.reset();
    const bool builtSprites = m_nNumSprites > 0;
    m_Sprites.clear();
    if (builtSprites)
        TheSceneHost().clearSprites();
}

bool cSet::HoldsShot(const cShot& shot) const
{
    return std::any_of(m_Shots.begin(), m_Shots.end(), [&shot](const auto& own) { return own.get() == &shot; });
}

void cSet::Save(SetFileWriter& file) const
{
    file.writeHeader(m_sHeader);
    file.writeText(m_sSetName);
    file.writeInt16(m_nNumShots);
    file.writeInt16(CurrShot);
    for (int i = 0; i < m_nNumShots; ++i)
        m_Shots[i]->Save(file);
}

void cSet::ReadRecords(SetFileReader& file)
{
    m_sHeader = file.readHeader(QStringLiteral("Set"), QStringLiteral("Set header mismatch"));
    m_sSetName = file.readText("the set's name");
    const int16_t count = file.readCount("the set's shot count", kShotRecordSize);
    CurrShot = file.readInt16("the set's current shot");
    m_Shots = ReadRecordList<cShot>(file, count);
    m_nNumShots = count;
}

void cSet::Load(SetFileReader& file)
{
    // Counts drive the reading: whatever follows the last record (a line
    // end an editor added) is not part of the set.
    ReadRecords(file);
    LoadAssets();
}

std::shared_ptr<cSprite> cSet::GetSprite(int Index) const
{
    if (Index < 0)
        throw SubscriptError(QStringLiteral("Sprite %1 does not exist.").arg(Index));
    return Index < m_nNumSprites ? m_Sprites[Index] : nullptr;
}

std::shared_ptr<cSprite> cSet::GetSpriteByName(const QString& sName) const
{
    for (int i = 0; i < m_nNumSprites; ++i) {
        if (m_Sprites[i]->sName.toLower() == sName)
            return m_Sprites[i];
    }
    return nullptr;
}

cContainer* cSet::FindContainer(const QString& sContainer) const
{
    const auto found = m_Containers.constFind(sContainer.toLower());
    return found == m_Containers.constEnd() ? nullptr : found.value().get();
}

cContainer& cSet::GetContainer(const QString& sContainer) const
{
    if (cContainer* container = FindContainer(sContainer))
        return *container;
    throw NotFoundError(QStringLiteral("The set holds no container %1.").arg(sContainer));
}

int cSet::AddShot(const QString& sName)
{
    if (m_nNumShots == INT16_MAX)
        throw OverflowError(QStringLiteral("A set cannot hold more shots."));
    ++m_nNumShots;
    m_Shots.resize(m_nNumShots + 1);
    auto shot = std::make_shared<cShot>();
    shot->setSName(sName);
    m_Shots[m_nNumShots - 1] = std::move(shot);
    return m_nNumShots - 1;
}

void cSet::DeleteShot(int nShotNum)
{
    // A number outside the shots would otherwise drop the last one.
    if (nShotNum < 0 || nShotNum >= m_nNumShots)
        throwBadShot(nShotNum);
    m_Shots.erase(m_Shots.begin() + nShotNum);
    --m_nNumShots;
    m_Shots.resize(m_nNumShots + 1);
    if (m_nNumShots == 0)
        gCurrShot.reset();
}

bool cSet::IsShotToShow(int nShotNum) const
{
    if (nShotNum == -1)
        return false;
    if (nShotNum < 0 || nShotNum >= m_nNumShots)
        throwBadShot(nShotNum);
    return true;
}

void cSet::ShowShot(int nShotNum)
{
    // Stored before memory changes: a move the database refuses leaves the
    // pupil in the shot on screen, whose hot spots are the ones the mouse finds.
    StoreShot(nShotNum);
    ShowStoredShot(nShotNum);
}

void cSet::StoreShot(int nShotNum) const
{
    if (!IsShotToShow(nShotNum))
        return;
    SaveCurrentShotRow(static_cast<int16_t>(nShotNum));
}

void cSet::ShowStoredShot(int nShotNum)
{
    if (!IsShotToShow(nShotNum))
        return;
    TheSceneHost().stopVideo();
    CurrShot = static_cast<int16_t>(nShotNum);
    gCurrShot = m_Shots[nShotNum];
    gCurrShotNum = CurrShot;
    TheSceneHost().showDialogString(gCurrShot->FriendlyName());
    TheSceneHost().refreshShot(*gCurrShot, true);
}

std::shared_ptr<cShot> cSet::Shot(int nID) const
{
    if (nID < 0 || size_t(nID) >= m_Shots.size())
        throwBadShot(nID);
    return m_Shots[nID];
}

int cSet::CheckHotSpots(int16_t X, int16_t Y) const
{
    const auto shot = Shot(CurrShot);
    if (!shot)
        throwBadShot(CurrShot);
    return shot->CheckHotSpots(X, Y);
}

void cSet::AddSprite(std::shared_ptr<cSprite> sprite)
{
    m_Sprites.resize(m_nNumSprites + 2);
    m_Sprites[m_nNumSprites] = std::move(sprite);
    ++m_nNumSprites;
}

bool cSet::AddContainer(std::shared_ptr<cContainer> container)
{
    const QString key = container->M_Name.toLower();
    if (m_Containers.contains(key))
        return false;
    m_Containers.insert(key, std::move(container));
    return true;
}
