#pragma once
// One loaded set: its shots in order, the shown shot's number, every sprite of
// the game and the pupil's containers by lower-cased name.
#include "engine/model/cContainer.h"
#include "engine/model/cShot.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class cSprite;
class SetFileReader;
class SetFileWriter;

// The message that opens the report of a shot change the database refused:
// the pupil stays in the room on screen.
inline const QString kShotNotSavedText = QStringLiteral(
    "The game could not save your move to another room, so you stay in this one. "
    "Please ask your teacher for help.");

class cSet {
public:
    cSet();
    // Releases the shots, clears gCurrShot when it is one of its own,
    // releases the sprites and, when it built any, clears the scene view's
    // sprite elements.
    ~cSet();
    cSet(const cSet&) = delete;
    cSet& operator=(const cSet&) = delete;

    int16_t CurrShot = -1;

    void Save(SetFileWriter& file) const;
    // Reads the whole set record (throws a SetFileError when the file is bad),
    // then builds the sprites and containers.
    void Load(SetFileReader& file);
    // The records only: header, name, counts and shots.
    void ReadRecords(SetFileReader& file);

    // The first sprite whose lower-cased name equals sName as given.
    std::shared_ptr<cSprite> GetSprite(int Index) const;
    std::shared_ptr<cSprite> GetSpriteByName(const QString& sName) const;
    // NotFoundError when the set holds no container of that name.
    cContainer& GetContainer(const QString& sContainer) const;
    cContainer* FindContainer(const QString& sContainer) const;
    void LoadAssets();

    int AddShot(const QString& sName);
    void DeleteShot(int nShotNum);
    // Makes shot nShotNum the shown one (-1: nothing): StoreShot, then
    // ShowStoredShot.
    void ShowShot(int nShotNum);
    // The two halves of ShowShot, for a caller that acts only once a move is
    // stored: the pupil's "Current Shot" written (ProgressNotSaved when the
    // database refuses, and nothing has changed), then memory and screen.
    void StoreShot(int nShotNum) const;
    void ShowStoredShot(int nShotNum);
    int16_t nNumShots() const { return m_nNumShots; }
    // No shot for the spare slot at the count; SubscriptError outside the slots.
    std::shared_ptr<cShot> Shot(int nID) const;
    void setSName(const QString& name) { m_sSetName = name; }
    const QString& sName() const { return m_sSetName; }
    int CheckHotSpots(int16_t X, int16_t Y) const;

    const QString& Header() const { return m_sHeader; }

    // Filled by LoadAssets: a sprite appended at the next index, and a
    // container under its lower-cased name (false when that name is taken).
    void AddSprite(std::shared_ptr<cSprite> sprite);
    bool AddContainer(std::shared_ptr<cContainer> container);
    int16_t NumSprites() const { return m_nNumSprites; }

private:
    // False for -1 (no shot); SubscriptError for a number that is not a shot.
    bool IsShotToShow(int nShotNum) const;
    bool HoldsShot(const cShot& shot) const;
    void SaveCurrentShotRow(int16_t nShotNum) const;

    QString m_sHeader = QStringLiteral("Set");
    QString m_sSetName;
    int16_t m_nNumShots = 0;
    std::vector<std::shared_ptr<cShot>> m_Shots{nullptr};
    int16_t m_nNumSprites = 0;
    std::vector<std::shared_ptr<cSprite>> m_Sprites{nullptr};
    QHash<QString, std::shared_ptr<cContainer>> m_Containers;
};

// The loaded set (gCurrSet); ScriptError when there is none.
cSet& CurrentSet();
// The shown shot (gCurrShot); ScriptError when there is none.
cShot& CurrentShot();
