#include "QuitOnSignal.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <utility>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// The handler may only do async-signal-safe work: it writes one byte into a
// socket pair whose other end the event loop watches.
int g_pipe[2] = {-1, -1};

void setBlocked(std::initializer_list<int> signalNumbers, bool blocked)
{
    sigset_t set;
    sigemptyset(&set);
    for (int number : signalNumbers)
        sigaddset(&set, number);
    pthread_sigmask(blocked ? SIG_BLOCK : SIG_UNBLOCK, &set, nullptr);
}
} // namespace

void QuitOnSignal::holdBack(std::initializer_list<int> signalNumbers)
{
    setBlocked(signalNumbers, true);
}

QuitOnSignal::QuitOnSignal(std::initializer_list<int> signalNumbers, QObject *parent)
    : QObject(parent), m_signals(signalNumbers)
{
    if (g_pipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0) {
        setBlocked(signalNumbers, false); // their default action, then
        return;
    }
    m_notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [] {
        char byte = 0;
        if (::read(g_pipe[1], &byte, 1) < 0)
            return;
        // exit() rather than quit(): it also ends an event loop of its own
        // that runs before the main one (the start-up failure's window).
        QCoreApplication::exit(0);
    });

    struct sigaction action = {};
    action.sa_handler = &QuitOnSignal::handle;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : std::as_const(m_signals))
        ::sigaction(number, &action, nullptr);
    // One that was held back arrives now.
    setBlocked(signalNumbers, false);
}

QuitOnSignal::~QuitOnSignal()
{
    // Back to the default action, so a signal after this object is gone
    // still ends the process.
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int number : std::as_const(m_signals))
        ::sigaction(number, &action, nullptr);
}

void QuitOnSignal::handle(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_pipe[0], &byte, 1);
}
