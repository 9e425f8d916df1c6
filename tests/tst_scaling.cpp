#include <QApplication>
#include <QScreen>

#include "FormFixture.h"

// The window on a screen that Qt scales by 1.25, as for 120 pixels per inch:
// the settings file counts the screen's pixels per inch as the system does,
// scale factor included.
class TestScaling : public QObject, FormFixture {
    Q_OBJECT

    QByteArray SettingsBytes() {
        QFile file(SettingsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.25); }

    void pixelsPerInchCountsTheScaleFactor() {
        auto form = MakeForm();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QCOMPARE(form->size(), QSize(314, 486));
        form->close();
        QVERIFY(SettingsBytes().replace("\r", "").split('\n').contains("PixelsPerInch=120"));
    }

    void placementOfTheSameResolutionApplies() {
        QFile file(SettingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[TForm1]\r\nPixelsPerInch=120\r\nNormPos=30,40,344,526\r\n");
        file.close();
        auto form = MakeFormKeepingSettings();
        QCOMPARE(form->pos(), QPoint(30, 40));
    }
};

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "1.25");
    QApplication app(argc, argv);
    TestScaling test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scaling.moc"
