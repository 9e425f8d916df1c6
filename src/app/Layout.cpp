#include "app/Layout.h"

namespace {

using K = ControlKind;

const char* const kPortHint = "Номер порта в шестнадцатеричном виде";
const char* const kLptHint = "Параметры в случае LPT-порта";

const ControlRow kRows[] = {
    {"GroupBox1", K::GroupBox, nullptr, {0, 0, 314, 129}, " Настройка ", "", 1},
    {"GroupBox2", K::GroupBox, nullptr, {0, 129, 314, 284}, " Управление ", "", 2},
    {"Panel2", K::Panel, nullptr, {0, 413, 314, 54}, "", "", 3},

    {"Label1", K::Label, "GroupBox1", {8, 21, 59, 13}, "Порт (Hex) :", kPortHint},
    {"Label5", K::Label, "GroupBox1", {8, 48, 161, 13},
     "Задержка :                            мкс"},
    {"Speed", K::CentredBoldLabel, "GroupBox1", {196, 48, 30, 13}, "1000"},
    {"Label7", K::Label, "GroupBox1", {232, 48, 59, 13}, "тактов/мкс"},
    {"CalibrateBtn", K::PictureButton, "GroupBox1", {192, 16, 105, 25}, "Калибровка", "", 0, 0,
     {"view-refresh", QStyle::SP_BrowserReload}},
    {"Step", K::SpinEdit, "GroupBox1", {72, 43, 73, 21}, "", "", 1, 1000, {}, {1, 10000000, 10}},
    {"Busy", K::CheckBox, "GroupBox1", {118, 9, 71, 17}, "Учёт Busy", kLptHint, 2},
    {"Ack", K::CheckBox, "GroupBox1", {118, 25, 71, 17}, "Учёт Ack", kLptHint, 3},
    {"Port", K::Edit, "GroupBox1", {76, 16, 37, 21}, "378", kPortHint, 4},
    {"Port7Mode", K::CheckBox, "GroupBox1", {16, 64, 129, 13}, "Режим семи портов", "", 7, 1},

    {"QuitBtn", K::PictureButton, "Panel2", {192, 7, 105, 25}, "Выход", "", 0, 0,
     {"application-exit", QStyle::SP_DialogCloseButton}},
};

}  // namespace

std::span<const ControlRow> MainWindowLayout() { return kRows; }
