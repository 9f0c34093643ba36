#pragma once

#include "engine/BoardGeometry.h"

#include <QAccessibleInterface>
#include <QPointer>
#include <array>

class BoardCellAccessible;
class BoardView;

// The board for assistive technologies: a table of nine rows and nine
// columns, one cell for each square, in the order of the squares. The
// keyboard's square is its focused cell, the selected ball its selected one.
class BoardTableAccessible : public QAccessibleInterface, public QAccessibleTableInterface {
public:
    BoardTableAccessible(BoardView* view, QAccessibleInterface* parent);
    ~BoardTableAccessible() override;
    BoardTableAccessible(const BoardTableAccessible&) = delete;
    BoardTableAccessible& operator=(const BoardTableAccessible&) = delete;

    BoardCellAccessible* cell(int square) const { return cells_[static_cast<std::size_t>(square)]; }

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* focusChild() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override { return parent_; }
    QAccessibleInterface* child(int index) const override;
    int childCount() const override { return board::kSquares; }
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Table; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int /*column*/) const override { return {}; }
    QString rowDescription(int /*row*/) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return board::kColumns; }
    int rowCount() const override { return board::kRows; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int /*column*/) const override { return false; }
    bool isRowSelected(int /*row*/) const override { return false; }
    // Whole rows and columns are never selected: only a ball is.
    bool selectRow(int /*row*/) override { return false; }
    bool selectColumn(int /*column*/) override { return false; }
    bool unselectRow(int /*row*/) override { return false; }
    bool unselectColumn(int /*column*/) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* /*event*/) override {}

private:
    QPointer<BoardView> view_;
    QAccessibleInterface* parent_;
    std::array<BoardCellAccessible*, board::kSquares> cells_{};
};
