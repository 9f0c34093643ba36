#pragma once

#include <QAccessibleInterface>
#include <QPointer>
#include <functional>

class BoardView;

// A place of the board view that is only a text for assistive technologies:
// the score, the next balls or the status line. Its name is asked for
// anew each time, so it is always what the view shows.
class BoardTextAccessible : public QAccessibleInterface {
public:
    using Name = std::function<QString()>;
    // Where it lies in the client area.
    using Place = std::function<QRect()>;

    BoardTextAccessible(BoardView* view, QAccessibleInterface* parent, QAccessible::Role role, Name name, Place place);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return parent_; }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return role_; }
    QAccessible::State state() const override;

private:
    QPointer<BoardView> view_;
    QAccessibleInterface* parent_;
    QAccessible::Role role_;
    Name name_;
    Place place_;
};
