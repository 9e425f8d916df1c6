#include <QTest>
#include <stdexcept>

#include "app/HandlerErrors.h"
#include "app/Messages.h"

class TestHandlerErrors : public QObject {
    Q_OBJECT

    QStringList messages;
    Messages shown{[this](const QString& text) { messages << text; }};
    HandlerErrors errors{shown};

    static void Fail(const char* text) { throw std::runtime_error(text); }

private slots:
    void init() { messages.clear(); }

    void errorEndsTheHandlerAndIsShown() {
        bool after = false;
        errors.RunHandler([&] {
            Fail("refused");
            after = true;
        });
        QVERIFY(!after);
        QCOMPARE(messages, QStringList{"refused"});
        errors.RunHandler([] {});
        QCOMPARE(messages.size(), 1);
    }

    // A handler run by the program's change of a control: its error ends the
    // handler that made the change as well, and shows once.
    void cascadeEndsAtTheFirstError() {
        QStringList ran;
        errors.RunHandler([&] {
            for (const char* box : {"first", "second", "third"}) {
                errors.ChangeControl([&] {
                    errors.RunHandler([&] {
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
        errors.RunHandler([&] {
            errors.ChangeControl([&] {
                errors.RunHandler([&] {
                    errors.ChangeControl([&] { errors.RunHandler([] { Fail("innermost"); }); });
                });
            });
        });
        QCOMPARE(messages, QStringList{"innermost"});
    }

    void reportErrorsShowsAtOnceEvenInsideACascade() {
        errors.ChangeControl(
            [&] { errors.RunHandler([&] { errors.ReportErrors([] { Fail("saving"); }); }); });
        QCOMPARE(messages, QStringList{"saving"});
    }

    // Each window's cascade is its own: a handler of another window that a
    // change runs shows its error there, and the change goes on.
    void cascadeIsTheWindowsOwn() {
        QStringList elsewhere;
        Messages otherShown{[&](const QString& text) { elsewhere << text; }};
        HandlerErrors other{otherShown};
        bool after = false;
        errors.RunHandler([&] {
            errors.ChangeControl([&] { other.RunHandler([] { Fail("other window"); }); });
            after = true;
        });
        QVERIFY(after);
        QCOMPARE(elsewhere, QStringList{"other window"});
        QVERIFY(messages.isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestHandlerErrors)
#include "tst_handlererrors.moc"
