/*
 * Builds the hot-spot dialog, fills it in Form_Activate from hot spot nCurrHS of gCurrShot, and
 * writes it back on OK or deletes it on Del. Both buttons look the hot spot up again through
 * EditedHotSpot, so an index that has left the shot throws SubscriptError inside ShowErrorsOf.
 * Each button calls accept() after ShowErrorsOf returns.
 */
#include "frontend/authoring/frmHotSpotPopup.h"

#include "engine/base/Errors.h"
#include "engine/base/Globals.h"
#include "engine/base/HandlerGuard.h"
#include "engine/base/Prompts.h"
#include "engine/model/cShot.h"
#include "engine/view/ShotView.h"
#include "frontend/authoring/AuthoringDialogs.h"
#include "frontend/authoring/AuthoringText.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The hot spot the dialog edits now; the hover tick may have moved
// ShotView::nCurrHS since the dialog opened.
std::shared_ptr<cHotSpot> EditedHotSpot()
{
    const int16_t n = TheShotView().nCurrHS;
    // Both a missing shot and an index outside 0 to NumHotSpots()-1 end up here as a null pointer.
    const auto hotSpot = gCurrShot && n >= 0 && n < gCurrShot->NumHotSpots() ? gCurrShot->HotSpot(n) : nullptr;
    if (!hotSpot)
        throw SubscriptError(QStringLiteral("The hot spot being edited is no longer on the scene; nothing was changed."));
    return hotSpot;
}

} // namespace

frmHotSpotPopup::frmHotSpotPopup() : AuthoringDialog(QStringLiteral("HotSpot"), QSize(218, 416))
{
    setObjectName(QStringLiteral("frmHotSpotPopup"));
    addLabel(this, QStringLiteral("Name"), {8, 8, 196, 17});
    // Widgets given the dialog as parent are placed in the dialog's client coordinates.
    txtName = addLineEdit(this, "txtName", {8, 26, 196, 22});

    QGroupBox* settings = addFrame(QStringLiteral("Settings"), {8, 54, 196, 78});
    addLabel(settings, QStringLiteral("Icon"), {8, 22, 40, 17});
    // Children of a group box are placed relative to that frame, not to the dialog.
    txtIcon = addLineEdit(settings, "txtIcon", {52, 20, 60, 22});
    chkEnabled = addCheckBox(settings, "chkEnabled", QStringLiteral("Enabled"), {8, 48, 86, 22});
    ChkQuiet = addCheckBox(settings, "ChkQuiet", QStringLiteral("Quiet"), {102, 48, 86, 22});

    QGroupBox* script = addFrame(QStringLiteral("Script"), {8, 138, 196, 214});
    addLabel(script, QStringLiteral("On_Click"), {8, 20, 180, 17});
    txtScript = addMultiLine(script, "txtScript", {8, 38, 180, 92});
    addLabel(script, QStringLiteral("On_Rollover"), {8, 136, 180, 17});
    txtRollover = addMultiLine(script, "txtRollover", {8, 154, 180, 52});

    btnDel = addButton("btnDel", QStringLiteral("Del"), {8, 360, 60, 26});
    btnOK = addOkButton({144, 360, 60, 26});

    applyNameRule(txtName);
    connect(btnOK, &QPushButton::clicked, this, &frmHotSpotPopup::btnOK_Click);
    connect(btnDel, &QPushButton::clicked, this, &frmHotSpotPopup::btnDel_Click);
}

bool frmHotSpotPopup::Form_Activate()
{
    const int16_t n = TheShotView().nCurrHS;
    // Returning false makes ShowAuthoringDialog skip exec, so no dialog appears for "no hot spot".
    if (n == -1 || !gCurrShot)
        return false;
    const auto h = gCurrShot->HotSpot(n);
    if (!h)
        return false;
    txtName->setText(h->sName);
    // Shown in decimal and read back with LeadingNumber, so "12.5" stores 12 and "abc" stores 0.
    txtIcon->setText(QString::number(h->nIcon));
    ChkQuiet->setChecked(h->bQuiet != 0);
    chkEnabled->setChecked(h->bEnabled != 0);
    QStringList lines;
    for (int i = 0; i < h->NumScriptLines(); ++i)
        lines << h->Script(i);
    // Each line is followed by a break, and SplitScriptLines adds no empty line after the final
    // one, so the line count round-trips: "a","b" gives "a\nb\n", which splits back into "a","b".
    txtScript->setPlainText(JoinScriptLines(lines));
    txtRollover->setPlainText(h->sRolloverEvent);
    return true;
}

// All of the dialog or nothing: the edited hot spot is built aside, and only
// once every box has been taken (a script too long for a hot spot is refused
// first) does it replace the one on the shot.
void frmHotSpotPopup::btnOK_Click()
{
    ShowErrorsOf([this] {
        const auto h = EditedHotSpot();
        const int16_t n = TheShotView().nCurrHS;
        // Every change goes to this copy, so a throw partway through leaves the shot's hot spot as
        // it was.
        cHotSpot edited = *h;
        edited.sName = txtName->text();
        edited.nIcon = LeadingNumber(txtIcon->text());
        edited.bQuiet = ToFlag(ChkQuiet->isChecked());
        edited.bEnabled = ToFlag(chkEnabled->isChecked());
        const QStringList lines = SplitScriptLines(txtScript->toPlainText());
        edited.SetNumScriptLines(int(lines.size()));
        for (int i = 0; i < lines.size(); ++i)
            edited.SetScriptLine(i, lines[i]);
        edited.sRolloverEvent = txtRollover->toPlainText();
        // Going dark needs the old Enabled flag: a disabled hot spot ignores it.
        if (!chkEnabled->isChecked())
            h->LiteDown();
        *h = std::move(edited);
        // Highlight may return null; when a label exists it shows the new name at once.
        if (QLabel* highlight = TheShotView().Highlight(n))
            highlight->setText(h->sName);
    });
    accept();
}

void frmHotSpotPopup::btnDel_Click()
{
    ShowErrorsOf([] {
        ShotView& view = TheShotView();
        // The hot spot is darkened and the highlights taken down while the shot still holds it,
        // then put up again for the hot spots that remain.
        EditedHotSpot()->LiteDown();
        view.UnSetHighlights();
        gCurrShot->DeleteHotSpot(view.nCurrHS);
        view.SetHighlights();
        // The deleted index no longer names a hot spot being edited.
        view.nCurrHS = -1;
    });
    accept();
}

void ShowHotSpotPopup() { ShowAuthoringDialog<frmHotSpotPopup>(); }
