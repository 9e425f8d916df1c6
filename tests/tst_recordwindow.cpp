// The record from the window: started, stopped and saved from the status
// bar's menu, each offered only where it does something; the saved dump,
// read back by sigrok-cli and vcd2fst, has the changes of what the port got
// meanwhile, the port bank's configuration and read-back among them; it is
// saved as the byte file is, over a file that keeps its permissions.
#include <sys/stat.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include "FormFixture.h"
#include "VcdReadBack.h"
#include "WaitLimit.h"

using namespace VcdReadBack;

class TestRecordWindow : public QObject, FormFixture {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    QTemporaryDir folder;

    QAction* Action(const char* name) { return form->findChild<QAction*>(name); }
    // Which of start, stop and save are offered.
    QLabel* RoutePanel() {
        return Child<QWidget>(*form, "StatusBar1")
            ->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)
            .back();
    }
    QList<bool> Offered() {
        return {Action("RecordStartAction")->isEnabled(), Action("RecordStopAction")->isEnabled(),
                Action("RecordSaveAction")->isEnabled()};
    }

private slots:
    void init() {
        messages.clear();
        form = MakeForm();
        Child<QLineEdit>(*form, "Port")->setText("300");
        port.takeLog();
    }
    void cleanup() { form.reset(); }

    void menuOffersWhatDoesSomething() {
        const auto* menu = form->findChild<QMenu*>("RecordMenu");
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 3);
        QCOMPARE(Child<QWidget>(*form, "StatusBar1")->contextMenuPolicy(), Qt::CustomContextMenu);
        QCOMPARE(Offered(), (QList<bool>{true, false, false}));
        Action("RecordStartAction")->trigger();
        QCOMPARE(Offered(), (QList<bool>{false, true, false}));
        Action("RecordStopAction")->trigger();
        QCOMPARE(Offered(), (QList<bool>{true, false, true}));
        // No address, nothing to record.
        Child<QLineEdit>(*form, "Port")->setText("xyz");
        QCOMPARE(Offered(), (QList<bool>{false, false, true}));
    }

    void savedRecordHasWhatThePortGot() {
        AddBytes(*form, {0x5A, 0xA5});
        Action("RecordStartAction")->trigger();
        Child<QCheckBox>(*form, "CheckBox12")->click();  // port 2 an output
        SelectPortMode(*form, 1);
        Click(*form, "NextBtn");
        Click(*form, "NextBtn");
        port.setInput(0x305, 0xC3);
        SelectPortMode(*form, 2);
        Child<QCheckBox>(*form, "CheckBox15")->click();  // port 5 read back
        Action("RecordStopAction")->trigger();
        QList<Access> accesses;
        for (const PortAccess& access : port.takeLog())
            accesses.append({access.kind == Kind::In, access.address, access.value});

        const QString file = folder.filePath("window.vcd");
        {
            QFile existing(file);
            QVERIFY(existing.open(QIODevice::WriteOnly));
            QVERIFY(existing.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ReadGroup));
        }
        form->SaveRecord(file);
        QCOMPARE(messages, QStringList());
        struct stat saved {};
        QCOMPARE(stat(QFile::encodeName(file).constData(), &saved), 0);
        QVERIFY(S_ISREG(saved.st_mode));
        QCOMPARE(saved.st_mode & 0777, 0640u);
        QByteArray complaint;
        const std::optional<QList<Change>> changes = SigrokChanges(file, &complaint);
        QVERIFY2(changes, complaint.constData());
        const QString mismatch = Mismatch(*changes, PredictedChanges(accesses, 0x300, false));
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        QVERIFY(changes->contains(Change{changes->front().time, "CFG_D5", 1}));
        QCOMPARE(Vcd2FstComplaint(file), QByteArray());
    }

    // While a record runs the route panel tells how long and how much, then
    // that it waits to be saved, then where it went; the route comes back
    // when the port changes.
    void routePanelTellsTheRecord() {
        form->show();
        AddBytes(*form, {0x01, 0x02});
        QCOMPARE(RoutePanel()->text(), QStringLiteral("имитация"));
        Action("RecordStartAction")->trigger();
        QVERIFY(RoutePanel()->text().startsWith(QStringLiteral("запись 0 с, ")));
        QVERIFY(Child<QTimer>(*form, "RecordTimer")->isActive());
        Click(*form, "NextBtn");
        Click(*form, "NextBtn");
        // The steps' accesses reach the panel by its timer.
        QTRY_VERIFY_WITH_TIMEOUT(!RoutePanel()->text().endsWith(QStringLiteral(" 0 обращ.")),
                                 kWaitLimitMs);
        QVERIFY2(RoutePanel()->text().startsWith(QStringLiteral("запись ")),
                 qPrintable(RoutePanel()->text()));
        QVERIFY(RoutePanel()->toolTip().contains(QStringLiteral(", потеряно 0")));
        // Every text the panel shows while running fits in it.
        QVERIFY(RoutePanel()->fontMetrics().horizontalAdvance(RoutePanel()->text()) <=
                RoutePanel()->contentsRect().width());

        Action("RecordStopAction")->trigger();
        QVERIFY(!Child<QTimer>(*form, "RecordTimer")->isActive());
        QCOMPARE(RoutePanel()->text(), QStringLiteral("запись не сохранена"));
        QVERIFY(RoutePanel()->toolTip().contains(QStringLiteral("ждёт сохранения")));

        const QString file = folder.filePath("walk.vcd");
        form->SaveRecord(file);
        QCOMPARE(messages, QStringList());
        QCOMPARE(RoutePanel()->text(), QStringLiteral("сохранено: walk.vcd"));
        QVERIFY(RoutePanel()->toolTip().contains(QStringLiteral("запись сохранена в ") + file));

        Child<QLineEdit>(*form, "Port")->setText("378");
        QCOMPARE(RoutePanel()->text(), QStringLiteral("имитация"));
    }

    // A save that fails leaves the record waiting.
    void unwritableSaveIsShown() {
        Action("RecordStartAction")->trigger();
        Action("RecordStopAction")->trigger();
        form->SaveRecord(folder.path());
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].contains(folder.path()));
        QCOMPARE(RoutePanel()->text(), QStringLiteral("запись не сохранена"));
    }
};

QTEST_MAIN(TestRecordWindow)
#include "tst_recordwindow.moc"
