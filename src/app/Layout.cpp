#include "app/Layout.h"

#include "settings/DesignValues.h"

namespace {

using K = ControlKind;
using S = QStyle;

//: The tooltip of the Port field and its caption.
const char* const kPortHint = QT_TRANSLATE_NOOP("TForm1", "Номер порта в шестнадцатеричном виде");
//: The tooltip of Use Busy and Use Ack: they apply to a printer (LPT) port only.
const char* const kLptHint = QT_TRANSLATE_NOOP("TForm1", "Параметры в случае LPT-порта");

// The captions whose sense the translator needs told, and the radio group's
// items, one per line.
//: The Delay spin box stands over the spaces: the unit must stay at the right end, about where it
//: is.
const char* const kDelayCaption =
    QT_TRANSLATE_NOOP("TForm1", "Задержка :                            мкс");
//: The unit of the calibrated speed: delay-loop ticks per microsecond.
const char* const kSpeedUnit = QT_TRANSLATE_NOOP("TForm1", "тактов/мкс");
//: Check box: wait on the printer port's Busy line before each byte.
const char* const kUseBusy = QT_TRANSLATE_NOOP("TForm1", "Учёт Busy");
//: Check box: wait for the printer port's Acknowledge pulse after each byte.
const char* const kUseAck = QT_TRANSLATE_NOOP("TForm1", "Учёт Ack");
//: The ports of the seven-port bank that the bytes go to.
const char* const kBankPortsTitle = QT_TRANSLATE_NOOP("TForm1", " Номер порта : ");
//: Radio items, one per line: setting the seven-port bank's directions (checked: output), writing
//: to its ports (the write mode, not saving), reading them.
const char* const kPortModeItems =
    QT_TRANSLATE_NOOP("TForm1", "Настройка (отм. - вывод)\nЗапись\nЧтение");
//: The count of bytes that one cycle steps by.
const char* const kCycleBytesCaption = QT_TRANSLATE_NOOP("TForm1", "Число байт в цикле :");
//: Loads the byte file into the sequence.
const char* const kLoadCaption = QT_TRANSLATE_NOOP("TForm1", "Прочитать");
//: Saves the sequence to the byte file (not recording, not the write mode).
const char* const kSaveCaption = QT_TRANSLATE_NOOP("TForm1", "Записать");
//: Goes back by one cycle of bytes; short: the button is narrow.
const char* const kPrevCycleCaption = QT_TRANSLATE_NOOP("TForm1", "Пред-й цикл");
//: Goes on by one cycle of bytes; short: the button is narrow.
const char* const kNextCycleCaption = QT_TRANSLATE_NOOP("TForm1", "След-й цикл");
//: Bytes per second sent to the port now.
const char* const kTrafficCaption = QT_TRANSLATE_NOOP("TForm1", "Трафик:");
//: The most bytes per second sent so far.
const char* const kMaxTrafficCaption = QT_TRANSLATE_NOOP("TForm1", "Макс. :");

// clang-format off
const ControlRow kRows[] = {
//    name                kind                  parent         left top  w    h      text / items                                       tooltip     tab value range
    {"GroupBox1",         K::GroupBox,          nullptr,      {0,   0,   314, 129},  QT_TRANSLATE_NOOP("TForm1", " Настройка "),        "",         1},
    {"GroupBox2",         K::GroupBox,          nullptr,      {0,   129, 314, 284},  QT_TRANSLATE_NOOP("TForm1", " Управление "),       "",         2},
    {"Panel2",            K::Panel,             nullptr,      {0,   413, 314, 54},   "",                                                "",         3},
    {"StatusBar1",        K::StatusBar,         nullptr,      {0,   467, 314, 19}},

    {"Label1",            K::Label,             "GroupBox1",  {8,   21,  59,  13},   QT_TRANSLATE_NOOP("TForm1", "Порт (Hex) :"),       kPortHint},
    {"Label5",            K::Label,             "GroupBox1",  {8,   48,  161, 13},   kDelayCaption},
    {"Speed",             K::CentredBoldLabel,  "GroupBox1",  {196, 48,  30,  13},   kUncalibratedSpeed},
    {"Label7",            K::Label,             "GroupBox1",  {232, 48,  59,  13},   kSpeedUnit},
    {"CalibrateBtn",      K::PictureButton,     "GroupBox1",  {192, 16,  105, 25},   QT_TRANSLATE_NOOP("TForm1", "Калибровка"),         "",         0},
    {"Step",              K::SpinEdit,          "GroupBox1",  {72,  43,  73,  21},   "",                                                "",         1,   kDesignStepUs,         {kMinStepUs, kMaxStepUs, 10}},
    {"Busy",              K::CheckBox,          "GroupBox1",  {118, 9,   71,  17},   kUseBusy,                                          kLptHint,   2,   kDesignBusyChecked},
    {"Ack",               K::CheckBox,          "GroupBox1",  {118, 25,  71,  17},   kUseAck,                                           kLptHint,   3,   kDesignAckChecked},
    {"Port",              K::Edit,              "GroupBox1",  {76,  16,  37,  21},   kDesignPortText,                                   kPortHint,  4},
    {"Panel1",            K::GroupBox,          "GroupBox1",  {176, 64,  129, 57},   kBankPortsTitle,                                   "",         5},
    {"CheckBox10",        K::CheckBox,          "Panel1",     {8,   14,  25,  17},   "0",                                               "",         0},
    {"CheckBox11",        K::CheckBox,          "Panel1",     {36,  14,  25,  17},   "1",                                               "",         1},
    {"CheckBox12",        K::CheckBox,          "Panel1",     {64,  14,  25,  17},   "2",                                               "",         2},
    {"CheckBox13",        K::CheckBox,          "Panel1",     {92,  14,  25,  17},   "3",                                               "",         3},
    {"CheckBox14",        K::CheckBox,          "Panel1",     {8,   30,  25,  17},   "4",                                               "",         4},
    {"CheckBox15",        K::CheckBox,          "Panel1",     {36,  30,  25,  17},   "5",                                               "",         5},
    {"CheckBox16",        K::CheckBox,          "Panel1",     {64,  30,  25,  17},   "6",                                               "",         6},
    {"PortMode",          K::RadioGroup,        "GroupBox1",  {8,   64,  161, 57},   kPortModeItems,                                    "",         6},
    {"Port7Mode",         K::CheckBox,          "GroupBox1",  {16,  64,  129, 13},   QT_TRANSLATE_NOOP("TForm1", "Режим семи портов"),  "",         7,   kDesignBankMode},

    {"Label2",            K::Label,             "GroupBox2",  {8,   21,  35,  13},   QT_TRANSLATE_NOOP("TForm1", "Файл :")},
    {"FileName",          K::FileNameEdit,      "GroupBox2",  {48,  18,  137, 21},   "Test.bin",                                        "",         0},
    {"Label9",            K::Label,             "GroupBox2",  {4,   256, 106, 13},   kCycleBytesCaption},
    {"ListBox1",          K::ListBox,           "GroupBox2",  {8,   74,  137, 167},  "",                                                "",         1},
    {"DataBox",           K::GroupBox,          "GroupBox2",  {152, 72,  141, 71},   QT_TRANSLATE_NOOP("TForm1", " Данные "),           "",         2},
    {"Label3",            K::Label,             "DataBox",    {56,  14,  32,  13},   QT_TRANSLATE_NOOP("TForm1", "Биты :")},
    {"Label4",            K::Label,             "DataBox",    {11,  32,  117, 13},   "7   6    5   4   3    2   1   0"},
    {"DataPanel",         K::FlatPanel,         "DataBox",    {7,   48,  129, 17},   "",                                                "",         0},
    {"CheckBox1",         K::CheckBox,          "DataPanel",  {0,   0,   13,  17},   "",                                                "",         0},
    {"CheckBox2",         K::CheckBox,          "DataPanel",  {16,  0,   13,  17},   "",                                                "",         1},
    {"CheckBox3",         K::CheckBox,          "DataPanel",  {32,  0,   13,  17},   "",                                                "",         2},
    {"CheckBox4",         K::CheckBox,          "DataPanel",  {48,  0,   13,  17},   "",                                                "",         3},
    {"CheckBox5",         K::CheckBox,          "DataPanel",  {64,  0,   13,  17},   "",                                                "",         4},
    {"CheckBox6",         K::CheckBox,          "DataPanel",  {80,  0,   13,  17},   "",                                                "",         5},
    {"CheckBox7",         K::CheckBox,          "DataPanel",  {96,  0,   13,  17},   "",                                                "",         6},
    {"CheckBox8",         K::CheckBox,          "DataPanel",  {112, 0,   13,  17},   "",                                                "",         7},
    {"AddBtn",            K::PictureButton,     "GroupBox2",  {152, 152, 105, 25},   QT_TRANSLATE_NOOP("TForm1", "Добавить"),           "",         3},
    {"DelBtn",            K::PictureButton,     "GroupBox2",  {152, 184, 105, 25},   QT_TRANSLATE_NOOP("TForm1", "Удалить"),            "",         4},
    {"ClearBtn",          K::PictureButton,     "GroupBox2",  {152, 216, 105, 25},   QT_TRANSLATE_NOOP("TForm1", "Очистить"),           "",         5},
    {"LoadBtn",           K::PictureButton,     "GroupBox2",  {192, 15,  105, 25},   kLoadCaption,                                      "",         6},
    {"SaveBtn",           K::PictureButton,     "GroupBox2",  {192, 45,  105, 25},   kSaveCaption,                                      "",         7},
    {"ThreadBox",         K::CheckBox,          "GroupBox2",  {258, 152, 43,  16},   "Thrd",                                            "",         8},
    {"SynchronizeBox",    K::CheckBox,          "GroupBox2",  {258, 168, 43,  16},   "Sync",                                            "",         9},
    {"TimerBox",          K::CheckBox,          "GroupBox2",  {258, 184, 43,  16},   "Traff",                                           "",         10,  kDesignTimerBoxChecked},
    {"NBytes",            K::SpinEdit,          "GroupBox2",  {113, 250, 35,  22},   "",                                                "",         11,  kDesignBytesPerCycle,  {kMinBytesPerCycle, kMaxBytesPerCycle, 1}},
    {"PrevCycle",         K::PushButton,        "GroupBox2",  {149, 248, 75,  25},   kPrevCycleCaption,                                 "",         12},
    {"NextCycle",         K::PushButton,        "GroupBox2",  {226, 248, 75,  25},   kNextCycleCaption,                                 "",         13},
    {"BackwardBtn",       K::SpeedButton,       "GroupBox2",  {8,   44,  25,  25},   "",                                                QT_TRANSLATE_NOOP("TForm1", "Проиграть назад")},
    {"PrevBtn",           K::SpeedButton,       "GroupBox2",  {36,  44,  25,  25},   "",                                                QT_TRANSLATE_NOOP("TForm1", "Шаг назад")},
    {"PauseBtn",          K::SpeedButton,       "GroupBox2",  {64,  44,  25,  25},   "",                                                QT_TRANSLATE_NOOP("TForm1", "Пауза")},
    {"StopBtn",           K::SpeedButton,       "GroupBox2",  {92,  44,  25,  25},   "",                                                QT_TRANSLATE_NOOP("TForm1", "Стоп")},
    {"NextBtn",           K::SpeedButton,       "GroupBox2",  {120, 44,  25,  25},   "",                                                QT_TRANSLATE_NOOP("TForm1", "Шаг вперёд")},
    {"ForwardBtn",        K::SpeedButton,       "GroupBox2",  {148, 44,  25,  25},   "",                                                QT_TRANSLATE_NOOP("TForm1", "Проиграть вперёд")},

    {"Label6",            K::Label,             "Panel2",     {5,   5,   42,  13},   kTrafficCaption},
    {"Label8",            K::Label,             "Panel2",     {5,   21,  36,  13},   kMaxTrafficCaption},
    {"CurrTrafficLabel",  K::BoldLabel,         "Panel2",     {53,  5,   32,  13},   "0"},
    {"MaxTrafficLabel",   K::BoldLabel,         "Panel2",     {53,  21,  32,  13},   "0"},
    {"TrafficBox",        K::PaintBox,          "Panel2",     {87,  7,   100, 25}},
    {"QuitBtn",           K::PictureButton,     "Panel2",     {192, 7,   105, 25},   QT_TRANSLATE_NOOP("TForm1", "Выход"),              "",         0},
};

// PictureButton and PushButton rows make the same widget; an entry here is what gives a button its
// picture. The named theme icon is used where the desktop theme has it, the QStyle icon otherwise.
// The speed buttons have no caption, so without their entries they would be blank. The number is
// the side of the icon, 14 for AddBtn and DelBtn; the other entries take the default of
// ButtonPicture. Buttons are found by name, so the order of entries does not matter.
const ButtonPicture kPictures[] = {
    {"CalibrateBtn", "view-refresh",         S::SP_BrowserReload},
    {"AddBtn",       "list-add",             S::SP_FileDialogNewFolder, 14},
    {"DelBtn",       "list-remove",          S::SP_TrashIcon,           14},
    {"ClearBtn",     "edit-clear",           S::SP_DialogResetButton},
    {"LoadBtn",      "document-open",        S::SP_DialogOpenButton},
    {"SaveBtn",      "document-save",        S::SP_DialogSaveButton},
    {"BackwardBtn",  "media-seek-backward",  S::SP_MediaSeekBackward},
    {"ForwardBtn",   "media-playback-start", S::SP_MediaPlay},
    {"PrevBtn",      "media-skip-backward",  S::SP_MediaSkipBackward},
    {"PauseBtn",     "media-playback-pause", S::SP_MediaPause},
    {"StopBtn",      "media-playback-stop",  S::SP_MediaStop},
    {"NextBtn",      "media-skip-forward",   S::SP_MediaSkipForward},
    {"QuitBtn",      "application-exit",     S::SP_DialogCloseButton},
};

const StatusPanel kStatusPanels[] = {
    {QT_TRANSLATE_NOOP("TForm1", "Данные :"), 60, Bevel::Raised},
    {"00000000",                              60, Bevel::Sunken},
    {QT_TRANSLATE_NOOP("TForm1", "Статус :"), 60, Bevel::Raised},
    {"",                                      0,  Bevel::Sunken},
};

// The keys of media players and sequencers (Enter starts the transport, P
// pauses, comma and period step by a frame, a page is the next part), with
// Ctrl: a focused field, box or list takes each of them plain. Not Space: the
// list takes Ctrl+Space, which would deselect its item. Stop is Escape, which
// no control of the window takes and whose slip is safe: it only stops. None
// of them is a key of the list or of the grid.
const ButtonShortcut kShortcuts[] = {
    {"ForwardBtn",  Qt::CTRL | Qt::Key_Return},
    {"BackwardBtn", Qt::CTRL | Qt::SHIFT | Qt::Key_Return},
    {"PauseBtn",    Qt::CTRL | Qt::Key_P},
    {"StopBtn",     Qt::Key_Escape},
    {"PrevBtn",     Qt::CTRL | Qt::Key_Comma,    true},
    {"NextBtn",     Qt::CTRL | Qt::Key_Period,   true},
    {"PrevCycle",   Qt::CTRL | Qt::Key_PageUp,   true},
    {"NextCycle",   Qt::CTRL | Qt::Key_PageDown, true},
};
// clang-format on

}  // namespace

// Rectangles are relative to the parent: CheckBox1 at (0, 0) in DataPanel lands at (159, 249) on
// the form, 152 + 7 across and 129 + 72 + 48 down. The four rows without a parent are stacked
// without gaps, 129 + 284 = 413, + 54 = 467, + 19 = 486, so a new height for one means moving the
// tops below it. Later siblings lie over earlier ones, which Port7Mode needs to sit on the frame
// of PortMode, and Step to cover the blanks in the caption of Label5.
std::span<const ControlRow> MainWindowLayout() {
    // Not all widths in the table are final. Label and BoldLabel rows take the width of their
    // text, while Speed is centred and keeps its 30. A check box with a caption may grow up to the
    // next control in the same rows: Busy starts at 118 and CalibrateBtn at 192, so Busy can widen
    // from 71 to 192 - 118 = 74 at most. Moving a neighbour changes that room.
    return kRows;
}

// A name here has to belong to a button of MainWindowLayout: SetPicture searches for a
// QAbstractButton, so the name of a label or panel stops the program just as an unknown one does.
// PrevCycle and NextCycle have no entry and show their captions alone.
std::span<const ButtonPicture> MainWindowPictures() {
    return kPictures;
}

// Only a row of the StatusBar kind uses the panels, so they all go to StatusBar1. The tables have
// static storage, so the views returned here and above stay valid for the whole run, and their
// lengths follow the tables when an entry is added.
std::span<const StatusPanel> MainWindowStatusPanels() {
    return kStatusPanels;
}

std::span<const ButtonShortcut> MainWindowShortcuts() {
    return kShortcuts;
}
