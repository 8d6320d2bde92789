#pragma once
// Holds one picture and cuts it into a grid of equal cells (the meter strip,
// a sprite's cel strip). Cells are numbered row by row from the top left.
#include <QImage>

class PictureClip {
public:
    void setPicture(const QImage& picture);
    const QImage& picture() const { return m_picture; }

    // Cuts the held picture into rows x columns cells; false (and no cells)
    // when either count is below 1 or the picture is empty.
    bool cut(int rows, int columns);
    int cellCount() const { return m_rows * m_columns; }
    int cellWidth() const { return m_cellWidth; }
    int cellHeight() const { return m_cellHeight; }
    // Cell k, or a null image when k is not a cell of the grid.
    QImage cell(int k) const;

private:
    QImage m_picture;
    int m_rows = 0;
    int m_columns = 0;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
};
