#include <QCoreApplication>
#include <gtest/gtest.h>

// Every test binary gets a QCoreApplication so that Qt objects with event loops
// (sockets, timers) can be used; tests that need none simply ignore it.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
