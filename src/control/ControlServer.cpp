#include "control/ControlServer.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <stdexcept>

#include "control/ControlSocketPlace.h"
#include "control/ControlStatus.h"
#include "playback/Instrument.h"

namespace {

// Lines taken from one client before the others get their turn.
constexpr int kLinesPerTurn = 32;
// Continuous play tells its byte at most this often.
constexpr int kByteEventMs = 20;

bool SameUser(QLocalSocket& socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) ==
               0 &&
           peer.uid == ::getuid();
}

QByteArray Line(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

// The last line, then the connection closed once it is sent.
void Turn(QLocalSocket* socket, const QString& why) {
    socket->write(Line({{"ok", false}, {"error", why}}));
    socket->disconnectFromServer();
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (socket->state() == QLocalSocket::UnconnectedState) socket->deleteLater();
}

}  // namespace

ControlServer::ControlServer(ControlActions& actions, QObject* parent)
    : QObject(parent), actions_(actions), server_(new QLocalServer(this)) {
    connect(server_, &QLocalServer::newConnection, this, &ControlServer::Admit);
    watch_.setInterval(kByteEventMs);
    connect(&watch_, &QTimer::timeout, this, &ControlServer::Watch);
}

ControlServer::~ControlServer() {
    abandonPulse_ = true;
    if (pulse_.joinable()) pulse_.join();
    for (Client& client : clients_) {
        client.socket->disconnect(this);
        client.socket->abort();
    }
    server_->close();
    if (!path_.isEmpty()) QFile::remove(path_);
}

bool ControlServer::Listen(QString* why) {
    const ControlSocketPlace place = PrepareControlSocketPlace();
    if (place.path.isEmpty()) {
        *why = place.problem;
        return false;
    }
    if (!server_->listen(place.path)) {
        *why = place.path + QStringLiteral(": ") + server_->errorString();
        return false;
    }
    path_ = place.path;
    // The folder is the user's alone already; the socket is too from here on.
    ::chmod(QFile::encodeName(path_).constData(), 0600);
    const Instrument& instrument = actions_.Driven();
    state_ = PlayState(instrument);
    direction_ = PlayDirection(instrument);
    return true;
}

QString ControlServer::SocketPath() const {
    return path_;
}

void ControlServer::Admit() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        if (!SameUser(*socket)) {
            Turn(socket, QStringLiteral("refused: this program belongs to another user"));
            continue;
        }
        if (int(clients_.size()) >= kMaxControlClients) {
            Turn(socket, QStringLiteral("too many clients (%1)").arg(kMaxControlClients));
            continue;
        }
        // The socket's own buffer stays small: the lines wait in `pending`.
        socket->setReadBufferSize(64 * 1024);
        clients_.emplace_back().socket = socket;
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (const auto client = Find(socket); client != clients_.end()) Serve(client);
        });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { Drop(socket); });
        Serve(std::prev(clients_.end()));
    }
}

ControlServer::Clients::iterator ControlServer::Find(QLocalSocket* socket) {
    return std::find_if(clients_.begin(), clients_.end(),
                        [socket](const Client& client) { return client.socket == socket; });
}

void ControlServer::Drop(QLocalSocket* socket) {
    const auto client = Find(socket);
    if (client == clients_.end()) return;
    clients_.erase(client);
    socket->disconnect(this);
    socket->deleteLater();
    if (std::none_of(clients_.begin(), clients_.end(), [](const Client& c) {
            return c.events.byte || c.events.state || c.events.lost;
        }))
        watch_.stop();
}

void ControlServer::Serve(Clients::iterator client) {
    QLocalSocket* socket = client->socket;
    for (int lines = 0; lines < kLinesPerTurn && !client->awaitingPulse; ++lines) {
        qsizetype end = client->pending.indexOf('\n');
        while (end < 0 && client->pending.size() <= kMaxRequestBytes && socket->bytesAvailable()) {
            const qsizetype before = client->pending.size();
            client->pending += socket->read(kMaxRequestBytes + 1 - before);
            end = client->pending.indexOf('\n', before);
        }
        if (end < 0 && client->pending.size() > kMaxRequestBytes) end = client->pending.size();
        if (end < 0) return;
        QByteArray line = client->pending.left(end);
        if (line.endsWith('\r')) line.chop(1);
        if (line.size() > kMaxRequestBytes) {
            socket->disconnect(this);
            clients_.erase(client);
            Turn(socket, QStringLiteral("request longer than %1 bytes").arg(kMaxRequestBytes));
            return;
        }
        client->pending.remove(0, end + 1);
        QJsonValue id;
        VerbContext context{actions_, path_, client->events,
                            [this, socket, &id](uint8_t value, uint32_t holdUs, uint8_t then) {
                                return StartPulse(socket, id, value, holdUs, then);
                            }};
        const std::optional<ControlAnswer> answer = AnswerRequestLine(line, context, &id);
        if (!answer) {
            client->awaitingPulse = true;
            return;
        }
        Reply(*client, *answer, id);
        if (Find(socket) == clients_.end()) return;
        if (client->events.byte || client->events.state || client->events.lost) watch_.start();
        Watch();
        if (Find(socket) == clients_.end()) return;
    }
    // The others' turn first; this client's next lines after them.
    if (!client->awaitingPulse && (client->pending.contains('\n') || socket->bytesAvailable() > 0))
        QMetaObject::invokeMethod(
            this,
            [this, guard = QPointer(socket)] {
                if (!guard) return;
                if (const auto again = Find(guard); again != clients_.end()) Serve(again);
            },
            Qt::QueuedConnection);
}

void ControlServer::Send(Client& client, const QJsonObject& line) {
    client.socket->write(Line(line));
    // A client that never reads would have the program keep all it was sent.
    if (client.socket->bytesToWrite() > kMaxUnsentBytes) {
        QLocalSocket* socket = client.socket;
        socket->disconnect(this);
        clients_.erase(Find(socket));
        socket->abort();
        socket->deleteLater();
    }
}

void ControlServer::Reply(Client& client, const ControlAnswer& answer, const QJsonValue& id) {
    QJsonObject line = answer.members;
    line.insert(QLatin1String("ok"), answer.error.isEmpty());
    if (!answer.error.isEmpty()) line.insert(QLatin1String("error"), answer.error);
    if (!id.isUndefined()) line.insert(QLatin1String("id"), id);
    Send(client, line);
}

std::optional<ControlAnswer> ControlServer::StartPulse(QLocalSocket* asking, const QJsonValue& id,
                                                       uint8_t value, uint32_t holdUs,
                                                       uint8_t then) {
    if (pulse_.joinable()) return ControlAnswer::Refused(QStringLiteral("a pulse is under way"));
    Instrument& instrument = actions_.Driven();
    pulse_ = std::thread([this, &instrument, guard = QPointer(asking), id, value, holdUs, then] {
        ControlAnswer answer;
        try {
            const PulseTimes times = instrument.Pulse(value, holdUs, then, &abandonPulse_);
            answer = ControlAnswer::Ok({{"steady_ns", qint64(times.steadyNs)},
                                        {"wall_ns", qint64(times.wallNs)},
                                        {"held_us", double(times.heldNs) / 1000.0}});
        } catch (const std::exception& error) {
            answer = ControlAnswer::Refused(QString::fromUtf8(error.what()));
        }
        QMetaObject::invokeMethod(
            this,
            [this, guard, id, answer] {
                pulse_.join();
                if (!guard) return;
                const auto client = Find(guard);
                if (client == clients_.end()) return;
                client->awaitingPulse = false;
                Reply(*client, answer, id);
                if (const auto still = Find(guard); still != clients_.end()) Serve(still);
            },
            Qt::QueuedConnection);
    });
    return std::nullopt;
}

void ControlServer::Watch() {
    const Instrument& instrument = actions_.Driven();
    const QString state = PlayState(instrument);
    const QString direction = PlayDirection(instrument);
    const int32_t position = instrument.Cursor().Position();
    const uint32_t sent = instrument.SentCount();
    const uint64_t lost = instrument.RecordingSoFar() ? instrument.RecordingSoFar()->lost : 0;
    std::vector<QJsonObject> events[3];
    if (state != state_ || direction != direction_)
        events[0].push_back({{"event", "state"}, {"state", state}, {"direction", direction}});
    if (position != position_ || sent != sent_) {
        const ByteSequence& bytes = instrument.Bytes();
        events[1].push_back(
            {{"event", "byte"},
             {"position", position},
             {"byte", bytes.Contains(position) ? QJsonValue(bytes.At(position)) : QJsonValue()},
             {"sent", qint64(sent)}});
    }
    if (lost > lost_) events[2].push_back({{"event", "lost"}, {"accesses", qint64(lost)}});
    state_ = state;
    direction_ = direction;
    position_ = position;
    sent_ = sent;
    lost_ = lost;
    std::vector<QLocalSocket*> sockets;
    for (const Client& client : clients_) sockets.push_back(client.socket);
    for (QLocalSocket* socket : sockets) {
        const auto client = Find(socket);
        if (client == clients_.end()) continue;
        const bool wants[3] = {client->events.state, client->events.byte, client->events.lost};
        for (int kind = 0; kind < 3; ++kind)
            for (const QJsonObject& event : events[kind])
                if (wants[kind] && Find(socket) != clients_.end()) Send(*client, event);
    }
}
