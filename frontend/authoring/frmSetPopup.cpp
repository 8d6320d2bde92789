#include "frontend/authoring/frmSetPopup.h"

#include "engine/base/Errors.h"
#include "engine/base/Globals.h"
#include "engine/base/HandlerGuard.h"
#include "engine/base/Prompts.h"
#include "engine/model/cSet.h"
#include "frontend/authoring/AuthoringDialogs.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// The entry the author chose, or -1: the list's current entry can move
// without being selected (on keyboard focus), and only a selection counts.
int SelectedRow(const QListWidget& list)
{
    const QList<QListWidgetItem*> selected = list.selectedItems();
    return selected.isEmpty() ? -1 : list.row(selected.first());
}

} // namespace

frmSetPopup::frmSetPopup() : AuthoringDialog(QStringLiteral("Set"), QSize(161, 288))
{
    setObjectName(QStringLiteral("frmSetPopup"));
    addLabel(this, QStringLiteral("Name"), {8, 8, 139, 17});
    sName = addLineEdit(this, "sName", {8, 26, 139, 22});
    addLabel(this, QStringLiteral("Shots"), {8, 56, 139, 17});
    Shots = new QListWidget(this);
    Shots->setObjectName(QStringLiteral("Shots"));
    Shots->setGeometry(8, 74, 139, 152);
    btnAdd = addButton("btnAdd", QStringLiteral("&Add"), {8, 234, 43, 26});
    btnDel = addButton("btnDel", QStringLiteral("Del"), {56, 234, 43, 26});
    btnOK = addOkButton({104, 234, 43, 26});

    applyNameRule(sName);
    connect(btnAdd, &QPushButton::clicked, this, &frmSetPopup::btnAdd_Click);
    connect(btnDel, &QPushButton::clicked, this, &frmSetPopup::btnDel_Click);
    connect(btnOK, &QPushButton::clicked, this, &frmSetPopup::btnOK_Click);
    connect(Shots, &QListWidget::itemDoubleClicked, this, &frmSetPopup::Shots_DblClick);
}

bool frmSetPopup::Form_Activate()
{
    if (!gCurrSet) {
        gCurrSet = std::make_shared<cSet>();
        gCurrSet->setSName(QStringLiteral("NewSet"));
    }
    sName->setText(gCurrSet->sName());
    FillShots();
    btnDel->setEnabled(gCurrSet->nNumShots() > 0);
    return true;
}

// The set's shots in order; the last entry named like the shot on show is selected.
void frmSetPopup::FillShots()
{
    Shots->clear();
    int selected = -1;
    for (int i = 0; i < gCurrSet->nNumShots(); ++i) {
        const QString name = gCurrSet->Shot(i)->sName();
        Shots->addItem(name);
        if (gCurrShot && name == gCurrShot->sName())
            selected = i;
    }
    if (selected >= 0)
        Shots->setCurrentRow(selected);
    else
        Shots->clearSelection();
}

void frmSetPopup::btnAdd_Click()
{
    if (!gCurrSet)
        return;
    // A cancelled input box adds a shot all the same, with an empty name.
    const QString answer = Prompts().input(QStringLiteral("Enter name for new shot"), QStringLiteral("Add Shot"), false)
                               .value_or(QString());
    ShowErrorsOf([&] {
        const int added = gCurrSet->AddShot(answer);
        gCurrSet->ShowShot(added);
        FillShots();
        btnOK_Click();
    });
}

void frmSetPopup::btnDel_Click()
{
    // With no entry selected (none matched the shot on show) there is no shot to delete.
    const int row = SelectedRow(*Shots);
    if (!gCurrSet || row < 0)
        return;
    ShowErrorsOf([&] {
        gCurrSet->DeleteShot(row);
        FillShots();
        if (gCurrSet->nNumShots() > 0)
            Shots->setCurrentRow(0);
        else
            btnDel->setEnabled(false);
    });
}

void frmSetPopup::btnOK_Click()
{
    if (!gCurrSet) {
        accept();
        return;
    }
    gCurrSet->setSName(sName->text());
    ShowErrorsOf([&] {
        gCurrSet->ShowShot(SelectedRow(*Shots));
        accept();
    });
}

void frmSetPopup::Shots_DblClick(QListWidgetItem*) { btnOK_Click(); }

void ShowSetPopup() { ShowAuthoringDialog<frmSetPopup>(); }
