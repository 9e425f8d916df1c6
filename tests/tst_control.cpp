#include <poll.h>
#include <sys/stat.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "PlayedScheduling.h"
#include "control/ControlServer.h"
#include "control/ServedInstrument.h"
#include "playback/Instrument.h"
#include "port/Calibration.h"
#include "port/SimulatedPortIo.h"

namespace {

constexpr int kWaitMs = 20000;

// A script's connection: lines out, lines in.
class Client {
public:
    explicit Client(const QString& path) { socket_.connectToServer(path); }
    bool Connected() { return socket_.waitForConnected(kWaitMs); }
    void Send(const QByteArray& line) {
        socket_.write(line + '\n');
        socket_.flush();
    }
    // The next line, waited for as the event loop runs.
    QJsonObject Next() {
        // A line, or the end; an empty object when neither came.
        if (!QTest::qWaitFor([this] { return socket_.canReadLine() || Closed(); }, kWaitMs))
            return {};
        return QJsonDocument::fromJson(socket_.readLine()).object();
    }
    QJsonObject Ask(const QByteArray& line) {
        Send(line);
        return Next();
    }
    bool Closed() const { return socket_.state() == QLocalSocket::UnconnectedState; }
    // The server's end closed, seen without reading what came before.
    bool HungUp() {
        pollfd end{int(socket_.socketDescriptor()), POLLIN, 0};
        return Closed() || (::poll(&end, 1, 0) == 1 && (end.revents & POLLHUP) != 0);
    }
    QLocalSocket& Socket() { return socket_; }

private:
    QLocalSocket socket_;
};

}  // namespace

class TestControl : public QObject {
    Q_OBJECT

    QTemporaryDir runtime_;
    SimulatedPortIo port_;
    PlayedScheduling system_;
    std::unique_ptr<Instrument> instrument_;
    std::unique_ptr<ServedInstrument> served_;
    std::unique_ptr<ControlServer> server_;

private slots:
    void init() {
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8());
        instrument_ =
            std::make_unique<Instrument>(port_, SystemCalibrationClocks(), system_.Calls());
        instrument_->SetLoopsPerUs(0);
        instrument_->SetAddress(0x378);
        instrument_->Load(QByteArray("\x01\x02\x03", 3));
        instrument_->SetCycleLength(3);
        served_ = std::make_unique<ServedInstrument>(*instrument_, "378", "");
        server_ = std::make_unique<ControlServer>(*served_);
        QString why;
        QVERIFY2(server_->Listen(&why), qPrintable(why));
        port_.takeLog();
    }
    void cleanup() {
        server_.reset();
        served_.reset();
        instrument_.reset();
    }

    void socketIsTheUsersAlone() {
        struct stat folder {
        }, socket{};
        QCOMPARE(::stat(QFile::encodeName(runtime_.filePath("velmara")).constData(), &folder), 0);
        QCOMPARE(folder.st_mode & 07777, 0700u);
        QCOMPARE(::stat(QFile::encodeName(server_->SocketPath()).constData(), &socket), 0);
        QCOMPARE(socket.st_mode & 07777, 0600u);
        QVERIFY(S_ISSOCK(socket.st_mode));
    }

    void malformedRequests_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("error");
        QTest::newRow("not JSON") << QByteArray("{cmd") << "not JSON";
        QTest::newRow("not an object") << QByteArray("[1, 2]") << "not a JSON object";
        QTest::newRow("no cmd") << QByteArray("{\"id\": 1}") << "member 'cmd'";
        QTest::newRow("number cmd") << QByteArray("{\"cmd\": 5}") << "member 'cmd'";
        QTest::newRow("unknown verb") << QByteArray("{\"cmd\": \"fly\"}") << "unknown cmd 'fly'";
        QTest::newRow("unknown member")
            << QByteArray("{\"cmd\": \"status\", \"speed\": 1}") << "unknown member 'speed'";
        QTest::newRow("wrong type")
            << QByteArray("{\"cmd\": \"set\", \"step_us\": \"fast\"}") << "member 'step_us'";
        QTest::newRow("fraction") << QByteArray(
                                         "{\"cmd\": \"pulse\", \"byte\": 1.5, \"hold_us\": 1}")
                                  << "member 'byte'";
        QTest::newRow("out of range")
            << QByteArray("{\"cmd\": \"set\", \"cycle_length\": 100}") << "member 'cycle_length'";
        QTest::newRow("byte out of range")
            << QByteArray("{\"cmd\": \"pulse\", \"byte\": 256, \"hold_us\": 1}") << "member 'byte'";
        QTest::newRow("missing member")
            << QByteArray("{\"cmd\": \"pulse\", \"byte\": 1}") << "missing member 'hold_us'";
        QTest::newRow("wrong choice")
            << QByteArray("{\"cmd\": \"play\", \"direction\": \"up\"}") << "member 'direction'";
        QTest::newRow("short row")
            << QByteArray("{\"cmd\": \"set\", \"outputs\": [true]}") << "member 'outputs'";
        QTest::newRow("two sources")
            << QByteArray("{\"cmd\": \"load\", \"hex\": \"01\", \"bytes\": [1]}") << "exactly one";
        QTest::newRow("unknown event")
            << QByteArray("{\"cmd\": \"subscribe\", \"events\": [\"all\"]}") << "member 'events'";
        QTest::newRow("pause when stopped") << QByteArray("{\"cmd\": \"pause\"}") << "not playing";
    }
    // Each refused with its reason, the connection kept, nothing applied.
    void malformedRequests() {
        QFETCH(QByteArray, line);
        QFETCH(QString, error);
        Client client(server_->SocketPath());
        QVERIFY(client.Connected());
        const QJsonObject reply = client.Ask(line);
        QCOMPARE(reply.value("ok"), QJsonValue(false));
        QVERIFY2(reply.value("error").toString().contains(error),
                 qPrintable(reply.value("error").toString()));
        QCOMPARE(client.Ask("{\"cmd\": \"status\", \"id\": 7}").value("id"), QJsonValue(7));
        QCOMPARE(instrument_->CycleLength(), 3);
        QCOMPARE(instrument_->StepUs(), 1000);
    }

    void verbs_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QJsonValue>("value");
        QTest::newRow("status") << QByteArray("{\"cmd\": \"status\"}") << "kind"
                                << QJsonValue("server");
        QTest::newRow("load hex") << QByteArray("{\"cmd\": \"load\", \"hex\": \"0A 0B\"}")
                                  << "length" << QJsonValue(2);
        QTest::newRow("load bytes") << QByteArray("{\"cmd\": \"load\", \"bytes\": [1, 2, 3, 4]}")
                                    << "length" << QJsonValue(4);
        QTest::newRow("step") << QByteArray("{\"cmd\": \"step\"}") << "byte" << QJsonValue(2);
        QTest::newRow("step back") << QByteArray("{\"cmd\": \"step\", \"direction\": \"backward\"}")
                                   << "byte" << QJsonValue(3);
        QTest::newRow("set") << QByteArray(
                                    "{\"cmd\": \"set\", \"step_us\": 5, \"cycle_length\": 2}")
                             << "ok" << QJsonValue(true);
        QTest::newRow("cycle") << QByteArray("{\"cmd\": \"cycle\"}") << "cycle_start"
                               << QJsonValue(0);
        QTest::newRow("stop") << QByteArray("{\"cmd\": \"stop\"}") << "ok" << QJsonValue(true);
        QTest::newRow("subscribe")
            << QByteArray("{\"cmd\": \"subscribe\", \"events\": [\"state\"]}") << "ok"
            << QJsonValue(true);
    }
    void verbs() {
        QFETCH(QByteArray, line);
        QFETCH(QString, member);
        QFETCH(QJsonValue, value);
        Client client(server_->SocketPath());
        QVERIFY(client.Connected());
        const QJsonObject reply = client.Ask(line);
        QCOMPARE(reply.value("ok"), QJsonValue(true));
        QCOMPARE(reply.value(member), value);
    }

    // The byte, then `then`, through the byte writer; the hold measured.
    void pulse() {
        Client client(server_->SocketPath());
        QVERIFY(client.Connected());
        const QJsonObject reply =
            client.Ask("{\"cmd\": \"pulse\", \"byte\": 5, \"hold_us\": 200, \"then\": 9}");
        QCOMPARE(reply.value("ok"), QJsonValue(true));
        QVERIFY(reply.value("steady_ns").toDouble() > 0);
        QVERIFY(reply.value("wall_ns").toDouble() > 0);
        QVERIFY(reply.value("held_us").toDouble() >= 0);
        std::vector<uint8_t> data;
        for (const PortAccess& access : port_.takeLog())
            if (access.kind == PortAccess::Kind::Out && access.address == 0x378)
                data.push_back(access.value);
        QCOMPARE(data, (std::vector<uint8_t>{5, 9}));
    }

    void pulseRefusedWhilePlaying() {
        Client client(server_->SocketPath());
        QVERIFY(client.Connected());
        QCOMPARE(client.Ask("{\"cmd\": \"play\"}").value("ok"), QJsonValue(true));
        QCOMPARE(client.Ask("{\"cmd\": \"pulse\", \"byte\": 5, \"hold_us\": 1}").value("error"),
                 QJsonValue("playing: stop first"));
        QCOMPARE(client.Ask("{\"cmd\": \"stop\"}").value("ok"), QJsonValue(true));
    }

    void stateEvents() {
        Client client(server_->SocketPath());
        QVERIFY(client.Connected());
        QCOMPARE(client.Ask("{\"cmd\": \"subscribe\", \"events\": [\"state\"]}").value("ok"),
                 QJsonValue(true));
        QCOMPARE(client.Ask("{\"cmd\": \"play\", \"direction\": \"backward\"}").value("ok"),
                 QJsonValue(true));
        const QJsonObject event = client.Next();
        QCOMPARE(event.value("event"), QJsonValue("state"));
        QCOMPARE(event.value("state"), QJsonValue("playing"));
        QCOMPARE(event.value("direction"), QJsonValue("backward"));
        QVERIFY(!event.contains("ok"));
        client.Ask("{\"cmd\": \"stop\"}");
    }

    void tooLongALineCloses() {
        Client client(server_->SocketPath());
        QVERIFY(client.Connected());
        client.Send(QByteArray(kMaxRequestBytes + 1, ' '));
        QCOMPARE(client.Next().value("error"), QJsonValue("request longer than 1048576 bytes"));
        QTRY_VERIFY_WITH_TIMEOUT(client.Closed(), kWaitMs);
        Client other(server_->SocketPath());
        QVERIFY(other.Connected());
        QCOMPARE(other.Ask("{\"cmd\": \"status\"}").value("ok"), QJsonValue(true));
    }

    void seventeenthClientTurnedAway() {
        std::vector<std::unique_ptr<Client>> clients;
        for (int i = 0; i < kMaxControlClients; ++i) {
            clients.push_back(std::make_unique<Client>(server_->SocketPath()));
            QVERIFY(clients.back()->Connected());
            QCOMPARE(clients.back()->Ask("{\"cmd\": \"status\"}").value("ok"), QJsonValue(true));
        }
        Client extra(server_->SocketPath());
        QVERIFY(extra.Connected());
        QCOMPARE(extra.Next().value("error"), QJsonValue("too many clients (16)"));
        QTRY_VERIFY_WITH_TIMEOUT(extra.Closed(), kWaitMs);
    }

    void clientThatNeverReadsIsDropped_data() {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("flood");
        QTest::newRow("status requests") << QByteArray() << QByteArray("{\"cmd\": \"status\"}");
        QTest::newRow("steps told as events")
            << QByteArray("{\"cmd\": \"subscribe\", \"events\": [\"byte\", \"state\"]}")
            << QByteArray("{\"cmd\": \"step\"}");
    }
    // A client that never reads while its answers pile up is let go; the
    // others are still answered.
    void clientThatNeverReadsIsDropped() {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, flood);
        Client flooder(server_->SocketPath());
        QVERIFY(flooder.Connected());
        if (!first.isEmpty()) QCOMPARE(flooder.Ask(first).value("ok"), QJsonValue(true));
        // Its socket stops taking what comes once one byte waits unread.
        flooder.Socket().setReadBufferSize(1);
        // Answers of many times the bound, whatever the kernel keeps of them.
        QByteArray lines;
        for (int i = 0; i < 60000; ++i) lines += flood + '\n';
        flooder.Socket().write(lines);
        Client other(server_->SocketPath());
        QVERIFY(other.Connected());
        QCOMPARE(other.Ask("{\"cmd\": \"status\"}").value("ok"), QJsonValue(true));
        QTRY_VERIFY_WITH_TIMEOUT(flooder.HungUp(), kWaitMs);
        QCOMPARE(other.Ask("{\"cmd\": \"status\"}").value("ok"), QJsonValue(true));
    }
};

QTEST_MAIN(TestControl)
#include "tst_control.moc"
