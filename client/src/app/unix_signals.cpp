#include "app/unix_signals.h"

#include "platform/log.h"

#include <QSocketNotifier>
#include <csignal>
#include <iterator>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int signalPipe[2] = { -1, -1 };

void onSignal(int)
{
    // Only async-signal-safe work here: one byte into the pipe.
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[0], &byte, 1);
}

// A crash writes the log lines still waiting for their batch, then goes on as it would have
// without us (to the sanitizers' handlers, say, or the default core dump).
constexpr int fatalSignals[] = { SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT };
struct sigaction previousActions[std::size(fatalSignals)] = {};

void onFatalSignal(int number, siginfo_t *info, void *)
{
    Log::flushFromSignalHandler();
    for (std::size_t i = 0; i < std::size(fatalSignals); ++i)
        if (fatalSignals[i] == number)
            sigaction(number, &previousActions[i], nullptr);
    // A fault raised by the CPU happens again on return and reaches the previous handler with
    // its details; a signal sent by abort() or kill() is sent again.
    if (number == SIGABRT || !info || info->si_code <= 0)
        raise(number);
}
} // namespace

UnixSignals::UnixSignals(QObject *parent)
    : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    notifier_ = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char byte;
        [[maybe_unused]] const auto got = ::read(signalPipe[1], &byte, 1);
        Q_EMIT terminationRequested();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);

    struct sigaction fatal = {};
    fatal.sa_sigaction = onFatalSignal;
    sigemptyset(&fatal.sa_mask);
    fatal.sa_flags = SA_SIGINFO;
    for (std::size_t i = 0; i < std::size(fatalSignals); ++i)
        sigaction(fatalSignals[i], &fatal, &previousActions[i]);
}

UnixSignals::~UnixSignals()
{
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
    for (std::size_t i = 0; i < std::size(fatalSignals); ++i)
        sigaction(fatalSignals[i], &previousActions[i], nullptr);
}
