// The Port text's context menu: the editing actions, then the ports the
// kernel lists, the FTDI boards on the USB bus and the GPIO chips, to pick
// from.
#include <QLineEdit>
#include <QMenu>

#include "app/Unit1.h"
#include "gpio/GpioLineText.h"
#include "texts/Texts.h"

void TForm1::WirePortMenu() {
    Port->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Port, &QLineEdit::customContextMenuRequested, this, &TForm1::ShowPortMenu);
}

// A chip is picked by eight of its lines that no one holds; the lines that
// another program holds follow it, each with its holder.
void TForm1::AddGpioChips(QMenu& menu) {
    const std::vector<GpioChip> chips = instrument_.GpioChips();
    if (!chips.empty()) menu.addSection(Texts::Shown(Texts::kGpioChips));
    for (const GpioChip& chip : chips) {
        const QString text = QString::fromStdString(GpioChipPortText(chip));
        menu.addAction(
            Texts::Shown(Texts::kGpioChip)
                .arg(QString::fromStdString(chip.name), QString::fromStdString(chip.label))
                .arg(chip.lines.size()),
            this, [this, text] { Port->setText(text); });
        for (unsigned offset = 0; offset < chip.lines.size(); ++offset) {
            if (!chip.lines[offset].used) continue;
            menu.addAction(Texts::Shown(Texts::kGpioHeldLine)
                               .arg(QString::fromStdString(GpioLineName(chip, offset)),
                                    QString::fromStdString(chip.lines[offset].consumer)))
                ->setEnabled(false);
        }
    }
}

// A port with an address is picked by its address, which stays the same
// when another port is plugged in; one without, by its name.
void TForm1::ShowPortMenu(const QPoint& position) {
    QMenu* menu = Port->createStandardContextMenu();
    menu->setObjectName(QStringLiteral("PortMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const std::vector<ListedParport> listed = instrument_.ListedPorts();
    if (!listed.empty()) menu->addSection(Texts::Shown(Texts::kListedPorts));
    for (const ListedParport& port : listed) {
        const QString name = QStringLiteral("parport%1").arg(port.number);
        const QString address =
            port.base ? QString::fromStdString(HexAddress(port.base)) : QString();
        menu->addAction(
            Texts::Shown(Texts::kListedPort)
                .arg(name, port.base ? address : Texts::Shown(Texts::kNoAddress)),
            this, [this, text = port.base ? address.chopped(1) : name] { Port->setText(text); });
    }
    // A board is picked by its serial, or its USB path where it has none.
    const std::vector<FtdiBoard> boards = instrument_.Boards();
    if (!boards.empty()) menu->addSection(Texts::Shown(Texts::kUsbBoards));
    for (const FtdiBoard& board : boards) {
        const QString text = QString::fromStdString(board.PortText());
        menu->addAction(Texts::Shown(Texts::kUsbBoard)
                            .arg(QString::fromStdString(board.chip), text.mid(5),
                                 QString::fromStdString(board.description)),
                        this, [this, text] { Port->setText(text); });
    }
    AddGpioChips(*menu);
    menu->popup(Port->mapToGlobal(position));
}
