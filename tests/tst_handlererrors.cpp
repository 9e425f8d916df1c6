#include <QTest>
#include <stdexcept>

#include "app/HandlerErrors.h"
#include "app/Messages.h"

class TestHandlerErrors : public QObject {
    Q_OBJECT

    QStringList messages;

    static void Fail(const char* text) { throw std::runtime_error(text); }

private slots:
    void init() {
        messages.clear();
        setMessageHandler([this](const QString& text) { messages << text; });
    }
    void cleanup() { setMessageHandler({}); }

    void errorEndsTheHandlerAndIsShown() {
        bool after = false;
        RunHandler([&] {
            Fail("refused");
            after = true;
        });
        QVERIFY(!after);
        QCOMPARE(messages, QStringList{"refused"});
        RunHandler([] {});
        QCOMPARE(messages.size(), 1);
    }

    // A handler run by the program's change of a control: its error ends the
    // handler that made the change as well, and shows once.
    void cascadeEndsAtTheFirstError() {
        QStringList ran;
        RunHandler([&] {
            for (const char* box : {"first", "second", "third"}) {
                ChangeControl([&] {
                    RunHandler([&] {
                        ran << box;
                        if (ran.size() == 2) Fail("second refused");
                    });
                });
            }
        });
        QCOMPARE(ran, (QStringList{"first", "second"}));
        QCOMPARE(messages, QStringList{"second refused"});
    }

    void nestedCascadesRaiseOutward() {
        RunHandler([&] {
            ChangeControl([&] {
                RunHandler([&] { ChangeControl([&] { RunHandler([] { Fail("innermost"); }); }); });
            });
        });
        QCOMPARE(messages, QStringList{"innermost"});
    }

    void reportErrorsShowsAtOnceEvenInsideACascade() {
        ChangeControl([&] { RunHandler([&] { ReportErrors([] { Fail("saving"); }); }); });
        QCOMPARE(messages, QStringList{"saving"});
    }
};

QTEST_APPLESS_MAIN(TestHandlerErrors)
#include "tst_handlererrors.moc"
