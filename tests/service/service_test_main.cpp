#include <QCoreApplication>
#include <gtest/gtest.h>

// The service needs no display: an application object of Qt Core, for its
// plugins (the SQLite driver) and for the processes the tests start.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
