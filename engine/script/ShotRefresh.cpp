#include "engine/script/ShotRefresh.h"

#include "engine/base/GameClockPause.h"
#include "engine/base/Globals.h"
#include "engine/base/Prompts.h"
#include "engine/media/cSprite.h"
#include "engine/model/Database.h"
#include "engine/model/cSet.h"
#include "engine/model/cShot.h"
#include "engine/script/Script.h"
#include "engine/script/ScriptScreen.h"
#include "engine/script/ShotScore.h"
#include "engine/script/Users.h"

#include <optional>

namespace {

// The first field of the query's first row as a float; none when it yields no
// row or a Null.
std::optional<float> scoreSum(const QString& query, const QString& field)
{
    Recordset rs = gDB->Open(query, {{QStringLiteral("SelectUserID"), gUserID}});
    if (rs.IsEOF() || rs.IsNull(field))
        return std::nullopt;
    return rs.Single(field);
}

bool belongsTo(const cSprite& sprite, const QString& shotName) { return sprite.sShot.toLower() == shotName.toLower(); }

} // namespace

void RefreshVisualElements(const cShot& shot, bool bRepaintBackdrop)
{
    ScriptScreen& screen = TheScriptScreen();
    screen.forgetHotSpot();
    const GameClockPause pause;
    if (!gDB)
        return;
    RefreshScore();
    if (bRepaintBackdrop) {
        Recordset backdrop = gDB->Open(QStringLiteral("SelectBackdrop"), {{QStringLiteral("TargetShot"), shot.sName()},
                                                                          {QStringLiteral("SelectUserID"), gUserID}});
        if (backdrop.IsEOF())
            MsgBox(QStringLiteral("Can't find any backdrops for ") + shot.sName()
                   + QStringLiteral(" check VisualRegistry and try again."));
        else
            screen.setBackdrop(backdrop.Text(QStringLiteral("ImageSource")), true);
    }
    RefreshSprites(shot, bRepaintBackdrop);
}

// The other shots' sprites are hidden before this shot's own are set up.
// Hiding a sprite stops its sound, and stopping any sound leaves none
// current; hidden after this shot's looped sound had started, a sprite of a
// room the pupil has left would let that sound end after one pass.
void RefreshSprites(const cShot& shot, bool bRepaint)
{
    if (!gDB || !gCurrSet)
        return;
    for (int i = 0; const auto sprite = gCurrSet->GetSprite(i); ++i) {
        if (!belongsTo(*sprite, shot.sName()))
            sprite->Hide();
    }
    StoredQuery celSources = gDB->Query(QStringLiteral("GetSpriteCelSources"));
    for (int i = 0; const auto sprite = gCurrSet->GetSprite(i); ++i) {
        if (!belongsTo(*sprite, shot.sName()))
            continue;
        Recordset rows = celSources.Bind(QStringLiteral("Sprite"), sprite->sName).Open();
        if (rows.IsEOF())
            MsgBox(QStringLiteral("Sprite ") + sprite->sName + QStringLiteral(" does not exist!"));
        // The content makes a sprite's conditions exclusive; the first that
        // holds is taken and no later one is evaluated.
        bool shown = false;
        for (; !rows.IsEOF() && !shown; rows.MoveNext()) {
            if (!EvaluateConditions(rows.Text(QStringLiteral("Condition"))))
                continue;
            sprite->SetCels(rows.Text(QStringLiteral("CelSource")), rows.Text(QStringLiteral("Sound")));
            if (bRepaint)
                sprite->Refresh();
            shown = true;
        }
        if (!shown)
            sprite->Hide();
    }
}

void RefreshScore()
{
    if (!gDB)
        return;
    const auto sumOfADR = scoreSum(QStringLiteral("SelectionScore"), QStringLiteral("SumOfADR"));
    const auto countOfCurrentState = scoreSum(QStringLiteral("StateScore"), QStringLiteral("CountOfCurrentState"));
    TheScriptScreen().setScore(ScoreFromSums(sumOfADR, countOfCurrentState, gDefaultADRSum, gDefaultStateCount));
    // SetScore has set gScore: 1 once the house reaches the win.
    if (gScore == 1)
        SetUserHasWonGame();
}
