/*
 * Holds a picture and a grid over it: setPicture drops any grid, cut sets the grid and cell size,
 * and cell copies one cell out, row by row.
 */
#include "engine/view/PictureClip.h"

void PictureClip::setPicture(const QImage& picture)
{
    m_picture = picture;
    m_rows = m_columns = m_cellWidth = m_cellHeight = 0;
}

bool PictureClip::cut(int rows, int columns)
{
    m_rows = m_columns = m_cellWidth = m_cellHeight = 0;
    if (rows < 1 || columns < 1 || m_picture.isNull())
        return false;
    m_rows = rows;
    m_columns = columns;
    // Integer division drops leftover pixels: a 100-pixel-wide picture cut into 3 columns gives
    // 33-pixel cells, and the last pixel column is in no cell.
    m_cellWidth = m_picture.width() / columns;
    m_cellHeight = m_picture.height() / rows;
    return true;
}

QImage PictureClip::cell(int k) const
{
    if (k < 0 || k >= cellCount())
        return {};
    const int row = k / m_columns;
    const int column = k % m_columns;
    return m_picture.copy(column * m_cellWidth, row * m_cellHeight, m_cellWidth, m_cellHeight);
}
