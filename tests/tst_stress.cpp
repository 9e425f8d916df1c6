#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSpinBox>

#include "FormFixture.h"
#include "WaitLimit.h"
#include "app/controls/FileNameEdit.h"
#include "sequence/BitText.h"

// A worker plays unsynchronised while the user edits, loads, steps, moves
// cycles, calibrates and stops on the UI thread. Whatever the timing, the
// port must see whole handshakes one after another, nothing after a Stop,
// and the list and the buffer must stay in step.
class TestStress : public QObject, FormFixture {
    Q_OBJECT

    // Every byte on the printer path is one status read and four accesses
    // that no other byte may split.
    static void VerifyWholeHandshakes(const std::vector<PortAccess>& log) {
        const std::vector<PortAccess> tail{In(0x378, 0), Out(0x37A, 0x0A), Out(0x37A, 0x0B)};
        for (size_t i = 0; i < log.size(); i += 5) {
            QCOMPARE(log[i].kind, Kind::In);
            QCOMPARE(log[i].address, uint16_t(0x379));
            QVERIFY(i + 4 < log.size());
            QCOMPARE(log[i + 1].kind, Kind::Out);
            QCOMPARE(log[i + 1].address, uint16_t(0x378));
            for (size_t k = 0; k < tail.size(); ++k) {
                QCOMPARE(log[i + 2 + k].kind, tail[k].kind);
                QCOMPARE(log[i + 2 + k].address, tail[k].address);
                if (tail[k].kind == Kind::Out) QCOMPARE(log[i + 2 + k].value, tail[k].value);
            }
        }
    }

private slots:
    void editsWhileAWorkerPlays() {
        auto form = MakeForm();
        QTemporaryDir files;
        const QString file = files.filePath(QStringLiteral("seq.bin"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(QByteArray("\x11\x22\x33\x44\x55\x66\x77", 7));
        out.close();
        Child<TFilenameEdit>(*form, "FileName")->setText(file);
        Child<QSpinBox>(*form, "Step")->setValue(1);
        Child<QCheckBox>(*form, "ThreadBox")->setChecked(true);
        Child<QCheckBox>(*form, "SynchronizeBox")->setChecked(false);
        AddBytes(*form, {1, 2, 3});
        port.takeLog();

        const char* const edits[] = {"AddBtn",       "DelBtn",    "ClearBtn", "LoadBtn",
                                     "PrevCycle",    "NextCycle", "NextBtn",  "PrevBtn",
                                     "CalibrateBtn", "PauseBtn"};
        QRandomGenerator random(20261214);
        QElapsedTimer elapsed;
        elapsed.start();
        int rounds = 0;
        while (elapsed.elapsed() < 2000) {
            Click(*form, "ForwardBtn");
            for (int i = 0; i < 20; ++i) {
                Click(*form, edits[random.bounded(int(std::size(edits)))]);
                Child<QSpinBox>(*form, "NBytes")->setValue(random.bounded(1, 6));
                if (random.bounded(4) == 0 && !Items(*form).isEmpty())
                    SetDataBits(*form, uint8_t(random.generate()));
            }
            Click(*form, "StopBtn");
            std::vector<PortAccess> log = port.takeLog();
            VerifyWholeHandshakes(log);
            QCOMPARE(log[log.size() - 4].value, 0);  // Stop's byte is the last

            // Nothing plays after Stop, whatever else the user does.
            for (const char* edit : {"AddBtn", "NextCycle", "CalibrateBtn", "LoadBtn", "ClearBtn"})
                Click(*form, edit);
            QVERIFY(port.takeLog().empty());
            QCOMPARE(Items(*form).size(), form->Sequence().ByteCount());
            for (int i = 0; i < form->Sequence().ByteCount(); ++i)
                QCOMPARE(BitsToByte(Items(*form)[i]), form->Sequence().At(i));
            ++rounds;
        }
        QVERIFY(rounds > 1);
        messages.clear();
    }

    // Stop meets an unsynchronised worker in the middle of a step: the
    // step's handshake ends before Stop's begins, and Stop's 0 is the last
    // byte. At the fastest speed a calibration gives, a step's waits are long
    // beside the delay, so nearly every Stop meets one.
    void stopWaitsForTheStepItMeets() {
        tickStep = 1;
        auto form = MakeForm();
        QCOMPARE(form->LoopsPerUs(), 10000);
        Child<QSpinBox>(*form, "Step")->setValue(1);
        Child<QCheckBox>(*form, "ThreadBox")->setChecked(true);
        Child<QCheckBox>(*form, "SynchronizeBox")->setChecked(false);
        AddBytes(*form, {1, 2, 3});
        Child<QSpinBox>(*form, "NBytes")->setValue(3);
        for (int round = 0; round < 30; ++round) {
            port.takeLog();
            const uint32_t sent = form->SentCount();
            Click(*form, "ForwardBtn");
            QDeadlineTimer deadline(kWaitLimitMs);
            while (form->SentCount() - sent < 3) QVERIFY(!deadline.hasExpired());
            Click(*form, "StopBtn");
            const std::vector<PortAccess> log = port.takeLog();
            VerifyWholeHandshakes(log);
            if (QTest::currentTestFailed()) return;
            QCOMPARE(log[log.size() - 4].value, 0);
        }
    }
};

QTEST_MAIN(TestStress)
#include "tst_stress.moc"
