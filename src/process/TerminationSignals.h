#pragma once

#include <QObject>
#include <atomic>
#include <functional>

// The system's requests to end the program, handed to the UI thread: SIGTERM
// and SIGHUP (log-off, shutdown, a service manager stopping it), SIGINT
// (Ctrl+C in a terminal) and the session manager's end of the session, which
// Qt brings as a Quit event to the application while the windows are still
// open.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    // From here on the signals no longer kill the program; a request runs
    // `atOnce` at once (the window's: no message box may wait for a click
    // any more) and waits for Forward(). A request that nothing has taken
    // two seconds after the signal (a start stuck in a system call) ends
    // the program by the signal's default action. A signal that was
    // ignored when the program started is left ignored. Only one instance may exist, made
    // after the application object.
    explicit TerminationSignals(std::function<void()> atOnce);
    ~TerminationSignals() override;

    // Each request from now on, and one that came earlier, runs `end`.
    void Forward(std::function<void()> end);

    // Set from the first request on, by the signal handler itself: a busy
    // wait that sees no events can still end early on it.
    static const std::atomic<bool>& EndRequested();

    // The signal of the first request since the instance was made; 0 while
    // none came, or when the session's end asked.
    static int RequestingSignal();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TakeRequests();
    void Request();
    void End();

    std::function<void()> atOnce_;
    std::function<void()> end_;
    bool pending_ = false;
};

// Ends the program as `signal` itself would have, by its default action, so
// that a shell sees it end by the signal (and a loop over it stops), once
// the program has done what it does on a request to end. Standard streams
// are flushed first. Returns only when the signal's default action does not
// end a process.
void EndBySignal(int signal);
