/*
 * Runs the object chooser, with the recordset's current row as the state that every handler reads.
 * Init resets the fields, reads the container row and the object list, moves the recordset to the
 * held object and draws it. Left and Right step the recordset and redraw it. Information and
 * Savings choose what the description label shows. OK hands the current object's name to
 * ChooseObject, closes the recordset and releases the clock. ShowsAnObject guards each handler
 * that needs a current row.
 */
#include "frontend/choosers/SelectObject.h"

#include "engine/base/CdPrompt.h"
#include "engine/base/FormInstance.h"
#include "engine/base/Globals.h"
#include "engine/base/HandlerGuard.h"
#include "engine/base/Prompts.h"
#include "engine/media/cSoundMgr.h"
#include "engine/model/Database.h"
#include "engine/script/ContainerRows.h"
#include "engine/script/ScriptCommands.h"
#include "engine/view/ResourcePicture.h"
#include "frontend/choosers/ObjectHelp.h"
#include "frontend/common/InGameText.h"

#include <QLabel>
#include <QTextEdit>

namespace {

const QString kChooserPictures = QStringLiteral("frontend/choosers/pictures");
const QString kNoHelp = QStringLiteral("No help available, try to make the zell choice!");
const QString kObjectName = QStringLiteral("Objects.Name");

void PlaySwitch() { SoundMgr().PlayLocal(QStringLiteral("Switch"), 0, false); }

} // namespace

SelectObject& SelectObject::instance() { return FormInstance<SelectObject>(); }

SelectObject::SelectObject()
    : InGameDialog(QStringLiteral("SelectObject"), kChooserPictures, QStringLiteral("SelectObject"), 0)
    , m_image1(new QLabel(this))
    , m_objectName(AddArialLabel(this, QStringLiteral("ObjectName"), QRect(139, 10, 172, 39), 11.25, true))
    , m_description(AddArialLabel(this, QStringLiteral("Description"), QRect(141, 49, 169, 106), 9, false))
    , m_btnLeft(AddButton(kChooserPictures, QStringLiteral("btnLeft"), QRect(9, 158, 64, 48), QStringLiteral("Previous Object")))
    , m_btnRight(AddButton(kChooserPictures, QStringLiteral("btnRight"), QRect(73, 158, 64, 48), QStringLiteral("Next Object")))
    , m_btnInformation(AddButton(kChooserPictures, QStringLiteral("btnInformation"), QRect(140, 169, 115, 31),
          QStringLiteral("Show Object Information")))
    , m_btnSavings(AddButton(kChooserPictures, QStringLiteral("btnSavings"), QRect(140, 202, 115, 31),
          QStringLiteral("Show Savings Calculation")))
    , m_btnHelp(AddButton(kChooserPictures, QStringLiteral("btnHelp"), QRect(43, 204, 57, 29), QStringLiteral("Show Help Screen")))
    , m_btnOK(AddButton(kInGamePictures, QStringLiteral("btnOK"), QRect(259, 168, 53, 64), QStringLiteral("Select this object")))
{
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setGeometry(9, 9, 121, 145);
    m_image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_btnOK->setDefault(true);
    // These four handlers read the recordset or the database, so each click runs inside
    // ShowErrorsOf; OK wraps only its own write.
    connect(m_btnLeft, &QPushButton::clicked, this, [this] { ShowErrorsOf([this] { btnLeft_Click(); }); });
    connect(m_btnRight, &QPushButton::clicked, this, [this] { ShowErrorsOf([this] { btnRight_Click(); }); });
    connect(m_btnInformation, &QPushButton::clicked, this, [this] { ShowErrorsOf([this] { btnInformation_Click(); }); });
    connect(m_btnSavings, &QPushButton::clicked, this, [this] { ShowErrorsOf([this] { btnSavings_Click(); }); });
    connect(m_btnHelp, &QPushButton::clicked, this, [this] { btnHelp_Click(); });
    connect(m_btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
}

void SelectObject::Init(const QString& sTargetObject)
{
    // Each Init starts over: information view, no list kept from a previous container, the default
    // help text and an empty title, so a failed load leaves none of the last container's state
    // behind.
    M_Name = sTargetObject;
    nViewMode = 1;
    m_Objects = Recordset();
    HelpText = kNoHelp;
    FriendlyName.clear();
    // Cleared before the lookups, so on either failure path the labels and the picture stay empty.
    ShowNoObject();
    {
        const Recordset row = OpenContainerRow(M_Name);
        if (row.IsEOF()) {
            MsgBox(QStringLiteral("No User-Containre entry for ") + M_Name + QStringLiteral(" check database and try again."));
            hide();
        } else {
            m_Objects = GameDatabase().Open(QStringLiteral("GetObjects"), {{QStringLiteral("Containers.Name"), M_Name}});
            if (m_Objects.IsEOF()) {
                MsgBox(QStringLiteral("No objects for  ") + M_Name + QStringLiteral(" check database and try again."));
                hide();
            } else {
                // A Null help text keeps kNoHelp, which btnHelp_Click then shows.
                if (!row.IsNull(QStringLiteral("Help Text")))
                    HelpText = row.Text(QStringLiteral("Help Text"));
                FriendlyName = row.Text(QStringLiteral("Friendly Name"));
                FindHeldObject(row);
                ShowObject();
            }
        }
    }
    // Set on the failure paths as well; only btnOK_Click clears it.
    gClockPaused = true;
}

void SelectObject::FindHeldObject(const Recordset& row)
{
    // With a Null CurrentObject the search is skipped and the first object is shown.
    m_Objects.MoveFirst();
    if (row.IsNull(QStringLiteral("CurrentObject")))
        return;
    // Exact comparison: an object named in another letter case is not the one held.
    const QString held = row.Text(QStringLiteral("CurrentObject"));
    while (!m_Objects.IsEOF() && m_Objects.Text(kObjectName) != held)
        m_Objects.MoveNext();
    // A held name missing from the list runs the walk past the end; going back to the first row
    // keeps a row current. For example, with objects A, B, C and held "D", A is shown.
    if (m_Objects.IsEOF())
        m_Objects.MoveFirst();
}

// True only while the recordset rests on a row, neither before the first nor after the last.
bool SelectObject::ShowsAnObject() const { return !m_Objects.IsEOF() && !m_Objects.IsBOF(); }

void SelectObject::ShowNoObject()
{
    m_objectName->clear();
    m_description->clear();
    m_image1->clear();
}

void SelectObject::ShowObject()
{
    m_objectName->setText(m_Objects.Text(kObjectName));
    // nViewMode outlives stepping, so Left and Right keep whichever view the pupil chose.
    m_description->setText(nViewMode == 2 ? SavingsText() : m_Objects.Text(QStringLiteral("Description")));
    const QString file = m_Objects.Text(QStringLiteral("ImageFile"));
    // An object without an image file clears the picture, so the previous object's picture does
    // not stay on screen.
    if (file.isEmpty()) {
        m_image1->clear();
        return;
    }
    QImage picture;
    RetryWithCdPrompt([&] { picture = LoadResourcePicture(QStringLiteral("Graphics\\") + file); });
    m_image1->setPixmap(QPixmap::fromImage(picture));
}

QString SelectObject::SavingsText() const
{
    // A stored savings text is used as it is; only without one is the summary built from the group
    // and the rate.
    if (!m_Objects.IsNull(QStringLiteral("SavingsInfo")))
        return m_Objects.Text(QStringLiteral("SavingsInfo"));
    const QVariant rate = m_Objects.Value(QStringLiteral("ADR"));
    // Up to 15 significant digits with 'g': a rate of 12.5 reads "Daily Water rate = 12.5" for the
    // group Water. A Null rate leaves nothing after "rate = ".
    const QString rateText = rate.isNull() ? QString() : QString::number(rate.toDouble(), 'g', 15);
    return QStringLiteral("\nResource usage summary:\n\nDaily ") + m_Objects.Text(QStringLiteral("ResourceGroup"))
        + QStringLiteral(" rate = ") + rateText;
}

void SelectObject::btnLeft_Click()
{
    if (!ShowsAnObject())
        return;
    // The switch sound plays only when there is an object to move from.
    PlaySwitch();
    m_Objects.StepBack(Recordset::AtTheEnd::GoRound);
    ShowObject();
}

void SelectObject::btnRight_Click()
{
    if (!ShowsAnObject())
        return;
    PlaySwitch();
    m_Objects.StepForward(Recordset::AtTheEnd::GoRound);
    ShowObject();
}

void SelectObject::btnInformation_Click() { SwitchView(1); }
void SelectObject::btnSavings_Click() { SwitchView(2); }

void SelectObject::SwitchView(int16_t mode)
{
    // Pressing the view already shown neither redraws nor changes anything.
    if (!ShowsAnObject() || nViewMode == mode)
        return;
    nViewMode = mode;
    ShowObject();
}

void SelectObject::btnHelp_Click()
{
    // Help also works after a failed Init, showing kNoHelp under an empty title.
    ObjectHelp& help = ObjectHelp::instance();
    help.Title()->setText(FriendlyName);
    help.HelpText()->setPlainText(HelpText);
    help.exec();
}

// A choice the database refuses is told and made nowhere, so the refreshed
// shot shows what the database holds; the chooser closes all the same.
void SelectObject::btnOK_Click()
{
    if (ShowsAnObject())
        ShowErrorsOf([this] { ChooseObject(M_Name, m_Objects.Text(kObjectName)); });
    m_Objects.Close();
    // Released whether or not an object was chosen, matching the pause that Init always sets.
    gClockPaused = false;
    accept();
}
