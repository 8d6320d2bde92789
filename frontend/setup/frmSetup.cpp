#include "frontend/setup/frmSetup.h"

#include "engine/base/Globals.h"
#include "engine/base/Process.h"
#include "engine/base/Prompts.h"
#include "engine/base/Settings.h"
#include "engine/media/cSoundMgr.h"
#include "engine/view/ArialFont.h"
#include "frontend/setup/FolderDepthDelegate.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QStyle>

#include <limits>

namespace {

frmSetup* gSetupDialog = nullptr;

// The choice is in use at once whatever becomes of the settings file; the
// user only needs to know that the next start may ask for it again.
void StoreChoice(const QString& resourcePath, int16_t panBase)
{
    const bool pathStored = Settings::Write(QStringLiteral("ResourcePath"), resourcePath);
    const bool panBaseStored = Settings::Write(QStringLiteral("PanBase"), QString::number(panBase));
    if (!pathStored || !panBaseStored)
        MsgBox(QStringLiteral("The folder \"%1\" is used for now, but it could not be saved in the settings file \"%2\", "
                              "so the game may ask for it again when it next starts.")
                   .arg(QDir::toNativeSeparators(resourcePath), Settings::FilePath()));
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

// The folder itself when it is still there, else its nearest parent that is,
// up to the drive's root: a folder or a whole disc may go away at any time.
QString NearestExistingFolder(QString folder, const QString& root)
{
    while (folder != root && IsInside(folder, root) && !QFileInfo(folder).isDir())
        folder = QFileInfo(folder).path();
    return IsInside(folder, root) ? folder : root;
}

// The folders from the drive's root down to `folder`, which lies inside it.
QStringList ChainFromRoot(const QString& folder, const QString& root)
{
    QStringList chain{folder};
    while (chain.front() != root) {
        const QString parent = QFileInfo(chain.front()).path();
        if (parent == chain.front())
            break;
        chain.prepend(parent);
    }
    return chain;
}

QStringList SubFoldersOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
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
    Label1->setFont(ArialFont(9.75, true));

    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setGeometry(12, 40, 164, 21);
    const QStringList roots = DriveRoots();
    Drive1->addItems(roots);
    Drive1->setCurrentIndex(std::max(0, int(roots.indexOf(DriveOf(QDir::currentPath(), roots)))));

    // The folder list is read from disk only when it is filled, never watched:
    // what vanishes meanwhile is simply missing from the next fill.
    Dir1 = new QListWidget(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setGeometry(12, 64, 164, 96);
    Dir1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Dir1->setItemDelegate(new FolderDepthDelegate(FolderDepthRole, 10, Dir1));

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
    btnOK->setFont(ArialFont(9.75, true));

    btnCancel = new QPushButton(QStringLiteral("Quit"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(196, 122, 88, 35);
    btnCancel->setFont(ArialFont(9.75, true));

    // Enter means OK wherever the focus is, also on Quit.
    btnCancel->setAutoDefault(false);
    btnOK->setAutoDefault(false);
    btnOK->setDefault(true);

    setTabOrder(Drive1, Dir1);
    setTabOrder(Dir1, btnOK);
    setTabOrder(btnOK, btnCancel);

    connect(Drive1, &QComboBox::currentIndexChanged, this, &frmSetup::Drive1_Change);
    connect(Dir1, &QListWidget::itemDoubleClicked, this, &frmSetup::Dir1_DblClick);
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
    m_driveRoot = Drive1->currentText();
    SetFolderListPath(WorkingFolderOf(m_driveRoot, DriveRoots()));
}

void frmSetup::SetFolderListPath(const QString& folder)
{
    m_openFolder = NearestExistingFolder(QDir::cleanPath(folder), m_driveRoot);
    Dir1->clear();
    const QStringList chain = ChainFromRoot(m_openFolder, m_driveRoot);
    for (int depth = 0; depth < chain.size(); ++depth) {
        const QString& step = chain[depth];
        AddFolderEntry(step, depth == 0 ? QDir::toNativeSeparators(step) : QFileInfo(step).fileName(), depth, true);
    }
    QListWidgetItem* open = Dir1->item(Dir1->count() - 1);
    const QDir openDir(m_openFolder);
    for (const QString& name : SubFoldersOf(m_openFolder))
        AddFolderEntry(openDir.filePath(name), name, int(chain.size()), false);
    Dir1->setCurrentItem(open);
    Dir1->scrollToItem(open);
}

void frmSetup::AddFolderEntry(const QString& folder, const QString& text, int depth, bool open)
{
    auto* entry = new QListWidgetItem(style()->standardIcon(open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon),
                                      text, Dir1);
    entry->setData(FolderPathRole, folder);
    entry->setData(FolderDepthRole, depth);
}

void frmSetup::Dir1_DblClick(QListWidgetItem* item)
{
    // Refilling the list deletes the item, so its path is taken first.
    if (item)
        SetFolderListPath(item->data(FolderPathRole).toString());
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
    StoreChoice(gResourcePath, SoundMgr().PanBase);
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
