#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

#include "app/HandlerErrors.h"
#include "app/Messages.h"
#include "app/settings/FormStorage.h"

namespace {
constexpr StoredSetting kBox{"QWidget", "Box", StoredKind::Checked};
constexpr StoredSetting kEdit{"QWidget", "Edit", StoredKind::Text};
constexpr StoredSetting kLabel{"QWidget", "Label", StoredKind::Caption};
}  // namespace

// The settings store on a window of its own: the rules that the main window
// cannot show, because its start-up always reads the file first and none of
// its controls fails.
class TestFormStorage : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QStringList messages_;
    Messages shown_{[this](const QString& text) { messages_ << text; }};
    HandlerErrors errors_{shown_};
    QWidget* form_ = nullptr;
    QCheckBox* box_ = nullptr;
    QLineEdit* edit_ = nullptr;

    QString Path() const { return dir_.filePath(QStringLiteral("store.INI")); }
    void WriteSettings(const QByteArray& text) {
        QFile file(Path());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

private slots:
    void init() {
        QFile::remove(Path());
        messages_.clear();
        form_ = new QWidget;
        box_ = new QCheckBox(form_);
        box_->setObjectName(QStringLiteral("Box"));
        edit_ = new QLineEdit(form_);
        edit_->setObjectName(QStringLiteral("Edit"));
    }
    void cleanup() { delete form_; }

    void nothingIsSavedBeforeTheFirstReading() {
        TFormStorage storage(*form_, Path());
        storage.StoredProps = {StoredPropOf(*form_, errors_, kEdit)};
        storage.SaveSettings(false);
        QVERIFY(!QFile::exists(Path()));
        QVERIFY(!storage.Saved());
        storage.RestoreSettings();
        storage.SaveSettings(false);
        QVERIFY(QFile::exists(Path()));
        QVERIFY(storage.Saved());
    }

    void propertyThatFailsIsDroppedAndTheOthersApply() {
        WriteSettings("[QWidget]\nOdd_Value=1\nEdit_Text=new\n");
        TFormStorage storage(*form_, Path());
        const StoredText failing{[] { return QString(); },
                                 [](const QString&) { throw std::runtime_error("refused"); }};
        storage.StoredProps = {{QStringLiteral("QWidget"), QStringLiteral("Odd_Value"), failing},
                               StoredPropOf(*form_, errors_, kEdit)};
        storage.RestoreSettings();
        QCOMPARE(edit_->text(), QStringLiteral("new"));
        QVERIFY(messages_.isEmpty());
    }

    // Applied inside a handler, as at start-up: the failing handler that a
    // change runs ends the applying of that property only, and nothing is
    // shown, not even when the outer handler ends.
    void failingHandlerOfAChangeIsDropped() {
        WriteSettings("[QWidget]\nBox_Checked=True\nLabel_Caption=new\n");
        connect(box_, &QCheckBox::toggled, this,
                [this] { errors_.RunHandler([] { throw std::runtime_error("refused"); }); });
        auto* label = new QLabel(form_);
        label->setObjectName(QStringLiteral("Label"));
        TFormStorage storage(*form_, Path());
        storage.StoredProps = {StoredPropOf(*form_, errors_, kBox),
                               StoredPropOf(*form_, errors_, kLabel)};
        errors_.RunHandler([&] { storage.RestoreSettings(); });
        QCOMPARE(label->text(), QStringLiteral("new"));
        QVERIFY(messages_.isEmpty());
    }

    void failedSaveIsNotMarked() {
        TFormStorage storage(*form_, dir_.filePath(QStringLiteral("store.INI/below")));
        storage.StoredProps = {StoredPropOf(*form_, errors_, kEdit)};
        WriteSettings("[QWidget]\n");
        storage.RestoreSettings();
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, storage.SaveSettings(false));
        QVERIFY(!storage.Saved());
    }
};

QTEST_MAIN(TestFormStorage)
#include "tst_formstorage.moc"
