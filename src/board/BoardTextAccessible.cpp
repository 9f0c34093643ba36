/*
 * Describes a piece of text on the board view to assistive technology, with the role, the name and
 * the place its creator supplies.
 */
#include "board/BoardTextAccessible.h"

#include "board/BoardView.h"

#include <QWindow>

BoardTextAccessible::BoardTextAccessible(BoardView* view, QAccessibleInterface* parent, QAccessible::Role role,
                                         Name name, Place place)
    : view_(view), parent_(parent), role_(role), name_(std::move(name)), place_(std::move(place))
{}

bool BoardTextAccessible::isValid() const
{
    return !view_.isNull();
}

QWindow* BoardTextAccessible::window() const
{
    return view_ ? view_->window()->windowHandle() : nullptr;
}

QString BoardTextAccessible::text(QAccessible::Text t) const
{
    // The name is a function called on each request, so the text is not stored here and can't go
    // stale. It is not called once the view is gone, nor is place_ in rect().
    return t == QAccessible::Name && view_ ? name_() : QString();
}

QRect BoardTextAccessible::rect() const
{
    return view_ ? view_->on_desktop(place_()) : QRect();
}

QAccessible::State BoardTextAccessible::state() const
{
    QAccessible::State state;
    state.invisible = !view_ || !view_->isVisible();
    state.readOnly = true;
    return state;
}
