#include "process/TerminationSignals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QWindow>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <utility>

namespace {

// SIGINT too: Ctrl+C in the terminal that started the program ends it as
// the system does, with the settings saved.
constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// [0] is read on the UI thread, [1] written by the signal handler.
int requestPipe[2] = {-1, -1};

std::atomic<bool> endRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");
// The first signal that asked; 0 while none has.
std::atomic<int> requestingSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");
// Those of kSignals that the program took over: one ignored when it started
// (nohup, a background job of a shell without job control) stays ignored,
// as its starter asked.
bool watched[std::size(kSignals)] = {};

// How long a request may wait for the program to get to it: a start that
// is stuck (a file that does not open, a window system that does not
// answer) must not keep the program alive against it.
constexpr unsigned kTakeWithinSeconds = 2;

// A signal handler may do next to nothing; it leaves a byte for the event
// loop to find.
void OnSignal(int signal) {
    endRequested.store(true, std::memory_order_relaxed);
    const int savedErrno = errno;
    int none = 0;
    if (requestingSignal.compare_exchange_strong(none, signal, std::memory_order_relaxed))
        alarm(kTakeWithinSeconds);
    const char request = 1;
    [[maybe_unused]] const ssize_t written = write(requestPipe[1], &request, 1);
    errno = savedErrno;
}

void SetHandler(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

// The request was not taken in time: it ends the program as the signal
// would have without the program's handler.
void OnRequestNotTaken(int) {
    const int signal = requestingSignal.load(std::memory_order_relaxed);
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigaction(signal, &action, nullptr);
    raise(signal);
}

bool IgnoredNow(int signal) {
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    return current.sa_handler == SIG_IGN;
}

bool AnyWindowShown() {
    const QWindowList windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.begin(), windows.end(),
                       [](const QWindow* window) { return window->isVisible(); });
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void()> atOnce) : atOnce_(std::move(atOnce)) {
    endRequested = false;
    requestingSignal = 0;
    // Non-blocking, so that a flood of signals can never stall the handler.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, requestPipe) != 0) {
        qWarning("velmara: cannot watch for termination signals: %s", strerror(errno));
        return;
    }
    SetHandler(SIGALRM, OnRequestNotTaken);
    for (size_t i = 0; i < std::size(kSignals); ++i) {
        watched[i] = !IgnoredNow(kSignals[i]);
        if (watched[i]) SetHandler(kSignals[i], OnSignal);
    }
    // Watched from the start, so that a request that comes while a message
    // box of the start-up waits for a click closes it.
    auto* notifier = new QSocketNotifier(requestPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &TerminationSignals::TakeRequests);
}

TerminationSignals::~TerminationSignals() {
    if (requestPipe[0] < 0) return;
    for (size_t i = 0; i < std::size(kSignals); ++i)
        if (std::exchange(watched[i], false)) SetHandler(kSignals[i], SIG_DFL);
    alarm(0);
    SetHandler(SIGALRM, SIG_DFL);
    close(requestPipe[0]);
    close(requestPipe[1]);
    requestPipe[0] = requestPipe[1] = -1;
}

void TerminationSignals::Forward(std::function<void()> end) {
    end_ = std::move(end);
    QCoreApplication::instance()->installEventFilter(this);
    // Once the event loop runs, as a request that comes from now on.
    if (pending_) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (std::exchange(pending_, false)) End();
            },
            Qt::QueuedConnection);
    }
}

void TerminationSignals::TakeRequests() {
    char requests[16];
    while (read(requestPipe[0], requests, sizeof requests) > 0) {
    }
    Request();
}

const std::atomic<bool>& TerminationSignals::EndRequested() {
    return endRequested;
}

int TerminationSignals::RequestingSignal() {
    return requestingSignal;
}

void EndBySignal(int signal) {
    std::fflush(nullptr);
    SetHandler(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
}

void TerminationSignals::Request() {
    endRequested = true;
    if (atOnce_) atOnce_();
    pending_ = !end_;
    if (end_) End();
}

void TerminationSignals::End() {
    alarm(0);
    end_();
}

// Once the windows are closed, a Quit is the program's own end and passes.
bool TerminationSignals::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit &&
        AnyWindowShown()) {
        Request();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
