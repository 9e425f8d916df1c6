#pragma once

#include <QObject>
#include <functional>

// The system's requests to end the program, handed to the UI thread: SIGTERM
// and SIGHUP (log-off, shutdown, a service manager stopping it), SIGINT
// (Ctrl+C in a terminal) and the session manager's end of the session, which
// Qt brings as a Quit event to the application while the windows are still
// open. From the first request on, no message box waits for a click
// (SendMessagesToStandardError).
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    // From here on the signals no longer kill the program; a request closes
    // an open message box at once and waits for Forward(). Only one
    // instance may exist, made after the application object.
    TerminationSignals();
    ~TerminationSignals() override;

    // Each request from now on, and one that came earlier, runs `end`.
    void Forward(std::function<void()> end);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TakeRequests();
    void Request();

    std::function<void()> end_;
    bool pending_ = false;
};
