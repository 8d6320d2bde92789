#pragma once
// The procedures behind the script commands for texts, information boxes,
// containers, the TV, sprites, navigation and set files. Names reach them in
// lower case from scripts; each compares names without regard to case.
#include <QString>
#include <cstdint>
#include <functional>

// A name with no Dialogs row is reported; the text window keeps its text.
void ShowDialog(const QString& name);
// "last" brings back the text kept by the previous call.
void ShowDialogString(const QString& text);
void ShowInfoBox(const QString& name);
void ShowContainer(const QString& name);
void ToggleContainer(const QString& name, bool repaint);
void SetContainer(const QString& name, int16_t state, bool repaint);
// The pupil's choice of `object` for the container `name` (the object
// chooser's OK): the pupil's row first, then the container in memory, and the
// text window says so. A choice the database refuses is ProgressNotSaved and
// is made nowhere. A container the set does not hold has nothing in memory to
// change; a pupil without its row has nothing stored and nothing said.
void ChooseObject(const QString& name, const QString& object);
// Does nothing while the TV (container "TV") is not in state 1. Channel 1
// marks "RillmarshVideo" as watched before the channel changes: a mark the
// database refuses (ProgressNotSaved) leaves the channel and the text window
// as they were.
void ShowVideo(const QString& word);

// Refreshes the shown shot after a command (nothing when no shot is shown).
void RefreshCurrentShot(bool repaint);
// Lets tests see each refresh the commands ask for; an empty function stops it.
void WatchShotRefresh(std::function<void(bool repaint)> watcher);

void AnimateSprite(const QString& name);
void StopSprite(const QString& name);
// Shows every shot of that name in turn; the last one stays current.
void GotoShot(const QString& name);
// Replaces the current set by the one in the file `file` of the database
// folder and shows the shot numbered gCurrShotNum. A file that cannot be read
// is reported in a message and leaves an empty set with no shot shown.
void GotoSet(const QString& file);
// Writes the current set to "<name>.set" in the database folder, replacing
// the old file only once the new one is complete.
void SaveSet();
