#pragma once
// Draws each entry of the resource-directory dialog's folder list indented by
// its depth below the drive's root, as a directory list box does, so the chain
// of open folders reads as a path and the sub-folders sit one step deeper.
#include <QStyledItemDelegate>

class FolderDepthDelegate : public QStyledItemDelegate {
public:
    // The item role that holds an entry's depth (0 for the drive's root).
    FolderDepthDelegate(int depthRole, int indentPerLevel, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int IndentOf(const QModelIndex& index) const;

    int m_depthRole;
    int m_indentPerLevel;
};
