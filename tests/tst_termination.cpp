#include <unistd.h>

#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <csignal>

#include "FormFixture.h"
#include "app/TerminationSignals.h"

// The end of the program when the system asks for it.
class TestTermination : public QObject, FormFixture {
    Q_OBJECT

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
        messages.clear();
        termination_ = std::make_unique<TerminationSignals>();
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
    }
    void signalIsForwarded() {
        QFETCH(int, signal);
        Forward();
        raise(signal);
        raise(signal);
        QCoreApplication::processEvents();
        QCOMPARE(requests_, 1);  // two before the loop looked: one request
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

    void programEndsOnSignal_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void programEndsOnSignal() {
        QFETCH(int, signal);
        QTemporaryDir home;
        const QString config = home.filePath("config");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_CONFIG_HOME", config);
        environment.remove("SUDO_UID");  // would send the settings to the invoking user's home
        // Never on the real ports, even as root: without CAP_SYS_RAWIO the
        // kernel refuses them and the program takes its simulated device.
        QStringList confined{QStringLiteral("--no-new-privs")};
        if (geteuid() == 0)
            confined << QStringLiteral("--bounding-set") << QStringLiteral("-sys_rawio");
        confined << QStringLiteral("--") << QStringLiteral(VELMARA_EXECUTABLE);
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral("setpriv"), confined);
        QVERIFY(program.waitForStarted());
        // The program makes its settings folder after it has begun to watch
        // for the signals.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(config).isDir(), 60000);
        QCOMPARE(kill(pid_t(program.processId()), signal), 0);
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(program.readAllStandardError().contains("using a simulated device"));
        QFile settings(config + "/velmara.INI");
        QVERIFY(settings.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(settings.readAll());
        QVERIFY(text.startsWith("[TForm1]\n"));
        QVERIFY(text.contains("\nVisible=0\n"));
    }
};

QTEST_MAIN(TestTermination)
#include "tst_termination.moc"
