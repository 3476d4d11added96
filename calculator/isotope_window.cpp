/*
 * Fills a table once, when the window is built, and afterwards reads what it needs back out of it.
 * Enter and a double-click both end in put_row_into_formula, which takes the nuclide from the
 * row's first column; the Copy button and the copy shortcut both go through selection_text. Column
 * numbers tie the parts together: titles_ holds the one-line titles in the table's column order,
 * so the same index serves for a heading and for the cells below it.
 */
#include "isotope_window.h"

#include "calculator/calculator.h"

#include "input/element_values.h"
#include "reports/isotope_table.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <set>
#include <string>

// Qt::Window makes this a top-level window even with a parent, which still owns it and deletes it
// with itself.
IsotopeWindow::IsotopeWindow(int z, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , z_(z)
    , table_(new QTableWidget(this))
{
    const QString symbol = QString::fromUtf8(std::string(material::symbol_of({z, 0})));
    setWindowTitle(QStringLiteral("Isotopes of %1").arg(symbol));
    setAttribute(Qt::WA_DeleteOnClose);

    const auto& columns = material::isotope_columns();
    const std::vector<material::IsotopeRow> rows = material::isotope_rows(z);
    table_->setColumnCount(static_cast<int>(columns.size()));
    table_->setRowCount(static_cast<int>(rows.size()));
    // On screen a title's unit goes under its name, so that every column
    // fits a screen of 1366 pixels; the copy keeps the titles on one line.
    QStringList headers;
    // Each break replaces one space, so the positions found stay valid and titles_ keeps its own
    // unbroken text. A title of the form "a at b (c)" shows as three lines, "a", "at b" and "(c)".
    // Without a " (" unit is -1, and the title stays on one line even if it contains " at ".
    for (const material::IsotopeColumn& c : columns) {
        titles_ << QString::fromUtf8(c.title.data(), static_cast<qsizetype>(c.title.size()));
        QString shown = titles_.back();
        const qsizetype unit = shown.lastIndexOf(QStringLiteral(" ("));
        if (unit > 0)
            shown[unit] = QLatin1Char('\n');
        const qsizetype at = shown.indexOf(QStringLiteral(" at "));
        if (at > 0 && at < unit)
            shown[at] = QLatin1Char('\n');
        headers << shown;
    }
    table_->setHorizontalHeaderLabels(headers);
    table_->verticalHeader()->hide();
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const material::IsotopeRow& row = rows[static_cast<std::size_t>(r)];
        auto* first = new QTableWidgetItem(QString::fromStdString(row.nuclide));
        table_->setItem(r, 0, first);
        // Column 0 is taken by the nuclide, so cell c of a row belongs under title c + 1.
        for (int c = 0; c < static_cast<int>(row.cells.size()); ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(row.cells[static_cast<std::size_t>(c)]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(r, c + 1, item);
        }
    }
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Needs the headers and cells in place, and must come before the widths are added up below.
    table_->resizeColumnsToContents();
    // A column no nuclide of this element has a value in (the half-life of
    // an element with none unstable) is left out of view.
    for (int c = 1; c < table_->columnCount(); ++c) {
        bool empty = true;
        // A cell without an item counts as empty; the scan stops at the first value found.
        for (int r = 0; r < table_->rowCount() && empty; ++r)
            empty = !table_->item(r, c) || table_->item(r, c)->text().isEmpty();
        table_->setColumnHidden(c, empty);
    }
    // Enter or a double-click puts the nuclide into the calculator's
    // formula.
    connect(table_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        put_row_into_formula(index.row());
    });
    // The filter sees a key press before the table does, so Enter can be taken here.
    table_->installEventFilter(this);
    table_->setAccessibleName(QStringLiteral("Isotopes of %1").arg(symbol));
    table_->setAccessibleDescription(
        QStringLiteral("One row per nuclide, the natural element first; empty cells where the isotope table gives no "
                       "value. Enter puts the nuclide into the calculator's formula."));

    auto* note = new QLabel(QStringLiteral("Sears 1992 with the Rauch & Waschkowski 2003 updates; "
                                           "a result of the calculator uses the element sheet's values for "
                                           "the natural element."),
        this);
    note->setWordWrap(true);
    auto* copy_button = new QPushButton(QStringLiteral("&Copy"), this);
    copy_button->setAccessibleDescription(QStringLiteral("Copies the selected cells, or the whole table, as text"));
    connect(copy_button, &QPushButton::clicked, this, [this] { copy(); });
    auto* copy_keys = new QShortcut(QKeySequence::Copy, this);
    connect(copy_keys, &QShortcut::activated, this, [this] { copy(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(note, 1);
    buttons->addWidget(copy_button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addLayout(buttons);

    // Hidden columns add nothing to the width. The height allows one row more than there are: with
    // a header of 40 pixels and 10 rows of 30, 40 + 30 × 11 = 370. Beyond 1300 by 600 the minimum
    // stops growing and the table scrolls.
    int width = table_->frameWidth() * 2 + 8;
    for (int c = 0; c < table_->columnCount(); ++c)
        if (!table_->isColumnHidden(c))
            width += table_->columnWidth(c);
    const int height
        = table_->horizontalHeader()->sizeHint().height() + table_->rowHeight(0) * (table_->rowCount() + 1);
    table_->setMinimumSize(std::min(width, 1300), std::min(height, 600));
    table_->setFocus();
}

bool IsotopeWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // With no current cell the row is -1, and the key goes on to the table as usual.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && table_->currentRow() >= 0) {
            put_row_into_formula(table_->currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void IsotopeWindow::put_row_into_formula(int row) const
{
    if (const QTableWidgetItem* nuclide = table_->item(row, 0))
        put_into_formula(nuclide->text().toStdString());
}

QString IsotopeWindow::selection_text() const
{
    // The sets drop duplicates and sort, so the order of selecting does not matter and the copy is
    // a full rectangle. Selecting row 3, column 0 and row 1, column 2 gives rows 1 and 3 with
    // columns 0 and 2: four cells, two of them not selected.
    std::set<int> rows, columns;
    for (const QTableWidgetItem* item : table_->selectedItems()) {
        rows.insert(item->row());
        columns.insert(item->column());
    }
    // With nothing selected the whole table is taken, columns hidden from view included.
    if (rows.empty()) {
        for (int r = 0; r < table_->rowCount(); ++r)
            rows.insert(r);
        for (int c = 0; c < table_->columnCount(); ++c)
            columns.insert(c);
    }
    QString text;
    // Takes a function from column number to text, so the title line and the data lines get the
    // same columns and tabs.
    auto add_row = [&](auto cell) {
        bool first = true;
        for (int c : columns) {
            if (!first)
                text += QLatin1Char('\t');
            first = false;
            text += cell(c);
        }
        text += QLatin1Char('\n');
    };
    add_row([&](int c) { return titles_[c]; });
    for (int r : rows)
        add_row([&](int c) {
            const QTableWidgetItem* item = table_->item(r, c);
            // A missing item still yields an empty field, which keeps later values under their
            // titles.
            return item ? item->text() : QString();
        });
    return text;
}

void IsotopeWindow::copy() const
{
    QApplication::clipboard()->setText(selection_text());
}
