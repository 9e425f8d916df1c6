#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSpinBox>
#include <QTimer>
#include <csignal>
#include <thread>

#include "FileLease.h"
#include "FormFixture.h"
#include "ProcessState.h"
#include "WindowProgram.h"
#include "app/Messages.h"
#include "process/TerminationSignals.h"

// The end of the program when the system asks for it.
class TestTermination : public QObject, FormFixture {
    Q_OBJECT

    // The program's messages; a request sends them to standard error.
    std::unique_ptr<Messages> boxes_;
    std::unique_ptr<TerminationSignals> termination_;
    int requests_ = 0;

    void Forward() {
        termination_->Forward([this] { ++requests_; });
    }
    QString SettingsText() {
        QFile file(SettingsFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private slots:
    void init() {
        requests_ = 0;
        tickStep = 16;
        messages.clear();
        boxes_ = std::make_unique<Messages>();
        termination_ =
            std::make_unique<TerminationSignals>([this] { boxes_->SendToStandardError(); });
    }
    void cleanup() { termination_.reset(); }

    // A signal that comes while the window is still being made waits.
    void requestWaitsUntilForwarded() {
        raise(SIGTERM);
        QCoreApplication::processEvents();
        Forward();
        QCOMPARE(requests_, 0);
        QCoreApplication::processEvents();
        QCOMPARE(requests_, 1);
    }

    void signalIsForwarded_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
        QTest::newRow("SIGINT") << SIGINT;
    }
    void signalIsForwarded() {
        QFETCH(int, signal);
        Forward();
        raise(signal);
        raise(signal);
        QCoreApplication::processEvents();
        QCOMPARE(requests_, 1);  // two before the loop looked: one request
    }

    // No one may be there to click: the box closes and the request goes on.
    void requestClosesAnOpenMessageBox() {
        Forward();
        QTimer::singleShot(0, [] { raise(SIGTERM); });
        boxes_->Show(QStringLiteral("waits for a click"));
        QCOMPARE(requests_, 1);
    }

    // The session manager's end of the session comes as a Quit event, which
    // Qt would answer by closing the window as the user does.
    void quitWhileAWindowIsShownIsForwarded() {
        Forward();
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
        QCOMPARE(requests_, 1);
        QVERIFY(window.isVisible());
    }

    void endSessionSavesWithoutFormClose() {
        auto form = MakeForm();
        form->show();
        port.takeLog();
        form->EndSession();
        QVERIFY(SettingsText().contains("\nVisible=0\n"));
        QVERIFY(Child<QTimer>(*form, "Timer1")->isActive());
        QVERIFY(port.takeLog().empty());  // FormClose would initialise the printer ports
        QVERIFY(form->isVisible());
        form.reset();
        QVERIFY(SettingsText().contains("\nVisible=0\n"));  // saved once
        QVERIFY(messages.isEmpty());
    }

    void endSessionEndsPlayback() {
        auto form = MakeForm();
        form->show();
        AddBytes(*form, {0x01, 0x02});
        QTimer::singleShot(0, form.get(), [&form] { form->EndSession(); });
        Click(*form, "ForwardBtn");
        QVERIFY(!form->IsPlaying());
        QVERIFY(SettingsText().contains("\nVisible=0\n"));
    }

    // A delay of the UI loop looks at no event, and a Step may last ten
    // seconds (here, at 10000 loops per µs, some forty): the signal itself
    // cuts it short, and the loop then ends as the request asks.
    void signalCutsTheUiLoopsDelayShort() {
        tickStep = 1;
        auto form = MakeForm();
        form->show();
        form->CutDelaysShortOn(TerminationSignals::EndRequested());
        termination_->Forward([&form] { form->EndSession(); });
        AddBytes(*form, {0x01});
        Child<QSpinBox>(*form, "Step")->setValue(10'000'000);
        std::thread signaller([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            kill(getpid(), SIGTERM);
        });
        QElapsedTimer clock;
        clock.start();
        Click(*form, "ForwardBtn");
        signaller.join();
        QVERIFY(!form->IsPlaying());
        QVERIFY2(clock.elapsed() < 20'000, "the delay ran its whole length");
    }

    // The real program, ended by a signal in the states where it once stayed
    // alive: a settings file it cannot write, and the message box of a
    // start-up error waiting for a click. It must never wait for a person.
    void programEndsPromptlyOnSignal_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QByteArray>("reported");
        const QByteArray unwritable = "[TForm1]\nSpeed_Caption=625\nNBytes_Value=7\n";
        const QByteArray badSpeed = "[TForm1]\nSpeed_Caption=abc\n";
        for (const auto& [name, signal] :
             {std::pair{"SIGTERM", SIGTERM}, std::pair{"SIGHUP", SIGHUP},
              std::pair{"SIGINT", SIGINT}}) {
            QTest::addRow("%s, first start", name)
                << signal << QByteArray() << false << QByteArray();
            QTest::addRow("%s, read-only file", name)
                << signal << unwritable << true << QByteArray("velmara: Unable to write to ");
            QTest::addRow("%s, start-up error box open", name)
                << signal << badSpeed << false
                << QByteArray("velmara: 'abc' is not a valid integer value\n");
        }
    }
    void programEndsPromptlyOnSignal() {
        QFETCH(int, signal);
        QFETCH(QByteArray, settings);
        QFETCH(bool, readOnly);
        QFETCH(QByteArray, reported);
        QTemporaryDir home;
        const QString config = home.filePath("config");
        const QString file = config + "/velmara.INI";
        if (!settings.isEmpty()) {
            QVERIFY(QDir().mkpath(config));
            QFile written(file);
            QVERIFY(written.open(QIODevice::WriteOnly));
            written.write(settings);
        }
        if (readOnly) QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup));
        QProcess program;
        WindowProgram::Start(program, QStringLiteral(VELMARA_EXECUTABLE), config);
        QByteArray errors;
        const auto errorsContain = [&](const QByteArray& text) {
            errors += program.readAllStandardError();
            return errors.contains(text);
        };
        QTRY_VERIFY_WITH_TIMEOUT(errorsContain("using a simulated device"), 60000);
        // Waiting for events: in its main loop, or in the message box's. The
        // loop wakes for its timers, so the first sight of it asleep counts.
        QVERIFY(QTest::qWaitFor([&] { return ProcessState::WaitsForEvents(program.processId()); },
                                60000));
        QElapsedTimer ending;
        ending.start();
        QVERIFY(ProcessState::Signal(program, signal));
        QVERIFY(program.waitForFinished(10000));
        qInfo("ended %lld ms after the signal", ending.elapsed());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        errors += program.readAllStandardError();
        if (!reported.isEmpty()) QVERIFY2(errors.contains(reported), errors.constData());
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray text = saved.readAll();
        if (readOnly) {
            QCOMPARE(text, settings);
            QCOMPARE(errors.count("Unable to write to " + file.toUtf8()), 2);
        } else {
            QVERIFY(text.startsWith("[TForm1]\n"));
            QVERIFY(text.contains("\nVisible=0\n"));
        }
    }

    // A start that waits for its settings file, which another program holds
    // with a lease: a request ends the program all the same, and promptly.
    void programEndsWhileItsStartWaits() {
        QTemporaryDir home;
        const QString config = home.filePath("config");
        QVERIFY(QDir().mkpath(config));
        const QByteArray settings = "[TForm1]\nSpeed_Caption=625\n";
        QFile written(config + "/velmara.INI");
        QVERIFY(written.open(QIODevice::WriteOnly));
        QCOMPARE(written.write(settings), settings.size());
        written.close();
        FileLease lease(written.fileName());
        if (!lease.Held()) QSKIP("no leases on this file system");
        QProcess program;
        WindowProgram::Start(program, QStringLiteral(VELMARA_EXECUTABLE), config);
        // Or already in its event loop, once a file layer opens without
        // waiting.
        QVERIFY(QTest::qWaitFor(
            [&] {
                return ProcessState::WaitsInOpen(program.processId()) ||
                       ProcessState::WaitsForEvents(program.processId());
            },
            60000));
        QElapsedTimer ending;
        ending.start();
        QVERIFY(ProcessState::Signal(program, SIGTERM));
        QVERIFY2(program.waitForFinished(10000), "the request waited for the start");
        qInfo("ended %lld ms after the signal", ending.elapsed());
    }

    // As under nohup: the window goes on through the end of the session
    // that started it, and ends on the requests it was left.
    void ignoredSignalStaysIgnored() {
        QTemporaryDir home;
        QProcess program;
        WindowProgram::Start(program, QStringLiteral(VELMARA_EXECUTABLE), home.filePath("config"),
                             [] { signal(SIGHUP, SIG_IGN); });
        using ProcessState::SignalBit;
        using ProcessState::SignalSet;
        const quint64 handled = SignalBit(SIGHUP) | SignalBit(SIGINT) | SignalBit(SIGTERM);
        // The requests are taken over all at once.
        QVERIFY(QTest::qWaitFor(
            [&] { return SignalSet(program.processId(), "SigCgt:") & SignalBit(SIGTERM); }, 60000));
        QCOMPARE(SignalSet(program.processId(), "SigCgt:") & handled,
                 SignalBit(SIGINT) | SignalBit(SIGTERM));
        QCOMPARE(SignalSet(program.processId(), "SigIgn:") & handled, SignalBit(SIGHUP));
        QVERIFY(ProcessState::Signal(program, SIGTERM));
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

QTEST_MAIN(TestTermination)
#include "tst_termination.moc"
