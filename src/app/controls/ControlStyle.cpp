#include "app/controls/ControlStyle.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOptionSpinBox>
#include <algorithm>
#include <optional>

namespace {

constexpr int kIndicatorSize = 13;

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

ControlStyle::ControlStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

void ControlStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->setTextMargins(0, 0, 0, 0);
}

int ControlStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                              const QWidget* widget) const {
    switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            return kIndicatorSize;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

// Styles that draw larger indicators set the captions, size the boxes and
// draw them by their own indicators' size rather than by the metrics above;
// the common layout puts the captions and their focus frames beside the
// indicators the metrics give, and draws them where it put them.
QRect ControlStyle::subElementRect(SubElement element, const QStyleOption* option,
                                   const QWidget* widget) const {
    switch (element) {
        case SE_CheckBoxContents:
        case SE_CheckBoxFocusRect:
        case SE_RadioButtonContents:
        case SE_RadioButtonFocusRect:
            return QCommonStyle::subElementRect(element, option, widget);
        default:
            return QProxyStyle::subElementRect(element, option, widget);
    }
}

QSize ControlStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                     const QSize& size, const QWidget* widget) const {
    switch (type) {
        case CT_CheckBox:
        case CT_RadioButton:
            return QCommonStyle::sizeFromContents(type, option, size, widget);
        default:
            return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
}

void ControlStyle::drawControl(ControlElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    switch (element) {
        case CE_CheckBox:
        case CE_RadioButton:
            return QCommonStyle::drawControl(element, option, painter, widget);
        default:
            return QProxyStyle::drawControl(element, option, painter, widget);
    }
}

QRect ControlStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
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

void ControlStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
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

void ControlStyle::ApplyTo(QWidget* control) {
    QList<QWidget*> parts = control->findChildren<QWidget*>();
    parts.prepend(control);
    for (QWidget* part : parts) {
        if (qobject_cast<QLineEdit*>(part) || qobject_cast<QAbstractSpinBox*>(part) ||
            qobject_cast<QCheckBox*>(part) || qobject_cast<QRadioButton*>(part))
            part->setStyle(this);
    }
}
