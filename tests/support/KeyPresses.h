#pragma once

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <initializer_list>

// Types keys into a window the way the window system delivers a player's
// keys: only once the window is active, so its focus is where the player sees it.
inline void press_keys(QWidget* window, std::initializer_list<Qt::Key> keys)
{
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    for (Qt::Key key : keys)
        QTest::keyClick(window, key);
}
