#include "activities/HowAmIDoing/Comp_HowAmIDoing.h"

#include "engine/base/Errors.h"
#include "engine/base/FormInstance.h"
#include "engine/base/Globals.h"
#include "engine/model/Database.h"
#include "engine/view/ArialFont.h"

#include <QHeaderView>
#include <QProxyStyle>
#include <QTableWidget>
#include <array>

namespace {

struct Column {
    const char* header;
    int twips;
    Qt::Alignment alignment;
};

// Alignment code 1 is left and centred vertically, code 3 centred at the top.
const std::array<Column, 4> kColumns{{
    {"Object", 2760, Qt::AlignLeft | Qt::AlignVCenter},
    {"State", 735, Qt::AlignHCenter | Qt::AlignTop},
    {"Zell Choice", 2805, Qt::AlignHCenter | Qt::AlignTop},
    {"UnZell Choice", 2805, Qt::AlignHCenter | Qt::AlignTop},
}};

constexpr int kTwipsPerPixel = 15;
constexpr int kStateColumn = 1;
constexpr int kZellColumn = 2;
constexpr int kUnZellColumn = 3;

// The design's colours: cells white, the header row white text on dark grey,
// grid lines light blue, the area below the last row dark grey. Set through
// the palette and the style rather than a style sheet, which would make every
// paint of the grid several times slower.
const QColor kCellColour(Qt::white);
const QColor kHeaderColour(0x40, 0x40, 0x40);
const QColor kGridLineColour(0x80, 0x80, 0xFF);
const QColor kBelowRowsColour(0x80, 0x80, 0x80);

class GridStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* answer) const override
    {
        if (hint == SH_Table_GridLineColor)
            return int(kGridLineColour.rgba());
        return QProxyStyle::styleHint(hint, option, widget, answer);
    }
};

// The wording of a state: "State 1 Verbage" for a non-zero state, else "State 0 Verbage".
QString Wording(const Recordset& row, bool stateIsOn)
{
    return row.Text(stateIsOn ? QStringLiteral("State 1 Verbage") : QStringLiteral("State 0 Verbage"));
}

} // namespace

Comp_HowAmIDoing& Comp_HowAmIDoing::instance() { return FormInstance<Comp_HowAmIDoing>(); }

Comp_HowAmIDoing::Comp_HowAmIDoing() : ActivityWindow(1, QStringLiteral("Community Chalkboard"))
{
    setObjectName(QStringLiteral("Comp_HowAmIDoing"));
    m_grid = new QTableWidget(0, int(kColumns.size()), this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->setGeometry(0, 0, 9405 / kTwipsPerPixel, 4755 / kTwipsPerPixel);
    m_grid->setFont(ArialFont(9.75));
    m_grid->horizontalHeader()->setFont(ArialFont(9.75));
    auto* style = new GridStyle;
    style->setParent(m_grid);
    m_grid->setStyle(style);
    QPalette look = m_grid->palette();
    look.setColor(QPalette::Base, kBelowRowsColour);
    m_grid->setPalette(look);
    QPalette header = m_grid->horizontalHeader()->palette();
    header.setColor(QPalette::Button, kHeaderColour);
    header.setColor(QPalette::Window, kHeaderColour);
    header.setColor(QPalette::ButtonText, Qt::white);
    m_grid->horizontalHeader()->setPalette(header);
    m_grid->setFrameShape(QFrame::NoFrame);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setFocusPolicy(Qt::NoFocus);
    m_grid->verticalHeader()->hide(); // no fixed column
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 4);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->horizontalHeader()->setStretchLastSection(false);
    for (int col = 0; col < int(kColumns.size()); ++col)
        m_grid->setHorizontalHeaderItem(col, new QTableWidgetItem);
    SetRows(2); // the header row and one empty row until the first filling
}

int Comp_HowAmIDoing::Rows() const { return m_grid->rowCount() + 1; }

QString Comp_HowAmIDoing::TextMatrix(int row, int col) const
{
    const QTableWidgetItem* cell = row == 0 ? m_grid->horizontalHeaderItem(col) : m_grid->item(row - 1, col);
    return cell ? cell->text() : QString();
}

void Comp_HowAmIDoing::SetTextMatrix(int row, int col, const QString& text)
{
    QTableWidgetItem* cell = row == 0 ? m_grid->horizontalHeaderItem(col) : m_grid->item(row - 1, col);
    cell->setText(text);
}

void Comp_HowAmIDoing::SetRows(int rows)
{
    const int before = m_grid->rowCount();
    m_grid->setRowCount(rows - 1);
    for (int row = before; row < rows - 1; ++row) {
        for (int col = 0; col < int(kColumns.size()); ++col) {
            auto* cell = new QTableWidgetItem;
            cell->setBackground(kCellColour);
            cell->setTextAlignment(kColumns[size_t(col)].alignment);
            m_grid->setItem(row, col, cell);
        }
    }
}

// Each opening shows the summary from its first row, whatever the pupil
// scrolled to the time before: a print made then shows the top of the grid.
void Comp_HowAmIDoing::Init()
{
    gComputerActivity = activityNumber();
    m_grid->scrollToTop();
    FillGrid();
}

void Comp_HowAmIDoing::Shutdown() { hide(); }

// Errors go to the caller of the computer command, as opening the summary
// has no handling of its own.
void Comp_HowAmIDoing::FillGrid()
{
    for (int row = 0; row < Rows(); ++row)
        for (int col = 0; col < int(kColumns.size()); ++col)
            SetTextMatrix(row, col, QString());
    for (int col = 0; col < int(kColumns.size()); ++col) {
        const Column& column = kColumns[size_t(col)];
        m_grid->setColumnWidth(col, column.twips / kTwipsPerPixel);
        m_grid->horizontalHeaderItem(col)->setTextAlignment(column.alignment);
        SetTextMatrix(0, col, QString::fromLatin1(column.header));
    }
    if (!gDB)
        throw DatabaseError(QStringLiteral("The game database is not open."));
    Recordset rows = gDB->Open(QStringLiteral("GetHowAmIDoing"), {{QStringLiteral("SelectUserID"), gUserID}});
    // The grid ends with one row a result row (the header besides); an empty
    // result leaves it as many rows as it had. Its size is set once, not row
    // by row, so that an opening does not remake the rows it already has.
    if (rows.RecordCount() > 0)
        SetRows(rows.RecordCount() + 1);
    int counter = 0;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        ++counter;
        SetTextMatrix(counter, 0, rows.Text(QStringLiteral("Friendly Name")));
        const QVariant zellObject = rows.Value(QStringLiteral("ZellObject"));
        const QVariant zellState = rows.Value(QStringLiteral("ZellState"));
        const QVariant currentObject = rows.Value(QStringLiteral("CurrentObject"));
        const QVariant currentState = rows.Value(QStringLiteral("CurrentState"));
        if (!zellObject.isNull() && !zellObject.toString().isEmpty()) {
            // An object container: the names are compared with regard to case.
            const bool good = !currentObject.isNull() && currentObject.toString() == zellObject.toString();
            if (!currentState.isNull())
                SetTextMatrix(counter, kStateColumn, Wording(rows, currentState.toLongLong() != 0));
            SetTextMatrix(counter, good ? kZellColumn : kUnZellColumn, currentObject.toString());
        } else if (!zellState.isNull()) {
            const bool good = !currentState.isNull() && currentState.toLongLong() == zellState.toLongLong();
            const bool on = !currentState.isNull() && currentState.toLongLong() != 0;
            SetTextMatrix(counter, good ? kZellColumn : kUnZellColumn, Wording(rows, on));
        }
    }
    rows.Close();
}
