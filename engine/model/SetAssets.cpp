// Every sprite of the game and the pupil's containers, built from the game
// database at each set load.
#include "engine/model/cSet.h"

#include "engine/base/Errors.h"
#include "engine/base/GameClockPause.h"
#include "engine/base/Globals.h"
#include "engine/media/cSprite.h"
#include "engine/model/Database.h"
#include "engine/model/SceneHost.h"

namespace {

std::shared_ptr<cSprite> spriteFromRow(const Recordset& row)
{
    auto sprite = std::make_shared<cSprite>();
    sprite->sName = row.Text(QStringLiteral("Name"));
    sprite->sShot = row.Text(QStringLiteral("Shot"));
    sprite->nNumFrames = row.Int16(QStringLiteral("NumFrames"));
    sprite->nX = row.Int16(QStringLiteral("X"));
    sprite->nY = row.Int16(QStringLiteral("Y"));
    sprite->nFrameDelay = row.Int16(QStringLiteral("FrameDelay"));
    sprite->bLoop = ToFlag(row.Flag(QStringLiteral("Loop")));
    sprite->bBackwards = ToFlag(row.Flag(QStringLiteral("Backwards")));
    return sprite;
}

// A Null field keeps the container's starting value.
std::shared_ptr<cContainer> containerFromRow(const Recordset& row)
{
    if (row.IsNull(QStringLiteral("Name")))
        throw DatabaseError(QStringLiteral("A row of query GetAllContainers has no \"Name\"."));
    auto container = std::make_shared<cContainer>();
    container->M_Name = row.Text(QStringLiteral("Name"));
    if (!row.IsNull(QStringLiteral("ZellState")))
        container->M_ZellState = row.Int16(QStringLiteral("ZellState"));
    if (!row.IsNull(QStringLiteral("ZellObject")))
        container->M_ZellObject = row.Text(QStringLiteral("ZellObject"));
    if (!row.IsNull(QStringLiteral("CurrentObject")))
        container->M_CurrentObject = row.Text(QStringLiteral("CurrentObject"));
    if (!row.IsNull(QStringLiteral("CurrentState")))
        container->M_CurrentState = row.Int16(QStringLiteral("CurrentState"));
    return container;
}

} // namespace

// Without an open game database (a set opened for authoring only) the set has
// no sprites and no containers. A row that breaks the content's limits (a Null
// number, a container without a name or with a name taken in another letter
// case) stops the load with a DatabaseError naming it; the hover timer comes
// back on either way.
void cSet::LoadAssets()
{
    if (!gDB)
        return;
    const GameClockPause pause;
    Recordset sprites = gDB->Open(QStringLiteral("GetAllSprites"));
    if (!sprites.IsEOF()) {
        sprites.MoveLast();
        const int count = sprites.RecordCount();
        if (count > INT16_MAX)
            throw DatabaseError(QStringLiteral("Query GetAllSprites yields more sprites than a set can hold."));
        m_Sprites.reserve(size_t(count) + 1);
        for (sprites.MoveFirst(); !sprites.IsEOF(); sprites.MoveNext()) {
            auto sprite = spriteFromRow(sprites);
            sprite->nNumber = TheSceneHost().addSprite();
            AddSprite(std::move(sprite));
        }
    }
    sprites.Close();

    Recordset containers = gDB->Open(QStringLiteral("GetAllContainers"), {{QStringLiteral("SelectUserID"), gUserID}});
    for (; !containers.IsEOF(); containers.MoveNext()) {
        auto container = containerFromRow(containers);
        const QString name = container->M_Name;
        if (!AddContainer(std::move(container)))
            throw DatabaseError(
                QStringLiteral("The pupil has two containers named \"%1\" (names must differ in more than letter case).").arg(name));
    }
}
