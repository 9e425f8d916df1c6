#include "app/controls/FieldStyle.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QStyleFactory>
#include <QStyleOptionSpinBox>
#include <algorithm>
#include <optional>

namespace {

// The spin box as the base style would lay its buttons out in a box no
// wider than twice its height at its right end, or nothing where the base
// style keeps its buttons that narrow anyway.
std::optional<QStyleOptionSpinBox> NarrowedForButtons(const QStyle& base,
                                                      const QStyleOptionComplex* option,
                                                      const QWidget* widget) {
    const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
    if (!spin || spin->buttonSymbols == QAbstractSpinBox::NoButtons) return std::nullopt;
    const QRect buttons =
        base.subControlRect(QStyle::CC_SpinBox, spin, QStyle::SC_SpinBoxUp, widget) |
        base.subControlRect(QStyle::CC_SpinBox, spin, QStyle::SC_SpinBoxDown, widget);
    if (buttons.width() <= spin->rect.height()) return std::nullopt;
    QStyleOptionSpinBox narrowed = *spin;
    narrowed.rect.setLeft(
        std::max(spin->rect.left(), spin->rect.right() + 1 - 2 * spin->rect.height()));
    return narrowed;
}

}  // namespace

FieldStyle::FieldStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

void FieldStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->setTextMargins(0, 0, 0, 0);
}

QRect FieldStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                 SubControl subControl, const QWidget* widget) const {
    const QStyle& base = *baseStyle();
    if (control != CC_SpinBox || subControl == SC_SpinBoxFrame)
        return base.subControlRect(control, option, subControl, widget);
    const std::optional<QStyleOptionSpinBox> narrowed = NarrowedForButtons(base, option, widget);
    if (!narrowed) return base.subControlRect(control, option, subControl, widget);
    QRect rect = base.subControlRect(control, &*narrowed, subControl, widget);
    // The text takes the whole width left of the buttons.
    if (subControl == SC_SpinBoxEditField)
        rect.setLeft(rect.left() - (narrowed->rect.left() - option->rect.left()));
    return rect;
}

void FieldStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                    QPainter* painter, const QWidget* widget) const {
    const QStyle& base = *baseStyle();
    const std::optional<QStyleOptionSpinBox> narrowed =
        control == CC_SpinBox ? NarrowedForButtons(base, option, widget) : std::nullopt;
    if (!narrowed) return base.drawComplexControl(control, option, painter, widget);
    const SubControls buttons = SC_SpinBoxUp | SC_SpinBoxDown;
    QStyleOptionSpinBox frame = *narrowed;
    frame.rect = option->rect;
    frame.subControls &= ~buttons;
    base.drawComplexControl(control, &frame, painter, widget);
    QStyleOptionSpinBox arrows = *narrowed;
    arrows.subControls &= buttons;
    base.drawComplexControl(control, &arrows, painter, widget);
}

void FieldStyle::ApplyTo(QWidget* control) {
    QList<QWidget*> parts = control->findChildren<QWidget*>();
    parts.prepend(control);
    for (QWidget* part : parts) {
        if (qobject_cast<QLineEdit*>(part) || qobject_cast<QAbstractSpinBox*>(part))
            part->setStyle(this);
    }
}
