/*
 * Brings signals into the event loop through a socket pair kept at file level, where the plain
 * handler function can reach it. The constructor makes the pair, watches its read end and only
 * then installs the handler. The destructor undoes this in reverse order.
 */
#include "platform/TerminationSignals.h"

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::array kSignals = {SIGTERM, SIGINT, SIGHUP};
std::array<int, 2> wake_pipe = {-1, -1};  // [0] read by the notifier, [1] written by the handler

extern "C" void wake_event_loop(int signal_number)
{
    // write() may change errno, which the interrupted code may be about to check.
    const int saved_errno = errno;
    const auto byte = static_cast<unsigned char>(signal_number);
    [[maybe_unused]] const ssize_t written = ::write(wake_pipe[1], &byte, 1);
    errno = saved_errno;
}

bool make_wake_pipe()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, wake_pipe.data()) != 0)
        return false;
    // A burst of signals must never block the handler.
    ::fcntl(wake_pipe[1], F_SETFL, ::fcntl(wake_pipe[1], F_GETFL) | O_NONBLOCK);
    ::fcntl(wake_pipe[0], F_SETFL, ::fcntl(wake_pipe[0], F_GETFL) | O_NONBLOCK);
    return true;
}

void set_handler(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // System calls that can be restarted resume after the handler instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signal_number : kSignals)
        ::sigaction(signal_number, &action, nullptr);
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    if (!make_wake_pipe())
        return;
    notifier_ = new QSocketNotifier(wake_pipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::read_pending);
    set_handler(wake_event_loop);
}

TerminationSignals::~TerminationSignals()
{
    if (!notifier_)
        return;
    // Default handling returns before the descriptors close, so a later signal does not make the
    // handler write to a closed one.
    set_handler(SIG_DFL);
    delete notifier_;
    ::close(wake_pipe[0]);
    ::close(wake_pipe[1]);
    wake_pipe = {-1, -1};
}

void TerminationSignals::read_pending()
{
    unsigned char byte = 0;
    // The read end does not block, so read() returns -1 once it is empty and the loop ends. Two
    // signals waiting give two emissions, in the order written.
    while (::read(wake_pipe[0], &byte, 1) == 1)
        emit received(byte);
}

}  // namespace platform
