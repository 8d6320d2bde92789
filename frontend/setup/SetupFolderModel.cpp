/*
 * A proxy over a QFileSystemModel that shows only the chosen drive root among its siblings and
 * picks each row's folder icon from its path. SetDriveRoot records the root and its source parent,
 * then filters again. SetOpenFolder stores the open folder and emits dataChanged along the old and
 * new chains, because data() works out open or closed icons from the stored path alone.
 */
#include "frontend/setup/SetupFolderModel.h"

#include <QApplication>
#include <QFileSystemModel>
#include <QStyle>

SetupFolderModel::SetupFolderModel(QFileSystemModel* folders, QObject* parent)
    : QSortFilterProxyModel(parent), m_folders(folders)
{
    setSourceModel(folders);
}

void SetupFolderModel::SetDriveRoot(const QString& root)
{
    m_driveRoot = root;
    // The root's parent is kept as a persistent index so it stays valid while the source model
    // inserts rows; filterAcceptsRow compares each source parent with it.
    m_besideRoot = m_folders->index(root).parent();
    invalidateRowsFilter();
}

void SetupFolderModel::SetOpenFolder(const QString& folder)
{
    const QString previous = m_openFolder;
    m_openFolder = folder;
    // The old chain is repainted so its folders go back to closed icons, and the new chain so its
    // folders show open ones.
    RepaintChain(previous);
    RepaintChain(folder);
}

QModelIndex SetupFolderModel::IndexOfFolder(const QString& folder) const
{
    return mapFromSource(m_folders->index(folder));
}

QString SetupFolderModel::FolderOf(const QModelIndex& index) const
{
    return m_folders->filePath(mapToSource(index));
}

QVariant SetupFolderModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::DecorationRole && index.column() == 0) {
        const bool open = IsOnOpenChain(FolderOf(index));
        return QApplication::style()->standardIcon(open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon);
    }
    return QSortFilterProxyModel::data(index, role);
}

bool SetupFolderModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // Rows are filtered only under the root's parent; with no root set, every row passes.
    if (m_driveRoot.isEmpty() || sourceParent != m_besideRoot)
        return true;
    return m_folders->filePath(m_folders->index(sourceRow, 0, sourceParent)) == m_driveRoot;
}

bool SetupFolderModel::IsOnOpenChain(const QString& folder) const
{
    if (folder.isEmpty() || m_openFolder.isEmpty())
        return false;
    if (folder == m_openFolder)
        return true;
    // The slash stops "/a/b" from counting as an ancestor of "/a/bc"; a root like "/" already ends
    // in one, so it is not doubled.
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    return m_openFolder.startsWith(prefix);
}

void SetupFolderModel::RepaintChain(const QString& folder)
{
    if (folder.isEmpty())
        return;
    // An unshown folder maps to an invalid index, so nothing is emitted; otherwise each shown
    // ancestor up to the top is repainted.
    for (QModelIndex shown = IndexOfFolder(folder); shown.isValid(); shown = shown.parent())
        emit dataChanged(shown, shown, {Qt::DecorationRole});
}
