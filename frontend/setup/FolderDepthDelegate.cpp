/*
 * Indents each list entry by its depth times a fixed step. paint moves the left edge of the item's
 * rectangle right by that amount, and sizeHint widens the hint by the same amount, so indented
 * text still fits.
 */
#include "frontend/setup/FolderDepthDelegate.h"

#include <algorithm>

FolderDepthDelegate::FolderDepthDelegate(int depthRole, int indentPerLevel, QObject* parent)
    : QStyledItemDelegate(parent), m_depthRole(depthRole), m_indentPerLevel(indentPerLevel)
{
}

void FolderDepthDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem indented(option);
    indented.rect.setLeft(option.rect.left() + IndentOf(index));
    QStyledItemDelegate::paint(painter, indented, index);
}

QSize FolderDepthDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QStyledItemDelegate::sizeHint(option, index) + QSize(IndentOf(index), 0);
}

int FolderDepthDelegate::IndentOf(const QModelIndex& index) const
{
    // A missing depth reads as 0 and a negative one is clamped to 0; with a step of 10, depth 3
    // gives 30 pixels.
    return std::max(0, index.data(m_depthRole).toInt()) * m_indentPerLevel;
}
