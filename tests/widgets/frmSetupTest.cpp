// The resource-directory dialog as the user meets it: shown modally through
// its entry point, driven with the mouse and keys, judged by what it stores.
#include "engine/base/Errors.h"
#include "engine/base/Globals.h"
#include "engine/base/Settings.h"
#include "engine/media/cSoundMgr.h"
#include "frontend/setup/frmSetup.h"
#include "support/SetupDialogDriver.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Every helper reaches the folder list through the driver, so these tests never depend on how the
// dialog names or nests it.
QListWidget* FolderList(frmSetup& d) { return SetupDialogDriver::FolderList(d); }

// Where a mouse event meant for a listed folder's entry lands.
QPoint EntryCentre(frmSetup& d, const QString& folder)
{
    // FolderItem gives null when no entry carries that path, and the empty point returned then is
    // what callers test with isNull.
    QListWidgetItem* item = SetupDialogDriver::FolderItem(d, folder);
    if (!item)
        return {};
    // Dir1 is only 96 pixels high, so an entry further down must be scrolled into view first;
    // otherwise its rectangle lies outside the viewport and the click lands nowhere.
    FolderList(d)->scrollToItem(item);
    return FolderList(d)->visualItemRect(item).center();
}

void DoubleClickFolder(frmSetup& d, const QString& folder)
{
    const QPoint at = EntryCentre(d, folder);
    // A failed QVERIFY2 records the failure and returns from this helper only, so no stray click
    // is sent to the viewport's origin; the folder path is printed in the failure message.
    QVERIFY2(!at.isNull(), qPrintable(folder));
    // What the window system delivers for a double-click: press, release,
    // double-click, release.
    QWidget* viewport = FolderList(d)->viewport();
    // mouseClick supplies the first press and release, so the double-click that follows arrives as
    // the second click of a pair.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
}

void ClickFolder(frmSetup& d, const QString& folder)
{
    const QPoint at = EntryCentre(d, folder);
    QVERIFY2(!at.isNull(), qPrintable(folder));
    QTest::mouseClick(FolderList(d)->viewport(), Qt::LeftButton, {}, at);
}

// One entry of the folder list as the user sees it.
struct Entry {
    // Taken from FolderPathRole, the absolute folder the entry opens.
    QString path;
    QString text;
    // Taken from FolderDepthRole: 0 for the root, one more for each level below it.
    int depth;
    // True when the entry's icon renders the same as the style's open-folder icon.
    bool open;
    bool operator==(const Entry&) const = default;
};

// QIcon has no equality, so icons are compared by rendering both at 16 pixels and comparing the
// resulting images.
QImage IconImage(const QIcon& icon) { return icon.pixmap(16).toImage(); }

QList<Entry> Entries(frmSetup& d)
{
    // Uses the dialog's own style so the reference icon comes from the same source as the icons on
    // its entries.
    const QImage openIcon = IconImage(d.style()->standardIcon(QStyle::SP_DirOpenIcon));
    QList<Entry> entries;
    QListWidget* list = FolderList(d);
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem* item = list->item(row);
        entries.append({item->data(frmSetup::FolderPathRole).toString(), item->text(),
                        item->data(frmSetup::FolderDepthRole).toInt(), IconImage(item->icon()) == openIcon});
    }
    return entries;
}

// The open entries from the root down to an absolute folder, built from its
// text alone.
QList<Entry> ChainEntries(const QString& folder)
{
    // ChainEntries("/tmp/x") gives "/" depth 0, then "/tmp" shown as "tmp" at depth 1, then
    // "/tmp/x" shown as "x" at depth 2, all open; each depth is the chain's size before that
    // append.
    QList<Entry> chain{{QStringLiteral("/"), QStringLiteral("/"), 0, true}};
    QString path;
    for (const QString& name : folder.split(u'/', Qt::SkipEmptyParts)) {
        path += u'/' + name;
        chain.append({path, name, int(chain.size()), true});
    }
    return chain;
}

QList<Entry> SubFolderEntries(const QString& folder, const QStringList& names)
{
    // Sub-folders sit one level below the open folder: for "/tmp/x" there are 2 components, so the
    // depth is 3.
    const int depth = int(folder.split(u'/', Qt::SkipEmptyParts).size()) + 1;
    QList<Entry> entries;
    for (const QString& name : names)
        entries.append({folder + u'/' + name, name, depth, false});
    return entries;
}

// Found by argument-dependent lookup when QCOMPARE reports a mismatch, giving for example: /tmp/x
// "x" depth 2 open.
char* toString(const Entry& e)
{
    return QTest::toString(QStringLiteral("%1 \"%2\" depth %3 %4")
                               .arg(e.path, e.text)
                               .arg(e.depth)
                               .arg(e.open ? "open" : "closed"));
}

// Searches all descendants by objectName and gives null when none matches, which
// layoutFollowsTheFormDesign checks with QVERIFY.
QWidget* Control(frmSetup& d, const QString& name) { return d.findChild<QWidget*>(name); }

} // namespace

// Each test runs with its own settings store and a scratch folder that is also the working folder;
// init builds that state and cleanup undoes it in reverse order.
class frmSetupTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TemporarySettings> m_settings;
    // While this exists, the quit tests expect ShowSetupDialogModal to throw ProgramEnded rather
    // than have the process end.
    std::unique_ptr<CatchProgramEnd> m_catchEnd;
    std::unique_ptr<QTemporaryDir> m_dir;
    // The working folder before the test, restored in cleanup.
    QString m_oldCwd;

    QString Path(const QString& relative) const { return m_dir->filePath(relative); }
    // These are the two keys that OK writes; Quit, Esc and the close box must leave both unset.
    void ExpectNothingStored()
    {
        QVERIFY(!Settings::Read(QStringLiteral("ResourcePath")).isValid());
        QVERIFY(!Settings::Read(QStringLiteral("PanBase")).isValid());
    }

private slots:
    void init()
    {
        m_settings = std::make_unique<TemporarySettings>();
        m_catchEnd = std::make_unique<CatchProgramEnd>();
        m_dir = std::make_unique<QTemporaryDir>();
        // The scratch folder gets exactly two sub-folders, "Other" and "Res Disc", and the latter
        // holds "Graphics"; the list checks below depend on that layout.
        QVERIFY(QDir().mkpath(Path(QStringLiteral("Res Disc/Graphics"))));
        QVERIFY(QDir().mkpath(Path(QStringLiteral("Other"))));
        m_oldCwd = QDir::currentPath();
        // The dialog opens at the working folder, so this makes the scratch folder its starting
        // point.
        QDir::setCurrent(m_dir->path());
        ResetGlobals();
        // A marker value: a test that ends still seeing "/before/" knows nothing was applied.
        gResourcePath = QStringLiteral("/before/");
        SoundMgr().PanBase = 1;
    }

    void cleanup()
    {
        // Restored before the scratch folder is removed, so the folder being deleted is no longer
        // the working folder.
        QDir::setCurrent(m_oldCwd);
        m_dir.reset();
        m_catchEnd.reset();
        m_settings.reset();
    }

    void layoutFollowsTheFormDesign_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<qreal>("points");
        QTest::newRow("Label1") << "Label1" << QRect(12, 16, 167, 20) << "Resource Directory" << true << 9.75;
        QTest::newRow("Label2") << "Label2" << QRect(194, 22, 363, 91)
                                << "The Brimhollow CD was not detected.  Please make sure you have the CD in the computer "
                                   "and try again.  If the CD is in a different drive, use the controls to the left to "
                                   "point to the new location."
                                << false << 12.0;
        QTest::newRow("btnOK") << "btnOK" << QRect(456, 122, 101, 37) << "OK" << true << 9.75;
        QTest::newRow("btnCancel") << "btnCancel" << QRect(196, 122, 88, 35) << "Quit" << true << 9.75;
        // Dir1 has no text to check, and points 0 skips the font check in the test.
        QTest::newRow("Dir1") << "Dir1" << QRect(12, 64, 164, 96) << "" << false << 0.0;
    }

    void layoutFollowsTheFormDesign()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(bool, bold);
        QFETCH(qreal, points);
        frmSetup d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Can't see the CD!"));
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(d.minimumSize(), QSize(574, 167));
        QCOMPARE(d.maximumSize(), QSize(574, 167));
        QWidget* control = Control(d, name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), geometry);
        if (auto* label = qobject_cast<QLabel*>(control))
            QCOMPARE(label->text(), text);
        if (auto* button = qobject_cast<QPushButton*>(control))
            QCOMPARE(button->text(), text);
        // Only rows with a positive point size have their font checked.
        if (points > 0) {
            QCOMPARE(control->font().bold(), bold);
            QCOMPARE(control->font().pointSizeF(), points);
        }
        // Every line of the message fits inside its box.
        auto* message = d.findChild<QLabel*>(QStringLiteral("Label2"));
        // heightForWidth gives the height the wrapped text needs at the label's width; it must not
        // exceed the label's actual height.
        QVERIFY(message->heightForWidth(message->width()) <= message->height());
    }

    void drivesAndFocusOnFirstShowing()
    {
        frmSetup d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto* drives = d.findChild<QComboBox*>(QStringLiteral("Drive1"));
        QVERIFY(drives->findText(QStringLiteral("/")) >= 0);
        const QString drive = drives->currentText();
        // The selected drive must be a prefix of the working folder, for example "/" for any
        // absolute path.
        QVERIFY2(QDir::currentPath().startsWith(drive), qPrintable(drive));
        QCOMPARE(d.OpenFolder(), QDir::currentPath());

        // focusWidget is only meaningful once the window is active.
        QApplication::setActiveWindow(&d);
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QCOMPARE(QApplication::focusWidget(), Control(d, QStringLiteral("Drive1")));
        // Tab visits the four controls in this order and wraps from btnCancel back to Drive1.
        for (const char* next : {"Dir1", "btnOK", "btnCancel", "Drive1"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(next));
        }
    }

    void okStoresTheOpenFolderAndPanBase_data()
    {
        // The scratch path is only known at run time, so the rows carry a placeholder that is
        // replaced before use.
        QTest::addColumn<QString>("folder"); // "{}" stands for the scratch folder
        QTest::addColumn<int>("panBase");
        QTest::addColumn<QString>("storedPath");
        QTest::addColumn<QString>("storedPanBase");
        QTest::newRow("a folder gets one separator") << "{}/Res Disc" << 1 << "{}/Res Disc/" << "1";
        // Since the root already ends in a separator, none is added.
        QTest::newRow("the root is stored as it is") << "/" << 1 << "/" << "1";
        QTest::newRow("PanBase 0 becomes 1") << "{}/Other" << 0 << "{}/Other/" << "1";
        QTest::newRow("negative PanBase kept") << "{}/Other" << -5 << "{}/Other/" << "-5";
        // 32767 is the largest value an int16_t holds.
        QTest::newRow("largest PanBase kept") << "{}/Other" << 32767 << "{}/Other/" << "32767";
    }

    void okStoresTheOpenFolderAndPanBase()
    {
        QFETCH(QString, folder);
        QFETCH(int, panBase);
        QFETCH(QString, storedPath);
        QFETCH(QString, storedPanBase);
        folder.replace(QStringLiteral("{}"), m_dir->path());
        storedPath.replace(QStringLiteral("{}"), m_dir->path());
        // PanBase is 16-bit, which is why the rows stay within -32768..32767.
        SoundMgr().PanBase = int16_t(panBase);

        SetupDialogDriver user;
        // The queued action runs against the dialog once ShowSetupDialogModal shows it, standing
        // in for the user.
        user.Then([&](frmSetup& d) {
            DoubleClickFolder(d, folder);
            QTest::mouseClick(Control(d, QStringLiteral("btnOK")), Qt::LeftButton);
        });
        ShowSetupDialogModal();

        QCOMPARE(user.showings, 1);
        QCOMPARE(gResourcePath, storedPath);
        QCOMPARE(Settings::Read(QStringLiteral("ResourcePath")).toString(), storedPath);
        QCOMPARE(Settings::Read(QStringLiteral("PanBase")).toString(), storedPanBase);
        QCOMPARE(QString::number(SoundMgr().PanBase), storedPanBase);
        // After OK the dialog is kept, only hidden; compare the close box, which discards it.
        QVERIFY(frmSetup::Existing());
        QVERIFY(!frmSetup::Existing()->isVisible());
    }

    void okTakesTheOpenFolderNotTheHighlightedOne()
    {
        SetupDialogDriver user;
        user.Then([&](frmSetup& d) {
            DoubleClickFolder(d, Path(QStringLiteral("Res Disc")));
            ClickFolder(d, Path(QStringLiteral("Res Disc/Graphics")));
            // A single click only highlights "Graphics", while "Res Disc" stays the open folder.
            QCOMPARE(FolderList(d)->currentIndex().data().toString(), QStringLiteral("Graphics"));
            SetupDialogDriver::Press(d, "btnOK");
        });
        ShowSetupDialogModal();
        QCOMPARE(gResourcePath, Path(QStringLiteral("Res Disc/")));
    }

    // A settings file that cannot be written (the config folder on a full
    // disk) does not stop the choice being used; the user is told it was not kept.
    void okOnAFullDiskUsesTheFolderAndSaysItWasNotSaved()
    {
        FakePrompts prompts;
        // The path is taken before OK so the test can later check both that the file is absent and
        // that the message names it.
        const QString file = Settings::FilePath();
        SetupDialogDriver user;
        user.Then([&](frmSetup& d) {
            DoubleClickFolder(d, Path(QStringLiteral("Res Disc")));
            // The full disk lasts only for the rest of this action, covering just the OK press.
            FullDisk full;
            QTest::mouseClick(Control(d, QStringLiteral("btnOK")), Qt::LeftButton);
        });
        ShowSetupDialogModal();

        QCOMPARE(user.showings, 1);
        QCOMPARE(gResourcePath, Path(QStringLiteral("Res Disc/")));
        QVERIFY(!QFile::exists(file));
        QCOMPARE(prompts.shown.size(), size_t(1));
        const QString message = prompts.shown[0].text;
        QVERIFY2(message.contains(QLatin1String("could not be saved")), qPrintable(message));
        QVERIFY2(message.contains(file), qPrintable(message));
    }

    void keysActWhereverTheFocusIs_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("quits");
        // Eight rows: for each control, Enter accepts and Esc quits.
        for (const char* name : {"Drive1", "Dir1", "btnOK", "btnCancel"}) {
            QTest::addRow("Enter on %s", name) << name << int(Qt::Key_Return) << false;
            QTest::addRow("Esc on %s", name) << name << int(Qt::Key_Escape) << true;
        }
    }

    void keysActWhereverTheFocusIs()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(bool, quits);
        SetupDialogDriver user;
        user.Then([&](frmSetup& d) {
            QWidget* target = Control(d, focus);
            target->setFocus();
            QTest::keyClick(target, Qt::Key(key));
        });
        if (quits) {
            // Esc surfaces as ProgramEnded thrown out of the modal call.
            QVERIFY_THROWS_EXCEPTION(ProgramEnded, ShowSetupDialogModal());
            QCOMPARE(gResourcePath, QStringLiteral("/before/"));
            ExpectNothingStored();
        } else {
            ShowSetupDialogModal();
            // No folder was opened, so Enter stores the working folder plus one separator.
            QCOMPARE(gResourcePath, QDir::currentPath() + u'/');
            QCOMPARE(Settings::Read(QStringLiteral("ResourcePath")).toString(), gResourcePath);
        }
        QCOMPARE(user.showings, 1);
        // The dialog was not shown a second time for the same call.
        QCOMPARE(user.unexpectedShowings, 0);
    }

    void quitEndsTheProgramAndStoresNothing()
    {
        // A PanBase of 0 would become 1 on OK, so a value still 0 proves Quit applied nothing.
        SoundMgr().PanBase = 0;
        SetupDialogDriver user;
        user.Then([&](frmSetup& d) {
            DoubleClickFolder(d, Path(QStringLiteral("Res Disc")));
            QTest::mouseClick(Control(d, QStringLiteral("btnCancel")), Qt::LeftButton);
        });
        QVERIFY_THROWS_EXCEPTION(ProgramEnded, ShowSetupDialogModal());
        QCOMPARE(gResourcePath, QStringLiteral("/before/"));
        QCOMPARE(SoundMgr().PanBase, int16_t(0));
        ExpectNothingStored();
        QVERIFY(!frmSetup::Existing()->isVisible());
    }

    void closeBoxChangesNothingAndDiscardsTheDialog()
    {
        SoundMgr().PanBase = 0;
        QPointer<frmSetup> closed;
        SetupDialogDriver user;
        user.Then([&](frmSetup& d) {
            closed = &d;
            DoubleClickFolder(d, Path(QStringLiteral("Res Disc")));
            // Closing through the window rather than a button neither accepts nor quits.
            d.close();
        });
        ShowSetupDialogModal();
        QCOMPARE(user.showings, 1);
        QCOMPARE(gResourcePath, QStringLiteral("/before/"));
        QCOMPARE(SoundMgr().PanBase, int16_t(0));
        ExpectNothingStored();
        QVERIFY(closed.isNull());
        // Existing gives null once the dialog is gone, so the next showing builds a new one.
        QCOMPARE(frmSetup::Existing(), nullptr);

        // The next use starts afresh from the working folder.
        user.Then([&](frmSetup& d) {
            QCOMPARE(d.OpenFolder(), QDir::currentPath());
            SetupDialogDriver::Press(d, "btnOK");
        });
        ShowSetupDialogModal();
        QCOMPARE(user.showings, 2);
        QCOMPARE(gResourcePath, QDir::currentPath() + u'/');
    }

    void eachShowingStartsAgainFromTheWorkingFolder()
    {
        SetupDialogDriver user;
        // Queued actions are used in order, one per showing.
        user.Then([&](frmSetup& d) {
            DoubleClickFolder(d, Path(QStringLiteral("Other")));
            SetupDialogDriver::Press(d, "btnOK");
        });
        user.Then([&](frmSetup& d) {
            QCOMPARE(d.OpenFolder(), QDir::currentPath());
            // On each showing the working folder's entry is highlighted as well as open.
            QCOMPARE(SetupDialogDriver::FolderItem(d, QDir::currentPath()), FolderList(d)->currentItem());
            SetupDialogDriver::Press(d, "btnOK");
        });
        ShowSetupDialogModal();
        QCOMPARE(gResourcePath, Path(QStringLiteral("Other/")));
        ShowSetupDialogModal();
        QCOMPARE(user.showings, 2);
        QCOMPARE(gResourcePath, QDir::currentPath() + u'/');
    }

    void listShowsTheChainOpenThenTheSubFoldersClosed()
    {
        QStyle* style = QApplication::style();
        // If the style drew both icons alike, the open flag in Entry could not tell entries apart.
        QVERIFY(IconImage(style->standardIcon(QStyle::SP_DirOpenIcon))
                != IconImage(style->standardIcon(QStyle::SP_DirClosedIcon)));
        QVERIFY(QDir().mkpath(Path(QStringLiteral("alpha"))));
        // A plain file next to the folders, which must not appear in the list.
        QFile file(Path(QStringLiteral("notes.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString cwd = QDir::currentPath();
        const QString disc = Path(QStringLiteral("Res Disc"));

        frmSetup d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Sorted without regard to case; files are not folders.
        QCOMPARE(Entries(d), ChainEntries(cwd) + SubFolderEntries(cwd, {"alpha", "Other", "Res Disc"}));
        QCOMPARE(FolderList(d)->currentItem(), SetupDialogDriver::FolderItem(d, cwd));

        DoubleClickFolder(d, disc);
        QCOMPARE(d.OpenFolder(), disc);
        QCOMPARE(Entries(d), ChainEntries(disc) + SubFolderEntries(disc, {"Graphics"}));
        QCOMPARE(FolderList(d)->currentItem(), SetupDialogDriver::FolderItem(d, disc));

        // An entry of the chain opens that folder again.
        DoubleClickFolder(d, QStringLiteral("/"));
        QCOMPARE(d.OpenFolder(), QStringLiteral("/"));
        const QList<Entry> atRoot = Entries(d);
        // What the root holds varies by machine, so only its first entry is checked exactly.
        QCOMPARE(atRoot.first(), ChainEntries(QStringLiteral("/")).first());
        QVERIFY(atRoot.size() > 1);
        for (const Entry& entry : atRoot.mid(1))
            QCOMPARE(entry, (Entry{u'/' + entry.text, entry.text, 1, false}));
    }

    void foldersRemovedWhileTheDialogIsHidden()
    {
        const QString cwd = QDir::currentPath();
        SetupDialogDriver user;
        user.Then([&](frmSetup& d) {
            DoubleClickFolder(d, Path(QStringLiteral("Res Disc")));
            SetupDialogDriver::Press(d, "btnOK");
        });
        ShowSetupDialogModal();
        QCOMPARE(gResourcePath, Path(QStringLiteral("Res Disc/")));

        // The open folder and a sibling vanish, as with a disc taken out.
        QVERIFY(QDir(Path(QStringLiteral("Res Disc"))).removeRecursively());
        QVERIFY(QDir(Path(QStringLiteral("Other"))).removeRecursively());
        // Lets pending events be processed before the dialog is shown again.
        QTest::qWait(50);

        user.Then([&](frmSetup& d) {
            QCOMPARE(d.OpenFolder(), cwd);
            // With both sub-folders gone, only the open chain down to the working folder remains.
            QCOMPARE(Entries(d), ChainEntries(cwd));
            SetupDialogDriver::Press(d, "btnOK");
        });
        ShowSetupDialogModal();
        QCOMPARE(user.showings, 2);
        QCOMPARE(user.unexpectedShowings, 0);
        QCOMPARE(gResourcePath, cwd + u'/');
    }

    void foldersRemovedWhileTheDialogIsShown()
    {
        const QString cwd = QDir::currentPath();
        const QString disc = Path(QStringLiteral("Res Disc"));
        SetupDialogDriver user;
        user.Then([&](frmSetup& d) {
            // A listed sibling vanishes; opening its stale entry stays where it is.
            QVERIFY(QDir(Path(QStringLiteral("Other"))).removeRecursively());
            QTest::qWait(50);
            // The entry for "Other" is still listed, though its folder has gone.
            DoubleClickFolder(d, Path(QStringLiteral("Other")));
            QCOMPARE(d.OpenFolder(), cwd);
            // Opening the stale entry leaves the working folder open and the list without "Other".
            QCOMPARE(Entries(d), ChainEntries(cwd) + SubFolderEntries(cwd, {"Res Disc"}));

            // The open folder vanishes with its sub-folder; opening the stale
            // sub-folder falls back to the nearest folder still there.
            DoubleClickFolder(d, disc);
            QCOMPARE(d.OpenFolder(), disc);
            QVERIFY(QDir(disc).removeRecursively());
            QTest::qWait(50);
            // Deleting the open folder on its own does not change which folder is open.
            QCOMPARE(d.OpenFolder(), disc);
            DoubleClickFolder(d, disc + QStringLiteral("/Graphics"));
            // With "Res Disc" and "Graphics" both gone, the nearest existing folder is the working
            // folder.
            QCOMPARE(d.OpenFolder(), cwd);
            QCOMPARE(Entries(d), ChainEntries(cwd));
            QCOMPARE(FolderList(d)->currentItem(), SetupDialogDriver::FolderItem(d, cwd));
            SetupDialogDriver::Press(d, "btnOK");
        });
        ShowSetupDialogModal();
        QCOMPARE(user.showings, 1);
        QCOMPARE(gResourcePath, cwd + u'/');
    }
};

// Creates the application and runs each private slot as a test, with init before and cleanup after
// every one.
QTEST_MAIN(frmSetupTest)
#include "frmSetupTest.moc"
