#pragma once
// What the resource-directory dialog's folder list shows of the file system:
// the chosen drive's root alone at the top (not the folders beside a mount
// point), and the chain from the root down to the open folder drawn with open
// folder icons and every other folder closed, so the open folder stands apart
// from a merely highlighted one.
#include <QPersistentModelIndex>
#include <QSortFilterProxyModel>
#include <QString>

class QFileSystemModel;

class SetupFolderModel : public QSortFilterProxyModel {
public:
    explicit SetupFolderModel(QFileSystemModel* folders, QObject* parent = nullptr);

    void SetDriveRoot(const QString& root);
    void SetOpenFolder(const QString& folder);
    // The shown item for a folder path (invalid when it is not shown).
    QModelIndex IndexOfFolder(const QString& folder) const;
    QString FolderOf(const QModelIndex& index) const;

    QVariant data(const QModelIndex& index, int role) const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool IsOnOpenChain(const QString& folder) const;
    void RepaintChain(const QString& folder);

    QFileSystemModel* m_folders;
    QString m_driveRoot;
    QPersistentModelIndex m_besideRoot;
    QString m_openFolder;
};
