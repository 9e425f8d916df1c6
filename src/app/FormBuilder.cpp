#include "app/FormBuilder.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "app/FindControl.h"
#include "app/controls/ControlStyle.h"
#include "app/controls/FileNameEdit.h"
#include "app/controls/GroupBox.h"
#include "app/controls/ListBox.h"
#include "app/controls/PaintBox.h"
#include "app/controls/RadioGroup.h"
#include "app/controls/StatusBar.h"
#include "texts/Texts.h"

namespace {

QString Shown(const char* text) {
    return Texts::Shown({kLayoutContext, text});
}

void SetPicture(const QWidget* form, const ButtonPicture& picture) {
    auto* button = FindControl<QAbstractButton>(*form, QString::fromUtf8(picture.control));
    button->setIcon(QIcon::fromTheme(QString::fromUtf8(picture.themeName),
                                     form->style()->standardIcon(picture.fallback)));
    button->setIconSize(QSize(picture.size, picture.size));
}

QLabel* MakeLabel(const ControlRow& row, bool bold, Qt::Alignment alignment) {
    auto* label = new QLabel(Shown(row.text));
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignTop);
    return label;
}

QWidget* MakeControl(const ControlRow& row, std::span<const StatusPanel> statusPanels) {
    const QString text = Shown(row.text);
    switch (row.kind) {
        case ControlKind::GroupBox:
            return new TGroupBox(text);
        case ControlKind::Panel: {
            auto* panel = new QFrame;
            panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
            return panel;
        }
        case ControlKind::FlatPanel:
            return new QFrame;
        case ControlKind::Label:
            return MakeLabel(row, false, Qt::AlignLeft);
        case ControlKind::BoldLabel:
            return MakeLabel(row, true, Qt::AlignLeft);
        case ControlKind::CentredBoldLabel:
            return MakeLabel(row, true, Qt::AlignHCenter);
        case ControlKind::Edit:
            return new QLineEdit(text);
        case ControlKind::SpinEdit: {
            auto* spin = new QSpinBox;
            spin->setRange(row.range.minimum, row.range.maximum);
            spin->setSingleStep(row.range.step);
            spin->setValue(row.value);
            return spin;
        }
        case ControlKind::CheckBox: {
            auto* box = new QCheckBox(text);
            box->setChecked(row.value != 0);
            // A check box lying on a frame line, as Port7Mode on the frame of
            // PortMode, hides the line behind its caption.
            box->setAutoFillBackground(true);
            return box;
        }
        case ControlKind::PictureButton:
        case ControlKind::PushButton:
            return new QPushButton(text);
        case ControlKind::SpeedButton:
            return new QToolButton;
        case ControlKind::ListBox:
            return new TListBox;
        case ControlKind::RadioGroup:
            return new TRadioGroup(text.split(u'\n'));
        case ControlKind::PaintBox:
            return new TPaintBox;
        case ControlKind::FileNameEdit: {
            auto* field = new TFilenameEdit;
            field->setText(text);
            return field;
        }
        case ControlKind::StatusBar:
            return new TStatusBar(statusPanels);
    }
    return nullptr;
}

bool SameParent(const ControlRow& a, const ControlRow& b) {
    return a.parent == b.parent || (a.parent && b.parent && std::strcmp(a.parent, b.parent) == 0);
}

// The width up to the nearest control right of `row`'s design rectangle in
// the same rows, or up to its container's edge.
int RoomToTheRight(const ControlRow& row, std::span<const ControlRow> rows,
                   const QWidget* container) {
    int right = container->width();
    for (const ControlRow& other : rows) {
        const bool sharesRows =
            other.rect.top() <= row.rect.bottom() && row.rect.top() <= other.rect.bottom();
        if (&other != &row && SameParent(other, row) && sharesRows &&
            other.rect.left() > row.rect.right())
            right = std::min(right, other.rect.left());
    }
    return right - row.rect.left();
}

// The sizes of the layout were made for another font. A label takes the
// width of its text, as labels size themselves; a check box grows where its
// caption would be cut, but only as far as it covers no other control: its
// face and its click area both span its whole width.
QRect FittedRect(const ControlRow& row, const QWidget* control, std::span<const ControlRow> rows) {
    QRect rect = row.rect;
    switch (row.kind) {
        case ControlKind::Label:
        case ControlKind::BoldLabel:
            rect.setWidth(control->sizeHint().width());
            break;
        case ControlKind::CheckBox:
            if (*row.text)
                rect.setWidth(std::clamp(
                    control->sizeHint().width(), rect.width(),
                    std::max(rect.width(), RoomToTheRight(row, rows, control->parentWidget()))));
            break;
        default:
            break;
    }
    return rect;
}

// Depth first: a container's tab place holds all of its own controls, and
// the place of a control made of parts, such as a radio group, its parts.
void CollectTabOrder(const std::multimap<QWidget*, std::pair<int, QWidget*>>& children,
                     QWidget* container, std::vector<QWidget*>& order) {
    std::vector<std::pair<int, QWidget*>> places;
    for (auto [it, end] = children.equal_range(container); it != end; ++it)
        places.push_back(it->second);
    std::stable_sort(places.begin(), places.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [tab, widget] : places) {
        if (widget->focusPolicy() & Qt::TabFocus) {
            order.push_back(widget);
        } else if (!children.contains(widget)) {
            for (QWidget* part : widget->findChildren<QWidget*>())
                if (part->focusPolicy() & Qt::TabFocus) order.push_back(part);
        }
        CollectTabOrder(children, widget, order);
    }
}

}  // namespace

void BuildControls(QWidget* form, std::span<const ControlRow> rows,
                   std::span<const ButtonPicture> pictures,
                   std::span<const StatusPanel> statusPanels) {
    auto* style = new ControlStyle;
    std::multimap<QWidget*, std::pair<int, QWidget*>> tabPlaces;
    for (const ControlRow& row : rows) {
        QWidget* parent =
            row.parent ? FindControl<QWidget>(*form, QString::fromUtf8(row.parent)) : form;
        QWidget* control = MakeControl(row, statusPanels);
        control->setObjectName(QString::fromUtf8(row.name));
        control->setParent(parent);
        style->ApplyTo(control);
        control->setGeometry(FittedRect(row, control, rows));
        if (*row.toolTip) control->setToolTip(Shown(row.toolTip));
        if (row.tab >= 0)
            tabPlaces.insert({parent, {row.tab, control}});
        else
            control->setFocusPolicy(Qt::NoFocus);
    }
    // A child made after the controls goes after them when the form is
    // destroyed.
    style->setParent(form);
    for (const ButtonPicture& picture : pictures) SetPicture(form, picture);
    std::vector<QWidget*> order;
    CollectTabOrder(tabPlaces, form, order);
    for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}
