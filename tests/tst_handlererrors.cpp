#include <QTest>
#include <stdexcept>

#include "app/HandlerErrors.h"
#include "app/Messages.h"

class TestHandlerErrors : public QObject {
    Q_OBJECT

    QStringList messages;
    Messages shown{[this](const QString& text) { messages << text; }};

    static void Fail(const char* text) { throw std::runtime_error(text); }

private slots:
    void init() { messages.clear(); }

    void errorEndsTheHandlerAndIsShown() {
        bool after = false;
        RunHandler(shown, [&] {
            Fail("refused");
            after = true;
        });
        QVERIFY(!after);
        QCOMPARE(messages, QStringList{"refused"});
        RunHandler(shown, [] {});
        QCOMPARE(messages.size(), 1);
    }

    // A handler run by the program's change of a control: its error ends the
    // handler that made the change as well, and shows once.
    void cascadeEndsAtTheFirstError() {
        QStringList ran;
        RunHandler(shown, [&] {
            for (const char* box : {"first", "second", "third"}) {
                ChangeControl([&] {
                    RunHandler(shown, [&] {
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
        RunHandler(shown, [&] {
            ChangeControl([&] {
                RunHandler(shown, [&] {
                    ChangeControl([&] { RunHandler(shown, [] { Fail("innermost"); }); });
                });
            });
        });
        QCOMPARE(messages, QStringList{"innermost"});
    }

    void reportErrorsShowsAtOnceEvenInsideACascade() {
        ChangeControl(
            [&] { RunHandler(shown, [&] { ReportErrors(shown, [] { Fail("saving"); }); }); });
        QCOMPARE(messages, QStringList{"saving"});
    }
};

QTEST_APPLESS_MAIN(TestHandlerErrors)
#include "tst_handlererrors.moc"
