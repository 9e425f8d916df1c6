#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <atomic>
#include <list>
#include <memory>
#include <thread>

#include "control/ControlActions.h"
#include "control/ControlVerbs.h"

class QLocalServer;
class QLocalSocket;

// The bounds a client keeps to.
inline constexpr qsizetype kMaxRequestBytes = 1048576;
inline constexpr int kMaxControlClients = 16;
inline constexpr qint64 kMaxUnsentBytes = 4 * 1048576;

// Listens on the user's socket and serves its clients on the calling thread's
// event loop.
class ControlServer : public QObject {
    Q_OBJECT

public:
    ControlServer(ControlActions& actions, QObject* parent = nullptr);
    ~ControlServer() override;  // closes every client, removes the socket
    // Listens; false and `why` (English, one line) when it cannot.
    bool Listen(QString* why);
    QString SocketPath() const;

private:
    struct Client {
        QLocalSocket* socket = nullptr;
        QByteArray pending;  // read, not yet a whole line
        ControlEvents events;
        bool awaitingPulse = false;
    };
    using Clients = std::list<Client>;

    void Admit();
    void Serve(Clients::iterator client);
    void Send(Client& client, const QJsonObject& line);
    void Reply(Client& client, const ControlAnswer& answer, const QJsonValue& id);
    void Drop(QLocalSocket* socket);
    Clients::iterator Find(QLocalSocket* socket);
    std::optional<ControlAnswer> StartPulse(QLocalSocket* asking, const QJsonValue& id,
                                            uint8_t value, uint32_t holdUs, uint8_t then);
    void Watch();

    ControlActions& actions_;
    QLocalServer* server_;
    QString path_;
    Clients clients_;
    QTimer watch_;
    // What the events last told.
    QString state_, direction_;
    int32_t position_ = -1;
    uint32_t sent_ = 0;
    uint64_t lost_ = 0;
    // One pulse at a time, off the event loop; the destructor ends its hold.
    std::thread pulse_;
    std::atomic<bool> abandonPulse_{false};
};
