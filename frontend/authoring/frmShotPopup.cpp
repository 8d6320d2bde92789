/*
 * Builds the shot dialog, fills its boxes from gCurrShot in Form_Activate and writes them back to
 * gCurrShot on OK. Form_Activate always returns true, so the dialog shows even when no shot is on
 * show.
 */
#include "frontend/authoring/frmShotPopup.h"

#include "engine/base/Globals.h"
#include "engine/model/cShot.h"
#include "frontend/authoring/AuthoringDialogs.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

// The 159x244 outer size leaves a 153x222 client area once kToolFrame is taken off.
frmShotPopup::frmShotPopup() : AuthoringDialog(QStringLiteral("Shot"), QSize(159, 244))
{
    setObjectName(QStringLiteral("frmShotPopup"));
    addLabel(this, QStringLiteral("Name"), {8, 8, 137, 17});
    sName = addLineEdit(this, "sName", {8, 26, 137, 22});
    addLabel(this, QStringLiteral("Shot to Left"), {8, 54, 137, 17});
    ShotToLeft = addLineEdit(this, "ShotToLeft", {8, 72, 137, 22});
    addLabel(this, QStringLiteral("Shot to Right"), {8, 100, 137, 17});
    ShotToRight = addLineEdit(this, "ShotToRight", {8, 118, 137, 22});
    chkGoElapsedTime = addCheckBox(this, "chkGoElapsedTime", QStringLiteral("Go Elapsed Time?"), {8, 148, 137, 22});
    btnOK = addOkButton({80, 186, 65, 26});

    // Only the name box keeps the name rule; the neighbour boxes accept blanks.
    applyNameRule(sName);
    connect(btnOK, &QPushButton::clicked, this, &frmShotPopup::btnOK_Click);
}

// With no shot on show the boxes stay empty and OK writes nothing.
bool frmShotPopup::Form_Activate()
{
    sName->setText(gCurrShot ? gCurrShot->sName() : QString());
    ShotToLeft->setText(gCurrShot ? gCurrShot->m_ShotToLeft : QString());
    ShotToRight->setText(gCurrShot ? gCurrShot->m_ShotToRight : QString());
    // The box is checked only when a shot exists and its flag is set.
    chkGoElapsedTime->setChecked(gCurrShot && gCurrShot->m_bGoElapsedTime);
    return true;
}

void frmShotPopup::btnOK_Click()
{
    if (gCurrShot) {
        gCurrShot->setSName(sName->text());
        gCurrShot->m_ShotToLeft = ShotToLeft->text();
        gCurrShot->m_ShotToRight = ShotToRight->text();
        gCurrShot->m_bGoElapsedTime = ToFlag(chkGoElapsedTime->isChecked());
    }
    // Closing through OK leaves the close-box flag unset, so ShowAuthoringDialog keeps the dialog
    // for the next opening.
    accept();
}

void ShowShotPopup() { ShowAuthoringDialog<frmShotPopup>(); }
