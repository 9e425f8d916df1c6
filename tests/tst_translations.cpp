#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QXmlStreamReader>

#include "FormFixture.h"
#include "app/controls/FileNameEdit.h"
#include "app/controls/StatusBar.h"
#include "texts/WindowLanguage.h"

namespace {

// The placeholders of a text in the order they stand: "%2 of %1" gives
// {"%2", "%1"}.
QStringList Placeholders(const QString& text) {
    QStringList found;
    static const QRegularExpression placeholder(QStringLiteral("%\\d+"));
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text))
        found << match.captured();
    return found;
}

// What keeps a translation file from serving every text: a source text
// without a finished translation, or a translation whose placeholders are
// not the source's, in the same order. Texts the sources no longer hold
// are left aside.
QStringList TranslationProblems(const QByteArray& ts) {
    QStringList problems;
    QXmlStreamReader xml(ts);
    QString context, source, translation, type;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QStringView name = xml.name();
            if (name == u"name") {
                context = xml.readElementText();
            } else if (name == u"message") {
                source.clear();
                translation.clear();
                type = QStringLiteral("missing");
            } else if (name == u"source") {
                source = xml.readElementText();
            } else if (name == u"translation") {
                type = xml.attributes().value(QStringLiteral("type")).toString();
                translation = xml.readElementText();
            }
        } else if (xml.isEndElement() && xml.name() == u"message") {
            const QString where = context + u' ' + source.toHtmlEscaped();
            if (type == u"vanished" || type == u"obsolete") continue;
            if (!type.isEmpty() || translation.isEmpty())
                problems << where + QStringLiteral(": no finished translation");
            else if (Placeholders(translation) != Placeholders(source))
                problems << where + QStringLiteral(": other placeholders in ") + translation;
        }
    }
    if (xml.hasError()) problems << xml.errorString();
    return problems;
}

// Those of `texts` with a Cyrillic letter in them.
QStringList Russian(const QStringList& texts) {
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return texts.filter(cyrillic);
}

// Every text that `window` and everything in it show, each after the name
// of what shows it.
QStringList TextsOf(const QWidget& window) {
    QStringList texts;
    const auto add = [&texts](const QObject* owner, const QString& text) {
        if (!text.isEmpty()) texts << owner->objectName() + QStringLiteral(": ") + text;
    };
    QList<const QWidget*> widgets{&window};
    for (const QWidget* widget : window.findChildren<QWidget*>()) widgets << widget;
    for (const QWidget* widget : widgets) {
        if (widget->isWindow()) add(widget, widget->windowTitle());
        add(widget, widget->toolTip());
        if (const auto* label = qobject_cast<const QLabel*>(widget)) add(label, label->text());
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            add(button, button->text());
        if (const auto* group = qobject_cast<const QGroupBox*>(widget)) add(group, group->title());
        if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
            add(spin, spin->specialValueText());
        if (const auto* combo = qobject_cast<const QComboBox*>(widget))
            for (int i = 0; i < combo->count(); ++i) add(combo, combo->itemText(i));
        if (const auto* header = qobject_cast<const QHeaderView*>(widget))
            for (int i = 0; header->model() && i < header->model()->columnCount(); ++i)
                add(header, header->model()->headerData(i, Qt::Horizontal).toString());
    }
    for (const QAction* action : window.findChildren<QAction*>()) {
        add(action, action->text());
        add(action, action->toolTip());
    }
    return texts;
}

// The file dialog that the file name field's button opens, as the texts it
// shows; it is closed at once.
QStringList FileDialogTexts(const TForm1& form) {
    QStringList texts;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&texts] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        texts = TextsOf(*dialog);
        dialog->reject();
    });
    poll.start(10);
    const auto* field = FindControl<TFilenameEdit>(form, QStringLiteral("FileName"));
    QTest::mouseClick(field->findChild<QToolButton*>(), Qt::LeftButton);
    return texts;
}

// Whether both opened.
bool OpenDeviceViewAndGrid(TForm1& form) {
    form.show();
    if (!QTest::qWaitForWindowActive(&form)) return false;
    auto* bar = FindControl<TStatusBar>(form, QStringLiteral("StatusBar1"));
    QTest::mouseClick(bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).back(),
                      Qt::LeftButton);
    for (QAction* action : FindControl<QWidget>(form, QStringLiteral("ListBox1"))->actions())
        if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_G)) action->trigger();
    return form.findChild<QWidget*>(QStringLiteral("DeviceForm")) &&
           form.findChild<QWidget*>(QStringLiteral("GridForm"));
}

}  // namespace

// The window in the user's language: the translations hold every text of
// the sources, and the window, its views and Qt's own dialogs show them for
// a locale that has one; under Russian or the C locale every text stands as
// written.
class TestTranslations : public QObject, FormFixture {
    Q_OBJECT

private slots:
    void initTestCase() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }
    void init() { messages.clear(); }

    void problemsOfATranslationFile_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("problems");
        QTest::newRow("finished") << "<source>%1 из %2</source><translation>%1 of %2</translation>"
                                  << 0;
        QTest::newRow("unfinished")
            << "<source>Стоп</source><translation type=\"unfinished\">Stop</translation>" << 1;
        QTest::newRow("empty") << "<source>Стоп</source><translation></translation>" << 1;
        QTest::newRow("none") << "<source>Стоп</source>" << 1;
        QTest::newRow("vanished")
            << "<source>Стоп</source><translation type=\"vanished\">Stop</translation>" << 0;
        QTest::newRow("placeholder dropped")
            << "<source>%1 из %2</source><translation>%1 in all</translation>" << 1;
        QTest::newRow("placeholders swapped")
            << "<source>%1 из %2</source><translation>%2 holds %1</translation>" << 1;
        QTest::newRow("placeholder doubled")
            << "<source>порт %1</source><translation>port %1 (%1)</translation>" << 1;
    }
    void problemsOfATranslationFile() {
        QFETCH(QString, message);
        QFETCH(int, problems);
        const QString ts = QStringLiteral(
                               "<TS version=\"2.1\" language=\"en\"><context>"
                               "<name>TForm1</name><message>%1</message></context></TS>")
                               .arg(message);
        QCOMPARE(TranslationProblems(ts.toUtf8()).size(), problems);
    }

    // Each translation file, refreshed from the sources as the target
    // update_translations does, holds every text with a finished
    // translation: a text added to the sources and not translated fails, as
    // does a translator's comment that lupdate finds no text for.
    void everyTextOfTheSourcesIsTranslated_data() {
        QTest::addColumn<QString>("file");
        const QDir folder(QStringLiteral(TRANSLATIONS_DIR));
        for (const QString& name : folder.entryList({QStringLiteral("*.ts")}, QDir::Files))
            QTest::newRow(qPrintable(name)) << folder.filePath(name);
        QVERIFY(!folder.entryList({QStringLiteral("*.ts")}).isEmpty());
    }
    void everyTextOfTheSourcesIsTranslated() {
        QFETCH(QString, file);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString refreshed = dir.filePath(QFileInfo(file).fileName());
        QVERIFY(QFile::copy(file, refreshed));
        QProcess lupdate;
        lupdate.start(QStringLiteral(LUPDATE), QStringList{QStringLiteral("@" TRANSLATED_SOURCES)} +
                                                   QStringLiteral(LUPDATE_OPTIONS).split(u' ') +
                                                   QStringList{QStringLiteral("-ts"), refreshed});
        QVERIFY(lupdate.waitForFinished(60'000));
        QCOMPARE(lupdate.exitCode(), 0);
        const QByteArray warnings = lupdate.readAllStandardError();
        QVERIFY2(!warnings.contains("unconsumed"), warnings.constData());
        QFile ts(refreshed);
        QVERIFY(ts.open(QIODevice::ReadOnly));
        const QStringList problems = TranslationProblems(ts.readAll());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    void windowFollowsTheLocale_data() {
        QTest::addColumn<QString>("locale");
        // CalibrateBtn's caption, PortMode's write item, SaveBtn's caption,
        // ForwardBtn's tooltip, the first status panel, the record menu's
        // first action and the message of a save with no byte.
        QTest::addColumn<QStringList>("shown");
        const QStringList russian{"Калибровка",
                                  "Запись",
                                  "Записать",
                                  "Проиграть вперёд (Ctrl+Return)",
                                  "Данные :",
                                  "Начать запись",
                                  "Введите хотя бы один байт !"};
        QTest::newRow("en_US") << "en_US"
                               << QStringList{"Calibrate",
                                              "Write",
                                              "Save",
                                              "Play forward (Ctrl+Return)",
                                              "Data :",
                                              "Start recording",
                                              "Enter at least one byte !"};
        QTest::newRow("ru_RU") << "ru_RU" << russian;
        QTest::newRow("C") << "C" << russian;
    }
    void windowFollowsTheLocale() {
        QFETCH(QString, locale);
        QFETCH(QStringList, shown);
        const WindowLanguage language{QLocale(locale)};
        auto form = MakeForm();
        Click(*form, "SaveBtn");
        const QList<QAbstractButton*> items =
            Child<QWidget>(*form, "PortMode")->findChildren<QAbstractButton*>();
        const auto* bar = Child<QWidget>(*form, "StatusBar1");
        QCOMPARE((QStringList{
                     Child<QAbstractButton>(*form, "CalibrateBtn")->text(), items.value(1)->text(),
                     Child<QAbstractButton>(*form, "SaveBtn")->text(),
                     Child<QWidget>(*form, "ForwardBtn")->toolTip(),
                     bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).first()->text(),
                     form->findChild<QAction*>("RecordStartAction")->text(), messages.value(0)}),
                 shown);
    }

    // Under English nothing the window, the device view and the grid show is
    // Russian; under Russian and the C locale every text is the one they
    // show with no translation at all.
    void everyTextFollowsTheLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("en_US") << "en_US";
        QTest::newRow("ru_RU") << "ru_RU";
        QTest::newRow("C") << "C";
    }
    void everyTextFollowsTheLocale() {
        QFETCH(QString, locale);
        auto untranslated = MakeForm();
        QVERIFY(OpenDeviceViewAndGrid(*untranslated));
        const QStringList asWritten = TextsOf(*untranslated);
        untranslated.reset();
        const WindowLanguage language{QLocale(locale)};
        auto form = MakeForm();
        QVERIFY(OpenDeviceViewAndGrid(*form));
        const QStringList texts = TextsOf(*form);
        if (locale == u"en_US") {
            QVERIFY2(Russian(texts).isEmpty(), qPrintable(Russian(texts).join(u'\n')));
            QCOMPARE(texts.size(), asWritten.size());
        } else {
            QCOMPARE(texts, asWritten);
        }
    }

    // Qt's own texts follow the window's language: under English the file
    // dialog has no Russian word, under Russian its buttons are Russian too.
    void fileDialogSpeaksTheWindowsLanguage_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("shown");  // the title and the buttons
        QTest::newRow("en_US") << "en_US"
                               << QStringList{"QFileDialog: Byte file", ": &Open", ": Cancel"};
        QTest::newRow("ru_RU") << "ru_RU"
                               << QStringList{"QFileDialog: Список", ": &Открыть", ": Отмена"};
    }
    void fileDialogSpeaksTheWindowsLanguage() {
        QFETCH(QString, locale);
        QFETCH(QStringList, shown);
        const WindowLanguage language{QLocale(locale)};
        auto form = MakeForm();
        const QStringList texts = FileDialogTexts(*form);
        for (const QString& text : shown) QVERIFY2(texts.contains(text), qPrintable(text));
        if (locale == u"en_US")
            QVERIFY2(Russian(texts).isEmpty(), qPrintable(Russian(texts).join(u'\n')));
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
