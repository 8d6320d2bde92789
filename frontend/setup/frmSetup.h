#pragma once
// The resource-directory dialog: lets the user point the game at the folder
// that holds "Graphics/" and "Audio/" (normally the game disc). It records the
// choice and never checks it; its callers check and show it again.
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class frmSetup : public QDialog {
    Q_OBJECT
public:
    explicit frmSetup(QWidget* parent = nullptr);

    // The dialog as it exists now, or nullptr before its first use and after
    // its close box discarded it.
    static frmSetup* Existing();

    // The folder whose sub-folders the folder list shows (what OK takes).
    QString OpenFolder() const { return m_openFolder; }

    // Each entry of the folder list carries its folder's full path and its
    // depth below the drive's root.
    static constexpr int FolderPathRole = Qt::UserRole;
    static constexpr int FolderDepthRole = Qt::UserRole + 1;

    enum class Outcome { Closed, Ok, Quit };
    Outcome LastOutcome() const { return m_outcome; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void Drive1_Change();
    void btnOK_Click();
    void btnCancel_Click();
    void Dir1_DblClick(QListWidgetItem* item);

private:
    void Form_Activate();
    void SetFolderListPath(const QString& folder);
    void AddFolderEntry(const QString& folder, const QString& text, int depth, bool open);
    void InvertPanBase();

    QLabel* Label1 = nullptr;
    QComboBox* Drive1 = nullptr;
    QListWidget* Dir1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QString m_driveRoot;
    QString m_openFolder;
    Outcome m_outcome = Outcome::Closed;
};

// Shows the dialog modally, creating it on first use. Returns after OK stored
// a folder or the close box discarded the dialog; Quit ends the program.
void ShowSetupDialogModal();
