#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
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

// `velmara --serve` on the simulated device, every port access traced, as a
// script's user starts it: `runAs` before the program (setpriv and its
// options) to start it as another user.
class ServeRun {
public:
    ServeRun(const QString& runtime, const QString& home, const QStringList& runAs = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (runtime.isNull())
            environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        else
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        program_.setProcessEnvironment(environment);
        const QStringList arguments{QStringLiteral(GRANTED_EXECUTABLE),
                                    "--serve",
                                    "--simulate",
                                    "--port",
                                    "378",
                                    "--trace"};
        if (runAs.isEmpty())
            program_.start(arguments.constFirst(), arguments.mid(1));
        else
            program_.start(runAs.constFirst(), runAs.mid(1) + arguments);
    }
    ~ServeRun() {
        if (program_.state() == QProcess::NotRunning) return;
        program_.kill();
        program_.waitForFinished();
    }
    // The socket its line names once it listens; empty when it ended first.
    QString Socket() {
        const QByteArray said = "serving on ";
        const auto told = [&] {
            const qsizetype at = err_.indexOf(said);
            return at >= 0 && err_.indexOf('\n', at) >= 0;
        };
        if (!QTest::qWaitFor(
                [&] {
                    err_ += program_.readAllStandardError();
                    return told() || program_.state() == QProcess::NotRunning;
                },
                kWaitMs) ||
            !told())
            return {};
        const qsizetype at = err_.indexOf(said);
        if (at < 0) return {};
        return QString::fromUtf8(err_.mid(at + said.size()).split('\n').constFirst());
    }
    // Its exit status once it ended by itself; -1 otherwise.
    int Ended() {
        if (!program_.waitForFinished(kWaitMs) || program_.exitStatus() != QProcess::NormalExit)
            return -1;
        err_ += program_.readAllStandardError();
        return program_.exitCode();
    }
    QByteArray Errors() const { return err_; }
    QByteArray Trace() { return program_.readAllStandardOutput(); }
    QProcess& Program() { return program_; }

private:
    QProcess program_;
    QByteArray err_;
};

mode_t ModeOf(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return 0;
    return info.st_mode;
}

// A socket left behind by a program that ended without removing it.
bool LeaveStaleSocket(const QString& path) {
    const int end = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const bool bound =
        ::bind(end, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(end);
    return bound;
}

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

    // From outside: the folder and the socket the user's alone, a stale
    // socket gone, the program answering, and SIGTERM ending it as a play
    // ends, with byte 0 last and the socket removed.
    void serverFromOutside() {
        QTemporaryDir runtime, home;
        const QString folder = runtime.filePath("velmara");
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QString stale = folder + "/1.sock";
        QVERIFY(LeaveStaleSocket(stale));
        ServeRun served(runtime.path(), home.path());
        const QString path = served.Socket();
        QCOMPARE(path, QStringLiteral("%1/%2.sock").arg(folder).arg(served.Program().processId()));
        QCOMPARE(ModeOf(folder) & 07777, 0700u);
        QCOMPARE(ModeOf(path), mode_t(S_IFSOCK | 0600));
        QCOMPARE(ModeOf(stale), 0u);
        Client client(path);
        QVERIFY(client.Connected());
        const QJsonObject status = client.Ask("{\"cmd\": \"status\"}");
        QCOMPARE(status.value("kind"), QJsonValue("server"));
        QCOMPARE(status.value("pid"), QJsonValue(qint64(served.Program().processId())));
        QCOMPARE(status.value("socket"), QJsonValue(path));
        QCOMPARE(client.Ask("{\"cmd\": \"pulse\", \"byte\": 165, \"hold_us\": 100}").value("ok"),
                 QJsonValue(true));
        QVERIFY(::kill(pid_t(served.Program().processId()), SIGTERM) == 0);
        QCOMPARE(served.Ended(), 0);
        QCOMPARE(ModeOf(path), 0u);
        QByteArrayList data;
        for (const QByteArray& line : served.Trace().split('\n'))
            if (line.startsWith("out 378 ")) data << line.mid(8);
        QVERIFY2(data.size() >= 3, served.Errors().constData());
        QCOMPARE(data.mid(data.size() - 3), (QByteArrayList{"A5", "00", "00"}));
    }

    // Nowhere to listen that is the user's alone: one line, status 1, and
    // the folder as it was.
    void serverRefusedAPlace_data() {
        QTest::addColumn<QString>("runtime");  // empty: a folder of the test's; "unset"
        QTest::addColumn<int>("folderMode");   // 0: no folder made
        QTest::addColumn<QByteArray>("error");
        QTest::newRow("no runtime folder")
            << "unset" << 0 << QByteArray("XDG_RUNTIME_DIR is not set: no control socket");
        QTest::newRow("a relative one")
            << "run" << 0
            << QByteArray("XDG_RUNTIME_DIR is not an absolute path: no control socket");
        QTest::newRow("open to others")
            << "" << 0755 << QByteArray("mode 0755, not 0700: no control socket");
        QTest::newRow("open to the group")
            << "" << 0770 << QByteArray("mode 0770, not 0700: no control socket");
    }
    void serverRefusedAPlace() {
        QFETCH(QString, runtime);
        QFETCH(int, folderMode);
        QFETCH(QByteArray, error);
        QTemporaryDir made, home;
        if (runtime.isEmpty()) runtime = made.path();
        if (runtime == "unset") runtime = QString();
        const QString folder = made.filePath("velmara");
        if (folderMode) {
            QVERIFY(QDir().mkdir(folder));
            QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)), 0);
        }
        ServeRun served(runtime, home.path());
        QCOMPARE(served.Ended(), 1);
        QVERIFY2(served.Errors().endsWith(error + '\n'), served.Errors().constData());
        QCOMPARE(served.Errors().count('\n'), 1);
        QVERIFY(served.Trace().isEmpty());
        if (folderMode) QCOMPARE(ModeOf(folder), mode_t(S_IFDIR | folderMode));
    }

    // A server of another user turns this one away, and goes on serving.
    void anotherUserRefused() {
        if (::getuid() != 0) QSKIP("needs root to start the program as another user");
        const passwd* nobody = ::getpwnam("nobody");
        QVERIFY(nobody);
        QTemporaryDir runtime, home;
        for (const QString& path : {runtime.path(), home.path()})
            QCOMPARE(::chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid),
                     0);
        ServeRun served(runtime.path(), home.path(),
                        {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--"});
        const QString path = served.Socket();
        QVERIFY2(!path.isEmpty(), served.Errors().constData());
        struct stat socket {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &socket), 0);
        QCOMPARE(socket.st_uid, nobody->pw_uid);
        Client client(path);
        QVERIFY(client.Connected());
        QCOMPARE(client.Next(),
                 (QJsonObject{{"ok", false},
                              {"error", "refused: this program belongs to another user"}}));
        QTRY_VERIFY_WITH_TIMEOUT(client.Closed(), kWaitMs);
        QVERIFY(served.Program().state() == QProcess::Running);
    }
};

QTEST_MAIN(TestControl)
#include "tst_control.moc"
