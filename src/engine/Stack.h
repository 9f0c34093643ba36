#pragma once

#include <memory>
#include <utility>

// A last-in-first-out stack of values as a singly linked list with a count.
// Positions are counted from the top, starting at 1.
template<typename T>
class Stack {
public:
    struct Stackobject {
        std::unique_ptr<Stackobject> next;
        T value;
    };

    Stack() = default;
    Stack(const Stack& other) { copy_ordered(other); }
    Stack& operator=(const Stack& other)
    {
        if (this != &other)
            copy_ordered(other);
        return *this;
    }
    ~Stack() { clear(); }

    int count() const { return count_; }
    bool empty() const { return count_ == 0; }

    void push(T value)
    {
        top_ = std::make_unique<Stackobject>(Stackobject{std::move(top_), std::move(value)});
        ++count_;
    }

    // Removes the top node and gives its value; the stack must not be empty.
    T pop()
    {
        T value = std::move(top_->value);
        top_ = std::move(top_->next);
        --count_;
        return value;
    }

    void clear()
    {
        while (!empty())
            pop();
    }

    T& at(int k) { return node(k)->value; }
    const T& at(int k) const { return node(k)->value; }

    void remove(int k)
    {
        std::unique_ptr<Stackobject>* link = &top_;
        for (int i = 1; i < k; ++i)
            link = &(*link)->next;
        *link = std::move((*link)->next);
        --count_;
    }

    bool contains(const T& value) const
    {
        for (const Stackobject* n = top_.get(); n; n = n->next.get())
            if (n->value == value)
                return true;
        return false;
    }

    // Pushes the other's values from its top down, which reverses their order.
    void copy_from(const Stack& other)
    {
        clear();
        for (const Stackobject* n = other.top_.get(); n; n = n->next.get())
            push(n->value);
    }

    void copy_ordered(const Stack& other)
    {
        Stack reversed;
        reversed.copy_from(other);
        copy_from(reversed);
    }

private:
    Stackobject* node(int k) const
    {
        Stackobject* n = top_.get();
        for (int i = 1; i < k; ++i)
            n = n->next.get();
        return n;
    }

    std::unique_ptr<Stackobject> top_;
    int count_ = 0;
};
