#include "engine/base/Errors.h"
#include "engine/base/Globals.h"
#include "engine/base/Prompts.h"
#include "engine/model/Database.h"
#include "engine/model/cSet.h"
#include "engine/model/cShot.h"
#include "engine/script/ContainerRows.h"
#include "engine/script/Script.h"
#include "engine/script/ScriptCommands.h"
#include "engine/script/ScriptScreen.h"
#include "engine/script/ShotRefresh.h"

#include <array>
#include <limits>

namespace {

std::function<void(bool)>& refreshWatcher()
{
    static std::function<void(bool)> watcher;
    return watcher;
}

QString missingContainerText(const QString& name)
{
    return QStringLiteral("Can't find Container ") + name + QStringLiteral(" check database and try again.");
}

// 0 and 1 alternate; any other state only goes up by one.
int16_t toggled(int16_t state)
{
    if (state == std::numeric_limits<int16_t>::max())
        throw OverflowError(QStringLiteral("The container state %1 cannot be toggled.").arg(state));
    const int16_t next = int16_t(state + 1);
    return next == 2 ? int16_t(0) : next;
}

// A row whose state holds no value counts as state 0.
int16_t storedState(const Recordset& row)
{
    return row.IsNull(QStringLiteral("CurrentState")) ? int16_t(0) : row.Int16(QStringLiteral("CurrentState"));
}

struct TvChannel {
    const char* caption;
    const char* file;
};

constexpr std::array<TvChannel, 4> kTvChannels{{
    {"You are watching the Student Interview", "School.avi"},
    {"You are watching The Brimhollow Video", "Brimhollow.avi"},
    {"You are watching News Channel 1", "NewsClip.avi"},
    {"You are watching News Channel 2", "NewsStory.avi"},
}};

// The channel of The Brimhollow Video, whose watching is a task of the game.
constexpr int16_t kVideoChannel = 1;

constexpr int16_t kVideoX = 297;
constexpr int16_t kVideoY = 98;

} // namespace

void RefreshCurrentShot(bool repaint)
{
    if (refreshWatcher())
        refreshWatcher()(repaint);
    if (gCurrShot)
        RefreshVisualElements(*gCurrShot, repaint);
}

void WatchShotRefresh(std::function<void(bool)> watcher) { refreshWatcher() = std::move(watcher); }

void ShowDialog(const QString& name)
{
    if (name.isEmpty()) {
        TheScriptScreen().setText(QString());
        return;
    }
    const Recordset row = GameDatabase().OpenTable(QStringLiteral("Dialogs"), {{QStringLiteral("Name"), name}});
    if (row.IsEOF()) {
        MsgBox(QStringLiteral("Dialog ") + name + QStringLiteral(" does not exist!"));
        return;
    }
    // A Null text clears the text window.
    TheScriptScreen().setText(row.Text(QStringLiteral("Text")));
}

void ShowDialogString(const QString& text)
{
    if (text == u"last") {
        TheScriptScreen().setText(gLastDialogString);
        return;
    }
    TheScriptScreen().setText(text);
    gLastDialogString = text;
}

void ShowInfoBox(const QString& name)
{
    TheScriptScreen().showInfoBox(name);
    RefreshCurrentShot(true);
}

void ShowContainer(const QString& name)
{
    TheScriptScreen().showObjectChooser(name);
    RefreshCurrentShot(true);
}

// The pupil's row is written before memory changes: a change the database
// refuses ends the script with ProgressNotSaved and leaves the screen, memory
// and the database as they were.
void ToggleContainer(const QString& name, bool repaint)
{
    cContainer& container = CurrentSet().GetContainer(name);
    const int16_t inMemory = toggled(container.M_CurrentState);
    {
        Recordset row = OpenContainerRow(name);
        if (row.IsEOF()) {
            MsgBox(missingContainerText(name));
            container.M_CurrentState = inMemory;
        } else {
            // The row's own state is toggled, not the one in memory.
            const int16_t state = toggled(storedState(row));
            StoreProgress(row, QStringLiteral("CurrentState"), state);
            container.M_CurrentState = inMemory;
            const QString verbage = row.Text(state != 0 ? QStringLiteral("State 1 Verbage") : QStringLiteral("State 0 Verbage"));
            ShowDialogString(row.Text(QStringLiteral("Friendly Name")) + QStringLiteral(" is now ") + verbage);
        }
    }
    RefreshCurrentShot(repaint);
}

void SetContainer(const QString& name, int16_t state, bool repaint)
{
    cContainer& container = CurrentSet().GetContainer(name);
    {
        Recordset row = OpenContainerRow(name);
        if (row.IsEOF())
            MsgBox(missingContainerText(name));
        else
            StoreProgress(row, QStringLiteral("CurrentState"), state);
    }
    container.M_CurrentState = state;
    RefreshCurrentShot(repaint);
}

void ChooseObject(const QString& name, const QString& object)
{
    Recordset row = OpenContainerRow(name);
    if (!row.IsEOF())
        StoreProgress(row, QStringLiteral("CurrentObject"), object);
    if (cContainer* container = gCurrSet ? gCurrSet->FindContainer(name) : nullptr)
        container->M_CurrentObject = object;
    if (row.IsEOF())
        return;
    ShowDialogString(row.Text(QStringLiteral("Friendly Name")) + QStringLiteral(" set to ") + row.Text(QStringLiteral("CurrentObject")));
}

void ShowVideo(const QString& word)
{
    if (!EvaluateCondition(u"TV state 1"))
        return;
    const bool next = word == u"next";
    if (!next && word != u"previous") {
        TheScriptScreen().playVideo(kVideoX, kVideoY, word);
        return;
    }
    const int16_t channel = next ? int16_t(gTVChannel == 3 ? 0 : gTVChannel + 1) : int16_t(gTVChannel == 0 ? 3 : gTVChannel - 1);
    // The video is marked as watched before the channel and its caption
    // change: the caption is what tells the pupil the task is done, so a mark
    // the database refuses leaves the TV on the channel it showed.
    if (channel == kVideoChannel)
        SetContainer(QStringLiteral("RillmarshVideo"), 1, false);
    gTVChannel = channel;
    const TvChannel& shown = kTvChannels.at(size_t(channel));
    ShowDialogString(QString::fromLatin1(shown.caption));
    TheScriptScreen().playVideo(kVideoX, kVideoY, QString::fromLatin1(shown.file));
}
