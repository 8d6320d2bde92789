#include "frontend/setup/frmSetup.h"

#include "engine/app/Globals.h"
#include "engine/app/Process.h"
#include "engine/app/Settings.h"
#include "engine/media/cSoundMgr.h"
#include "frontend/setup/SetupFolderModel.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>

#include <limits>

namespace {

frmSetup* gSetupDialog = nullptr;

QFont ArialBold()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    return font;
}

// Where "MS Sans Serif" is missing, the default sans is too wide for the box
// and cuts off the last line; Arial's metrics (Liberation Sans) keep it inside.
QFont MessageFont()
{
    const QString sansSerif = QStringLiteral("MS Sans Serif");
    QFont font(QFontDatabase::hasFamily(sansSerif) ? sansSerif : QStringLiteral("Arial"));
    font.setPointSize(12);
    return font;
}

// A volume on a disc, stick or partition, as a user would pick it; not a
// memory file system or a packaged application image.
bool IsDriveVolume(const QStorageInfo& volume)
{
    return volume.isValid() && volume.isReady() && volume.device().startsWith("/dev/")
        && volume.fileSystemType() != "squashfs" && QFileInfo(volume.rootPath()).isDir();
}

// The roots the drive list offers: the file-system roots, then every other
// mounted drive volume (a disc shows up as one of these).
QStringList DriveRoots()
{
    QStringList roots;
    for (const QFileInfo& drive : QDir::drives())
        roots << drive.absoluteFilePath();
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (IsDriveVolume(volume) && !roots.contains(volume.rootPath()))
            roots << volume.rootPath();
    }
    return roots;
}

bool IsInside(const QString& folder, const QString& root)
{
    return folder == root || folder.startsWith(root.endsWith(u'/') ? root : root + u'/');
}

// The drive of a folder: the deepest root that holds it.
QString DriveOf(const QString& folder, const QStringList& roots)
{
    QString best;
    for (const QString& root : roots) {
        if (IsInside(folder, root) && root.size() > best.size())
            best = root;
    }
    return best;
}

// The folder the system keeps as the working folder of a drive: the process's
// working folder on its own drive, the root on any other.
QString WorkingFolderOf(const QString& drive, const QStringList& roots)
{
    const QString cwd = QDir::currentPath();
    return DriveOf(cwd, roots) == drive ? cwd : drive;
}

} // namespace

frmSetup::frmSetup(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSetup"));
    setWindowTitle(QStringLiteral("Can't see the CD!"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(574, 167);

    Label1 = new QLabel(QStringLiteral("Resource Directory"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(12, 16, 167, 20);
    Label1->setFont(ArialBold());

    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setGeometry(12, 40, 164, 21);
    const QStringList roots = DriveRoots();
    Drive1->addItems(roots);
    Drive1->setCurrentIndex(std::max(0, int(roots.indexOf(DriveOf(QDir::currentPath(), roots)))));

    m_folders = new QFileSystemModel(this);
    m_folders->setFilter(QDir::Dirs | QDir::Drives | QDir::NoDotAndDotDot);
    m_folders->setReadOnly(true);
    m_shown = new SetupFolderModel(m_folders, this);

    Dir1 = new QTreeView(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setGeometry(12, 64, 164, 96);
    Dir1->setModel(m_shown);
    Dir1->setHeaderHidden(true);
    for (int column = 1; column < m_shown->columnCount(); ++column)
        Dir1->hideColumn(column);
    Dir1->setExpandsOnDoubleClick(false);
    Dir1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Dir1->setIndentation(10);

    Label2 = new QLabel(QStringLiteral(
        "The Brimhollow CD was not detected.  Please make sure you have the CD in the computer and try again.  "
        "If the CD is in a different drive, use the controls to the left to point to the new location."), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(194, 22, 363, 91);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setFont(MessageFont());

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(456, 122, 101, 37);
    btnOK->setFont(ArialBold());

    btnCancel = new QPushButton(QStringLiteral("Quit"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(196, 122, 88, 35);
    btnCancel->setFont(ArialBold());

    // Enter means OK wherever the focus is, also on Quit.
    btnCancel->setAutoDefault(false);
    btnOK->setAutoDefault(false);
    btnOK->setDefault(true);

    setTabOrder(Drive1, Dir1);
    setTabOrder(Dir1, btnOK);
    setTabOrder(btnOK, btnCancel);

    connect(Drive1, &QComboBox::currentIndexChanged, this, &frmSetup::Drive1_Change);
    connect(Dir1, &QTreeView::doubleClicked, this, &frmSetup::Dir1_DblClick);
    connect(btnOK, &QPushButton::clicked, this, &frmSetup::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmSetup::btnCancel_Click);
}

frmSetup* frmSetup::Existing() { return gSetupDialog; }

void frmSetup::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_outcome = Outcome::Closed;
    Form_Activate();
    Drive1->setFocus();
}

void frmSetup::Form_Activate() { Drive1_Change(); }

void frmSetup::Drive1_Change()
{
    const QString drive = Drive1->currentText();
    m_shown->SetDriveRoot(drive);
    Dir1->setRootIndex(m_shown->IndexOfFolder(drive).parent());
    SetFolderListPath(WorkingFolderOf(drive, DriveRoots()));
}

void frmSetup::SetFolderListPath(const QString& folder)
{
    // Makes the model read the chain down to the folder and watch its sub-folders.
    m_folders->setRootPath(folder);
    const QModelIndex shown = m_shown->IndexOfFolder(folder);
    m_openFolder = shown.isValid() ? m_shown->FolderOf(shown) : folder;
    m_shown->SetOpenFolder(m_openFolder);
    Dir1->collapseAll();
    for (QModelIndex step = shown; step.isValid(); step = step.parent())
        Dir1->expand(step);
    Dir1->setCurrentIndex(shown);
    Dir1->scrollTo(shown);
}

void frmSetup::Dir1_DblClick(const QModelIndex& index)
{
    if (index.isValid())
        SetFolderListPath(m_shown->FolderOf(index));
}

void frmSetup::btnOK_Click()
{
    gResourcePath = m_openFolder;
    if (!gResourcePath.endsWith(u'/'))
        gResourcePath += u'/';
    if (SoundMgr().PanBase == 0)
        SoundMgr().PanBase = 1;
    m_outcome = Outcome::Ok;
    accept();
    Settings::Write(QStringLiteral("ResourcePath"), gResourcePath);
    Settings::Write(QStringLiteral("PanBase"), QString::number(SoundMgr().PanBase));
}

void frmSetup::btnCancel_Click()
{
    // The program ends as soon as the modal loop has unwound (ShowSetupDialogModal).
    m_outcome = Outcome::Quit;
    hide();
}

void frmSetup::closeEvent(QCloseEvent* event)
{
    m_outcome = Outcome::Closed;
    QDialog::closeEvent(event);
}

void frmSetup::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        btnCancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmSetup::InvertPanBase()
{
    // The smallest value has no 16-bit negative; it is left as it is.
    if (SoundMgr().PanBase != std::numeric_limits<int16_t>::min())
        SoundMgr().PanBase = int16_t(-SoundMgr().PanBase);
}

void ShowSetupDialogModal()
{
    if (!gSetupDialog)
        gSetupDialog = new frmSetup;
    gSetupDialog->exec();
    switch (gSetupDialog->LastOutcome()) {
    case frmSetup::Outcome::Quit:
        EndProgramNow();
    case frmSetup::Outcome::Closed:
        // A dialog closed through its close box is discarded and made afresh next time.
        delete gSetupDialog;
        gSetupDialog = nullptr;
        break;
    case frmSetup::Outcome::Ok:
        break;
    }
}
