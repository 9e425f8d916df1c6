#include "app/ButtonShortcuts.h"

#include <QAbstractButton>
#include <QAction>

#include "app/FindControl.h"
#include "texts/Texts.h"

QList<QAction*> AddButtonShortcuts(QWidget& form, std::span<const ButtonShortcut> shortcuts) {
    QList<QAction*> actions;
    for (const ButtonShortcut& shortcut : shortcuts) {
        auto* button = FindControl<QAbstractButton>(form, QString::fromUtf8(shortcut.control));
        const QKeySequence key(shortcut.key);
        // A picture button says what it does in its tooltip alone.
        const QString does = button->toolTip().isEmpty() ? button->text() : button->toolTip();
        button->setToolTip(Texts::Shown(Texts::kKeyToolTip)
                               .arg(does, key.toString(QKeySequence::NativeText)));
        auto* action = new QAction(does, &form);
        action->setShortcut(key);
        action->setAutoRepeat(shortcut.repeats);
        QObject::connect(action, &QAction::triggered, button, &QAbstractButton::click);
        form.addAction(action);
        actions << action;
    }
    return actions;
}
