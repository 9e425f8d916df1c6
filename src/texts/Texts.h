#pragma once

#include <QCoreApplication>
#include <QString>

// Every text the program shows, side by side, in UTF-8: the Russian source
// texts, which Texts::Shown turns into the user's language where a
// translation is installed (translations/). %1 and %2 are filled in where
// the text is shown. The captions of the main window's controls stand in its
// layout table (app/Layout.cpp), row by row with the controls they name, as
// the command line's help stands with its options
// (headless/HeadlessOptions.cpp).
namespace Texts {

// A text and the context its translation is looked up in: the class of the
// window that shows it. No context: a text that is never translated.
struct Text {
    const char* context;
    const char* source;
};

// The build's lupdate target reads VELMARA_TEXT as QT_TRANSLATE_NOOP, so a
// context is written once per text; a comment "//:" above one is the
// translator's.
#define VELMARA_TEXT(context, source) \
    ::Texts::Text {                   \
        context, source               \
    }

inline QString Shown(Text text) {
    return text.context ? QCoreApplication::translate(text.context, text.source)
                        : QString::fromUtf8(text.source);
}

// The main window.
inline constexpr char kCaption[] = "Velmara, v.1.02";
//: Follows the program's name and version in the about text; %1: how the port is reached.
inline constexpr Text kAbout =
    VELMARA_TEXT("TForm1", " — управление устройствами на портах ввода-вывода (%1)");
//: The about text's last line while scripts can drive the window: %1 the
//: path of the socket they connect to.
inline constexpr Text kAboutControl = VELMARA_TEXT("TForm1", "Управление из скриптов: %1");
//: The same where the socket could not be opened: %1 why (in English).
inline constexpr Text kAboutNoControl =
    VELMARA_TEXT("TForm1", "Управление из скриптов недоступно: %1");
//: The tooltip of Speed, and standard error, after a calibration that found
//: the processor busy: %1 seconds it tried, %2 the speed still in use.
inline constexpr Text kCalibrationBusy =
    VELMARA_TEXT("TForm1",
                 "Калибровка не удалась: другие программы занимали процессор все %1 с ! "
                 "Задержки считаются по прежнему значению %2.");
//: The same, where a tracer (%1, a named one or a process) stopped the
//: program at each system call; %2 the speed still in use.
inline constexpr Text kCalibrationTraced = VELMARA_TEXT(
    "TForm1",
    "Калибровка не удалась: программу трассирует %1, останавливая её на каждом системном "
    "вызове ! Задержки считаются по прежнему значению %2. Откалибруйте без трассировки "
    "(измеренная скорость сохранится) или трассируйте только нужные вызовы: "
    "strace -f --seccomp-bpf -e trace=…");
//: The tooltip of a button that a key clicks: %1 what the button does, %2
//: the key.
inline constexpr Text kKeyToolTip = VELMARA_TEXT("TForm1", "%1 (%2)");
inline constexpr Text kNamedTracer = VELMARA_TEXT("TForm1", "%1 (PID %2)");
//: A tracer without a name: %1 its process ID.
inline constexpr Text kTracerProcess = VELMARA_TEXT("TForm1", "процесс %1");
//: The tooltip of the traffic meter while bytes are played: the intervals
//: between them in microseconds (%1 median, %2 99th percentile, %3 maximum),
//: %4 late bytes of %5 intervals.
inline constexpr Text kByteIntervals = VELMARA_TEXT(
    "TForm1",
    "Интервалы между байтами: медиана %1 мкс, 99-й процентиль %2 мкс, максимум %3 мкс; "
    "запоздали %4 из %5");

// Messages of the sequence and the byte file.
inline constexpr Text kNeedOneByte =
    VELMARA_TEXT("TForm1", "Необходимо добавить хотя бы один байт !");
//: %1: the most bytes a sequence holds.
inline constexpr Text kSequenceFull =
    VELMARA_TEXT("TForm1", "Нельзя добавить байт: в последовательности уже %1 байт !");
inline constexpr Text kEnterOneByte = VELMARA_TEXT("TForm1", "Введите хотя бы один байт !");
//: Loading the byte file: %1 its name; %2 the most bytes a sequence holds.
inline constexpr Text kFileTooLong =
    VELMARA_TEXT("TForm1", "Файл %1 длиннее %2 байт: прочитаны первые %2 байт !");
inline constexpr Text kFileNotFound = VELMARA_TEXT("TForm1", "Файл %1 не найден !");
inline constexpr Text kFileUnreadable = VELMARA_TEXT("TForm1", "Невозможно прочитать файл %1 !");
inline constexpr Text kNotARegularFileToLoad =
    VELMARA_TEXT("TForm1", "Невозможно прочитать %1: это не обычный файл !");
//: Saving the byte file (not recording): %1 its name.
inline constexpr Text kNotARegularFile =
    VELMARA_TEXT("TForm1", "Невозможно записать в %1: это не обычный файл !");
//: Saving the byte file: %1 its name; the link belongs to another user, in a folder all may write
//: to.
inline constexpr Text kForeignLink = VELMARA_TEXT(
    "TForm1",
    "Невозможно записать в %1: путь идёт через чужую символическую ссылку в общей папке !");
//: Saving the byte file: %1 its name.
inline constexpr Text kFileUnwritable = VELMARA_TEXT("TForm1", "Невозможно открыть файл %1 !");
//: A name that no file's bytes give exactly: %1 the name, %2 the character,
//: as U+XXXX.
inline constexpr Text kFileNameNotExact = VELMARA_TEXT(
    "TForm1", "Невозможно передать системе имя файла %1 в точности (знак %2): файл не открыт !");

// The file dialog behind the file name field.
//: The title of the dialog that picks the byte file to load or save.
inline constexpr Text kFileDialogTitle = VELMARA_TEXT("TForm1", "Список");
// Every file, those without a dot in their name included.
//: The file dialog's filter: every file; keep "(*)".
inline constexpr Text kAllFiles = VELMARA_TEXT("TForm1", "Все файлы (*)");

// How the port is reached: the status bar, then the longer form of the
// window's about text.
//: The status bar's last, short panel and the device view: the Port field holds no address.
inline constexpr Text kInvalidAddress = VELMARA_TEXT("TForm1", "Неверный адрес порта");
//: The status bar's last, short panel: the port is reached by direct I/O instructions.
inline constexpr Text kRouteRaw = VELMARA_TEXT("TForm1", "прямой ввод-вывод");
//: The status bar's last, short panel: the ports are simulated.
inline constexpr Text kRouteSimulated = VELMARA_TEXT("TForm1", "имитация");
//: The status bar's last, short panel: the port cannot be reached.
inline constexpr Text kRouteRefused = VELMARA_TEXT("TForm1", "нет доступа");
inline constexpr Text kAboutInvalidAddress =
    VELMARA_TEXT("TForm1", "неверный адрес порта: порты не используются");
//: %1: the port's address; %2: the ppdev device, as /dev/parport0.
inline constexpr Text kAboutPpdev = VELMARA_TEXT("TForm1", "порт %1 через %2");
//: %1: the port's address.
inline constexpr Text kAboutRaw = VELMARA_TEXT("TForm1", "порт %1: прямой ввод-вывод");
inline constexpr Text kAboutSimulated =
    VELMARA_TEXT("TForm1", "порты имитируются: нет доступа к портам ввода-вывода");
//: %1: the port's address; %2: why it cannot be reached.
inline constexpr Text kAboutRefused = VELMARA_TEXT("TForm1", "нет доступа к порту %1: %2");

// The device view.
inline constexpr Text kDeviceTitle = VELMARA_TEXT("TDeviceForm", "Устройство");
//: The tooltip of a data line's lamp: %1 the bit, 7 to 0.
inline constexpr Text kLedBit = VELMARA_TEXT("TDeviceForm", "Бит %1");
inline constexpr Text kPrinterPortGroup = VELMARA_TEXT("TDeviceForm", " Порт принтера ");
inline constexpr Text kDataRow = VELMARA_TEXT("TDeviceForm", "Данные :");
inline constexpr Text kControlRow = VELMARA_TEXT("TDeviceForm", "Управление :");
inline constexpr Text kStatusRow = VELMARA_TEXT("TDeviceForm", "Статус :");
//: The tooltip of a status line's switch (Busy, Ack, Paper end, Select, Error).
inline constexpr Text kStatusSwitchHint =
    VELMARA_TEXT("TDeviceForm", "Отмечено — на линии высокий уровень");
inline constexpr Text kSevenPortsGroup = VELMARA_TEXT("TDeviceForm", " Семь портов ");
//: Heads the column of what reading each port of the bank gives.
inline constexpr Text kInputColumn = VELMARA_TEXT("TDeviceForm", "Вход");
//: %1: the port of the bank, 0 to 6.
inline constexpr Text kPortRow = VELMARA_TEXT("TDeviceForm", "Порт %1 :");
//: The input field with nothing of its own: reading the port gives the last byte written.
inline constexpr Text kNoInput = VELMARA_TEXT("TDeviceForm", "—");
inline constexpr Text kInputHint =
    VELMARA_TEXT("TDeviceForm", "Что даёт чтение порта; «—» — последний записанный байт");
inline constexpr Text kConfigurationRow = VELMARA_TEXT("TDeviceForm", "Конфигурация :");
//: A register's value that the view does not know: nothing reached it since the view opened.
inline constexpr Text kUnknownValue = VELMARA_TEXT("TDeviceForm", "??");
//: The strip chart of the data lines over the last 3 seconds.
inline constexpr Text kLineChartGroup = VELMARA_TEXT("TDeviceForm", " Линии данных за 3 с ");

// The pattern grid.
inline constexpr Text kGridTitle = VELMARA_TEXT("TGridForm", "Сетка узора");
//: The byte list's menu: opens the pattern grid window.
inline constexpr Text kGridOpen = VELMARA_TEXT("TForm1", "Сетка узора…");
inline constexpr Text kGridCopy = VELMARA_TEXT("TGridForm", "Копировать");
inline constexpr Text kGridCut = VELMARA_TEXT("TGridForm", "Вырезать");
inline constexpr Text kGridPaste = VELMARA_TEXT("TGridForm", "Вставить");
inline constexpr Text kGridDelete = VELMARA_TEXT("TGridForm", "Удалить");
//: Inserts the clipboard's bytes after the selected columns; Paste writes them over the
//: columns.
inline constexpr Text kGridInsertAfter = VELMARA_TEXT("TGridForm", "Вставить после");
inline constexpr Text kGridInvert = VELMARA_TEXT("TGridForm", "Инвертировать");
//: Shifts the bits of the selected columns one line up, towards bit 7.
inline constexpr Text kGridShiftLeft = VELMARA_TEXT("TGridForm", "Сдвиг влево");
//: Shifts the bits of the selected columns one line down, towards bit 0.
inline constexpr Text kGridShiftRight = VELMARA_TEXT("TGridForm", "Сдвиг вправо");
//: Zoom: larger cells.
inline constexpr Text kGridZoomIn = VELMARA_TEXT("TGridForm", "Крупнее");
//: Zoom: smaller cells.
inline constexpr Text kGridZoomOut = VELMARA_TEXT("TGridForm", "Мельче");
inline constexpr Text kUndo = VELMARA_TEXT("TForm1", "Отменить");
inline constexpr Text kRedo = VELMARA_TEXT("TForm1", "Повторить");
inline constexpr Text kPasteNoBytes = VELMARA_TEXT(
    "TGridForm",
    "В буфере обмена нет байтов: нужен шестнадцатеричный текст, например «01 02 FF» !");
//: %1: the bytes the sequence would hold; %2: the most it may hold.
inline constexpr Text kPasteTooLong = VELMARA_TEXT(
    "TGridForm",
    "Вставка не помещается: в последовательности стало бы %1 байт, а можно не более %2 ! "
    "Последовательность не изменена.");

// How the playback worker runs, for the window's report of a play: %1 the
// priority and %2 the memory's text; or %1 the nice value's text (empty
// when none was taken) and %2 why the priority is normal.
//: %1: the real-time priority; %2: what became of the memory lock.
inline constexpr Text kWorkerRealTime =
    VELMARA_TEXT("TForm1", "поток воспроизведения: SCHED_FIFO, приоритет %1, %2");
//: %1: ", nice N" or nothing (no space before it); %2: why the priority is normal.
inline constexpr Text kWorkerNormal =
    VELMARA_TEXT("TForm1", "поток воспроизведения: обычный приоритет%1 (%2)");
inline constexpr Text kWorkerNiced = VELMARA_TEXT("TForm1", ", nice %1");
inline constexpr Text kWorkerNoRtprio = VELMARA_TEXT("TForm1", "RLIMIT_RTPRIO равен 0");
//: Why the playback thread runs at normal priority.
inline constexpr Text kWorkerOneProcessor =
    VELMARA_TEXT("TForm1", "процесс может работать лишь на одном процессоре");
inline constexpr Text kWorkerRealTimeRefused =
    VELMARA_TEXT("TForm1", "система отказала в SCHED_FIFO: %1");
inline constexpr Text kMemoryLocked = VELMARA_TEXT("TForm1", "память закреплена");
//: Only the memory mapped when the play started is locked.
inline constexpr Text kMappedMemoryLocked =
    VELMARA_TEXT("TForm1", "закреплена память, занятая к началу");
//: %1: the system's error.
inline constexpr Text kMemoryLockRefused = VELMARA_TEXT("TForm1", "память не закреплена: %1");
//: %1: the limit in KiB; %2: the process's size in KiB.
inline constexpr Text kMemoryLockLimit = VELMARA_TEXT(
    "TForm1", "память не закреплена: RLIMIT_MEMLOCK (%1 КиБ) меньше размера процесса (%2 КиБ)");

// Why a port cannot be reached (%1 the device, %2 the group, the holder, the
// lockdown mode or the executable, %3 the user), then how to mend it, around
// the command that does (%4).
//: %1: why the port cannot be reached; %2: how to mend it.
inline constexpr Text kProblemWithMend = VELMARA_TEXT("TForm1", "%1; исправить: %2");
//: %1: the ppdev device, as /dev/parport0.
inline constexpr Text kPpdevNotLoaded = VELMARA_TEXT("TForm1", "%1 нет: драйвер ppdev не загружен");
//: %3: the user; %2: the group; %1: the device.
inline constexpr Text kNotInGroup =
    VELMARA_TEXT("TForm1", "пользователь %3 не в группе %2, которой открыт %1");
//: %2: the group; %1: the device.
inline constexpr Text kGroupNotInLogin = VELMARA_TEXT(
    "TForm1",
    "группа %2, которой открыт %1, ещё не действует: пользователь вошёл в неё после входа в "
    "систему");
//: %1: the device; lp is the kernel's printer driver.
inline constexpr Text kHeldByLp = VELMARA_TEXT("TForm1", "%1 занят драйвером принтера lp");
inline constexpr Text kHeldByOther =
    VELMARA_TEXT("TForm1", "%1 занят другой программой или драйвером");
//: %1: the device; %2: the program that holds it.
inline constexpr Text kHeldByNamed =
    VELMARA_TEXT("TForm1", "%1 занят другой программой или драйвером (%2)");
inline constexpr Text kNoPortSpace = VELMARA_TEXT(
    "TForm1", "у этого процессора нет портов ввода-вывода: прямого ввода-вывода здесь нет");
//: %2: the kernel's lockdown mode, as "integrity".
inline constexpr Text kLockdown = VELMARA_TEXT(
    "TForm1", "ядро в режиме lockdown (%2): прямой ввод-вывод невозможен в этой загрузке");
//: %2: the executable's path.
inline constexpr Text kNoCapability =
    VELMARA_TEXT("TForm1", "прямому вводу-выводу нужна cap_sys_rawio, её нет у %2");
//: %4: the command that mends it.
inline constexpr Text kMendCommand = VELMARA_TEXT("TForm1", "%4");
//: %4: the command that adds the user to the group.
inline constexpr Text kMendNewLogin =
    VELMARA_TEXT("TForm1", "%4, затем выйти из системы и войти снова");
inline constexpr Text kMendLogin = VELMARA_TEXT("TForm1", "выйти из системы и войти снова");
//: %4: the command that unloads lp; %5: the file of modprobe's blacklist.
inline constexpr Text kMendLp = VELMARA_TEXT(
    "TForm1",
    "%4; строка «blacklist lp» в %5 не даст ему загрузиться после перезапуска (и убрать lp из "
    "/etc/modules)");
//: %4: the command that names the program.
inline constexpr Text kMendHolder =
    VELMARA_TEXT("TForm1", "завершить ту программу (её назовёт %4)");
//: %4: the file of the kernel's list of ports.
inline constexpr Text kMendListedPort = VELMARA_TEXT("TForm1", "взять порт из списка ядра (%4)");
//: %4: the command that lists the kernel's ports.
inline constexpr Text kMendListedParport = VELMARA_TEXT(
    "TForm1", "взять параллельный порт из списка ядра (например, USB-кабель) через ppdev (%4)");
// The Port text's menu of the ports the kernel lists: %1 the name, %2 the
// address.
//: Heads the Port field's menu of the parallel ports the kernel lists.
inline constexpr Text kListedPorts = VELMARA_TEXT("TForm1", "Порты ядра");
//: %1: the port's name; %2: its address.
inline constexpr Text kListedPort = VELMARA_TEXT("TForm1", "%1 (%2)");
//: A listed port that has no I/O address.
inline constexpr Text kNoAddress = VELMARA_TEXT("TForm1", "без адреса");
//: Heads the Port field's menu of the FTDI boards found on the USB bus.
inline constexpr Text kUsbBoards = VELMARA_TEXT("TForm1", "Платы USB");
//: %1: the board's chip; %2: its serial or USB path; %3: its own description.
inline constexpr Text kUsbBoard = VELMARA_TEXT("TForm1", "%1 %2 (%3)");
//: Heads the Port field's menu of the GPIO chips.
inline constexpr Text kGpioChips = VELMARA_TEXT("TForm1", "Линии GPIO");
//: %1: the chip's device name; %2: its driver's label; %3: its number of lines.
inline constexpr Text kGpioChip = VELMARA_TEXT("TForm1", "%1 %2, линий: %3");
//: A chip's line that another program holds: %1 the line; %2 who holds it.
inline constexpr Text kGpioHeldLine = VELMARA_TEXT("TForm1", "%1 занята: %2");
// The record of what the port got, in the status bar's menu.
//: Recording what the port got (not saving the byte file, not the bank's write mode).
inline constexpr Text kRecordStart = VELMARA_TEXT("TForm1", "Начать запись");
//: Recording what the port got.
inline constexpr Text kRecordStop = VELMARA_TEXT("TForm1", "Остановить запись");
//: Saves the recording of what the port got.
inline constexpr Text kRecordSave = VELMARA_TEXT("TForm1", "Сохранить запись…");
//: The title of the dialog that saves the recording.
inline constexpr Text kRecordSaveTitle = VELMARA_TEXT("TForm1", "Сохранить запись");
//: The file dialog's filter for the recording: a VCD file; keep "(*.vcd)".
inline constexpr Text kRecordFilter = VELMARA_TEXT("TForm1", "Дамп изменений значений (*.vcd)");
//: %1: the accesses to the port that the recording missed.
inline constexpr Text kRecordLost =
    VELMARA_TEXT("TForm1", "Запись не успела принять %1 обращений к порту: в ней они пропущены !");
//: The record of what the port got, in the status bar's route panel, in
//: place of the route while it has news: %1 the time it runs (as "12 с"),
//: %2 the port accesses it holds (обращ. = accesses, abbreviated).
inline constexpr Text kRecordRunning = VELMARA_TEXT("TForm1", "запись %1, %2 обращ.");
//: The same with %3 accesses the record lost.
inline constexpr Text kRecordRunningLost =
    VELMARA_TEXT("TForm1", "запись %1, %2 обращ., потеряно %3");
//: The route panel: the record of what the port got was stopped and is not
//: saved yet.
inline constexpr Text kRecordUnsaved = VELMARA_TEXT("TForm1", "запись не сохранена");
//: The route panel: the record was saved to the file %1 (its name).
inline constexpr Text kRecordSavedTo = VELMARA_TEXT("TForm1", "сохранено: %1");
//: The route panel's tooltip while a record runs: %1 the time, %2 the
//: accesses recorded, %3 those lost.
inline constexpr Text kAboutRecordRunning =
    VELMARA_TEXT("TForm1", "идёт запись: %1, обращений к порту записано %2, потеряно %3");
//: The route panel's tooltip of a stopped record; «Сохранить запись…» is
//: the menu item that saves it.
inline constexpr Text kAboutRecordUnsaved = VELMARA_TEXT(
    "TForm1", "запись остановлена и ждёт сохранения: щелчок правой кнопкой, «Сохранить запись…»");
//: The route panel's tooltip of a saved record: %1 the file's whole path.
inline constexpr Text kAboutRecordSaved = VELMARA_TEXT("TForm1", "запись сохранена в %1");
//: A record's running time: %1 seconds.
inline constexpr Text kSeconds = VELMARA_TEXT("TForm1", "%1 с");
//: A record's running time: %1 minutes, %2 seconds.
inline constexpr Text kMinutesSeconds = VELMARA_TEXT("TForm1", "%1 мин %2 с");
//: A record's running time: %1 hours, %2 minutes.
inline constexpr Text kHoursMinutes = VELMARA_TEXT("TForm1", "%1 ч %2 мин");
//: The route panel's tooltip on the simulated device: a click opens the
//: device view, whose title is «Устройство».
inline constexpr Text kRouteClickHint = VELMARA_TEXT("TForm1", "Щелчок — окно «Устройство»");
//: The tooltip of the status bar's panels: a right click opens the menu of
//: the record of port accesses.
inline constexpr Text kRecordMenuHint = VELMARA_TEXT(
    "TForm1", "Щелчок правой кнопкой — запись обращений к порту: начать, остановить, сохранить");

// Importing a capture (a dump, a sigrok session or a table) as the sequence,
// from the file name field's menu.
//: The file name field's menu: makes a logic analyser's capture the sequence.
inline constexpr Text kImport = VELMARA_TEXT("TForm1", "Импорт захвата…");
//: The title of the file dialog that picks the capture, and of the dialog
//: that previews its bytes.
inline constexpr Text kImportTitle = VELMARA_TEXT("TForm1", "Импорт захвата");
//: The file dialog's filter for captures; keep "(*.vcd *.sr *.csv)".
inline constexpr Text kImportFilter =
    VELMARA_TEXT("TForm1", "Захваты: VCD, сеансы sigrok, таблицы (*.vcd *.sr *.csv)");
//: The capture cannot be imported: %1 why, in English, naming the file (and
//: its line or entry).
inline constexpr Text kImportRefused = VELMARA_TEXT("TForm1", "Захват не импортирован: %1 !");
//: The capture gives more bytes than a sequence holds: %1 how many it holds.
inline constexpr Text kImportTooLong =
    VELMARA_TEXT("TForm1", "Захват даёт больше %1 байт: взяты первые %1 байт !");
//: The import dialog: %1 the number of channels the capture has, %2 their names.
inline constexpr Text kImportChannels = VELMARA_TEXT("TForm1", "Каналы (%1): %2");
//: The import dialog: a bit that no channel drives (it reads 0, as do those
//: above it).
inline constexpr Text kImportNoChannel = VELMARA_TEXT("TForm1", "нет");
//: The import dialog: the row of the channels that are the byte's bits.
inline constexpr Text kImportBits = VELMARA_TEXT("TForm1", "Биты:");
//: The import dialog: when a byte is taken.
inline constexpr Text kImportTaken = VELMARA_TEXT("TForm1", "Байт:");
//: A byte at each change of the chosen channels.
inline constexpr Text kImportOnChange = VELMARA_TEXT("TForm1", "при каждом изменении");
//: A byte at each edge of a clock channel.
inline constexpr Text kImportOnEdge = VELMARA_TEXT("TForm1", "по фронту тактового канала");
//: A byte every so many microseconds.
inline constexpr Text kImportEvery = VELMARA_TEXT("TForm1", "через равные интервалы");
//: The import dialog: the clock channel and its edge.
inline constexpr Text kImportClock = VELMARA_TEXT("TForm1", "Тактовый канал:");
inline constexpr Text kImportRising = VELMARA_TEXT("TForm1", "нарастающий");
inline constexpr Text kImportFalling = VELMARA_TEXT("TForm1", "спадающий");
//: The import dialog: the interval between bytes.
inline constexpr Text kImportInterval = VELMARA_TEXT("TForm1", "Интервал, мкс:");
//: The import dialog: how the levels x (unknown) and z (undriven) read.
inline constexpr Text kImportUnknown = VELMARA_TEXT("TForm1", "x и z читаются как:");
//: The import dialog's preview: %1 the number of bytes, %2 the first of them
//: in hexadecimal, %3 the same in bits (bit 7 first).
inline constexpr Text kImportPreview = VELMARA_TEXT("TForm1", "Байтов: %1\n%2\n%3");
//: The preview, after it: %1 the delay (the window's Step) in microseconds
//: that plays the bytes at the capture's pace; the delay is left as it is.
inline constexpr Text kImportStep =
    VELMARA_TEXT("TForm1", "Задержка по захвату: %1 мкс (поле задержки не меняется)");
//: The preview where the choice gives no byte: %1 why, in English.
inline constexpr Text kImportNoBytes = VELMARA_TEXT("TForm1", "Байтов нет: %1");

}  // namespace Texts
