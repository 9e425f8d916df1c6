#pragma once

#include <QObject>
#include <functional>

// The system's requests to end the program, handed to the UI thread: SIGTERM
// and SIGHUP (log-off, shutdown, a service manager stopping it) and the
// session manager's end of the session, which Qt brings as a Quit event to
// the application while the windows are still open.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    // From here on SIGTERM and SIGHUP no longer kill the program; a request
    // waits until Forward() is called. Only one instance may exist.
    TerminationSignals();
    ~TerminationSignals() override;

    // Each request from now on, and one that came earlier, runs `end`.
    void Forward(std::function<void()> end);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TakeRequests();

    std::function<void()> end_;
};
