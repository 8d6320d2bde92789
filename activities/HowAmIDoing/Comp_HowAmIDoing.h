#pragma once
// The progress summary (activity 1 of the in-game computer): a read-only grid
// that lists every container of the pupil's house in the column of its good
// choice ("Zell Choice") or not ("UnZell Choice"). Every opening rebuilds the
// grid from the database; nothing is written back.
#include "activities/common/ActivityWindow.h"

class QTableWidget;

class Comp_HowAmIDoing : public ActivityWindow {
    Q_OBJECT
public:
    static Comp_HowAmIDoing& instance();
    Comp_HowAmIDoing();

    void Init() override;
    void Shutdown() override;

    // The grid as the flex grid counts it: row 0 is the fixed header row.
    QTableWidget* Grid1() const { return m_grid; }
    int Rows() const;
    QString TextMatrix(int row, int col) const;

private:
    void FillGrid();
    void SetRows(int rows);
    void SetTextMatrix(int row, int col, const QString& text);

    QTableWidget* m_grid;
};
