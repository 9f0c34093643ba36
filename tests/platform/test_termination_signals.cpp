#include "platform/TerminationSignals.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <csignal>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Each signal that ends the program reaches the event loop as that signal,
// and a burst of them arrives whole; once the handlers are gone, the signal's
// own action is back.
TEST(TerminationSignals, EachSignalReachesTheEventLoop)
{
    std::vector<int> received;
    {
        platform::TerminationSignals termination;
        ASSERT_TRUE(termination.installed());
        QObject::connect(&termination, &platform::TerminationSignals::received,
                         [&received](int signal_number) { received.push_back(signal_number); });
        for (const int signal_number : {SIGTERM, SIGINT, SIGHUP, SIGTERM})
            std::raise(signal_number);
        QElapsedTimer waited;
        waited.start();
        while (received.size() < 4 && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    EXPECT_EQ(received, (std::vector<int>{SIGTERM, SIGINT, SIGHUP, SIGTERM}));
    struct sigaction action = {};
    sigaction(SIGTERM, nullptr, &action);
    EXPECT_EQ(action.sa_handler, SIG_DFL);
}

}  // namespace
