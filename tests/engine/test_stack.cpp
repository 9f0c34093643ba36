/*
 * Checks Stack through values(), which lists it from the top down, position 1 being the last value
 * pushed.
 */
#include "engine/Stack.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<int> values(const Stack<int>& stack)
{
    std::vector<int> result;
    for (int k = 1; k <= stack.count(); ++k)
        result.push_back(stack.at(k));
    return result;
}

TEST(StackTest, PushPopRemoveAndCopies)
{
    Stack<int> stack;
    for (int v : {1, 2, 3, 4})
        stack.push(v);
    EXPECT_EQ(values(stack), (std::vector<int>{4, 3, 2, 1}));
    // Goes by position, not value: second from the top is the 3.
    stack.remove(2);
    EXPECT_EQ(values(stack), (std::vector<int>{4, 2, 1}));
    EXPECT_EQ(stack.pop(), 4);

    Stack<int> reversed;
    // copy_from() turns the order round; copy_ordered() keeps it and replaces the 9.
    reversed.copy_from(stack);
    EXPECT_EQ(values(reversed), (std::vector<int>{1, 2}));
    Stack<int> same;
    same.push(9);
    same.copy_ordered(stack);
    EXPECT_EQ(values(same), (std::vector<int>{2, 1}));

    stack.clear();
    EXPECT_TRUE(stack.empty());
}

}  // namespace
