#pragma once

// Every text the program shows, side by side, in UTF-8: turn one into a
// QString with QString::fromUtf8. %1 and %2 are filled in where the text is
// shown. The captions of the main window's controls stand in its layout
// table (app/Layout.cpp), row by row with the controls they name, as the
// command line's help stands with its options (headless/HeadlessOptions.cpp).
namespace Texts {

// The main window.
inline constexpr char kCaption[] = "Velmara, v.1.02";
inline constexpr char kAbout[] = " — управление устройствами на портах ввода-вывода (%1)";
// The tooltip of Speed, and standard error, after a calibration that found
// the processor busy: %1 seconds it tried, %2 the value still in use.
inline constexpr char kCalibrationBusy[] =
    "Калибровка не удалась: другие программы занимали процессор все %1 с ! "
    "Задержки считаются по прежнему значению %2.";
// The same, where a tracer (%1, a named one or a process) stopped the
// program at each system call; %2 the value still in use.
inline constexpr char kCalibrationTraced[] =
    "Калибровка не удалась: программу трассирует %1, останавливая её на каждом системном "
    "вызове ! Задержки считаются по прежнему значению %2. Откалибруйте без трассировки "
    "(измеренная скорость сохранится) или трассируйте только нужные вызовы: "
    "strace -f --seccomp-bpf -e trace=…";
// The tooltip of a button that a key clicks: %1 what the button does, %2 the
// key.
inline constexpr char kKeyToolTip[] = "%1 (%2)";
inline constexpr char kNamedTracer[] = "%1 (PID %2)";
inline constexpr char kTracerProcess[] = "процесс %1";
// The tooltip of the traffic meter while bytes are played: the intervals
// between them in microseconds (%1 median, %2 99th percentile, %3 maximum),
// %4 late bytes of %5 intervals.
inline constexpr char kByteIntervals[] =
    "Интервалы между байтами: медиана %1 мкс, 99-й процентиль %2 мкс, максимум %3 мкс; "
    "запоздали %4 из %5";

// Messages of the sequence and the byte file.
inline constexpr char kNeedOneByte[] = "Необходимо добавить хотя бы один байт !";
inline constexpr char kSequenceFull[] = "Нельзя добавить байт: в последовательности уже %1 байт !";
inline constexpr char kEnterOneByte[] = "Введите хотя бы один байт !";
inline constexpr char kFileTooLong[] = "Файл %1 длиннее %2 байт: прочитаны первые %2 байт !";
inline constexpr char kFileNotFound[] = "Файл %1 не найден !";
inline constexpr char kFileUnreadable[] = "Невозможно прочитать файл %1 !";
inline constexpr char kNotARegularFileToLoad[] = "Невозможно прочитать %1: это не обычный файл !";
inline constexpr char kNotARegularFile[] = "Невозможно записать в %1: это не обычный файл !";
inline constexpr char kForeignLink[] =
    "Невозможно записать в %1: путь идёт через чужую символическую ссылку в общей папке !";
inline constexpr char kFileUnwritable[] = "Невозможно открыть файл %1 !";
// A name that no file's bytes give exactly: %2 the character, as U+XXXX.
inline constexpr char kFileNameNotExact[] =
    "Невозможно передать системе имя файла %1 в точности (знак %2): файл не открыт !";

// The file dialog behind the file name field.
inline constexpr char kFileDialogTitle[] = "Список";
// Every file, those without a dot in their name included.
inline constexpr char kAllFiles[] = "Все файлы (*)";

// How the port is reached: the status bar, then the longer form of the
// window's about text.
inline constexpr char kInvalidAddress[] = "Неверный адрес порта";
inline constexpr char kRouteRaw[] = "прямой ввод-вывод";
inline constexpr char kRouteSimulated[] = "имитация";
inline constexpr char kRouteRefused[] = "нет доступа";
inline constexpr char kAboutInvalidAddress[] = "неверный адрес порта: порты не используются";
inline constexpr char kAboutPpdev[] = "порт %1 через %2";
inline constexpr char kAboutRaw[] = "порт %1: прямой ввод-вывод";
inline constexpr char kAboutSimulated[] = "порты имитируются: нет доступа к портам ввода-вывода";
inline constexpr char kAboutRefused[] = "нет доступа к порту %1: %2";

// The device view.
inline constexpr char kDeviceTitle[] = "Устройство";
inline constexpr char kLedBit[] = "Бит %1";
inline constexpr char kPrinterPortGroup[] = " Порт принтера ";
inline constexpr char kDataRow[] = "Данные :";
inline constexpr char kControlRow[] = "Управление :";
inline constexpr char kStatusRow[] = "Статус :";
inline constexpr char kStatusSwitchHint[] = "Отмечено — на линии высокий уровень";
inline constexpr char kSevenPortsGroup[] = " Семь портов ";
inline constexpr char kInputColumn[] = "Вход";
inline constexpr char kPortRow[] = "Порт %1 :";
inline constexpr char kNoInput[] = "—";
inline constexpr char kInputHint[] = "Что даёт чтение порта; «—» — последний записанный байт";
inline constexpr char kConfigurationRow[] = "Конфигурация :";
inline constexpr char kLineChartGroup[] = " Линии данных за 3 с ";

// The pattern grid.
inline constexpr char kGridTitle[] = "Сетка узора";
inline constexpr char kGridOpen[] = "Сетка узора…";
inline constexpr char kGridCopy[] = "Копировать";
inline constexpr char kGridCut[] = "Вырезать";
inline constexpr char kGridPaste[] = "Вставить";
inline constexpr char kGridDelete[] = "Удалить";
inline constexpr char kGridInsertAfter[] = "Вставить после";
inline constexpr char kGridInvert[] = "Инвертировать";
inline constexpr char kGridShiftLeft[] = "Сдвиг влево";
inline constexpr char kGridShiftRight[] = "Сдвиг вправо";
inline constexpr char kGridZoomIn[] = "Крупнее";
inline constexpr char kGridZoomOut[] = "Мельче";
inline constexpr char kUndo[] = "Отменить";
inline constexpr char kRedo[] = "Повторить";
inline constexpr char kPasteNoBytes[] =
    "В буфере обмена нет байтов: нужен шестнадцатеричный текст, например «01 02 FF» !";
inline constexpr char kPasteTooLong[] =
    "Вставка не помещается: в последовательности стало бы %1 байт, а можно не более %2 ! "
    "Последовательность не изменена.";

// How the playback worker runs, for the window's report of a play: %1 the
// priority and %2 the memory's text; or %1 the nice value's text (empty
// when none was taken) and %2 why the priority is normal.
inline constexpr char kWorkerRealTime[] = "поток воспроизведения: SCHED_FIFO, приоритет %1, %2";
inline constexpr char kWorkerNormal[] = "поток воспроизведения: обычный приоритет%1 (%2)";
inline constexpr char kWorkerNiced[] = ", nice %1";
inline constexpr char kWorkerNoRtprio[] = "RLIMIT_RTPRIO равен 0";
inline constexpr char kWorkerOneProcessor[] = "процесс может работать лишь на одном процессоре";
inline constexpr char kWorkerRealTimeRefused[] = "система отказала в SCHED_FIFO: %1";
inline constexpr char kMemoryLocked[] = "память закреплена";
inline constexpr char kMappedMemoryLocked[] = "закреплена память, занятая к началу";
inline constexpr char kMemoryLockRefused[] = "память не закреплена: %1";
inline constexpr char kMemoryLockLimit[] =
    "память не закреплена: RLIMIT_MEMLOCK (%1 КиБ) меньше размера процесса (%2 КиБ)";

// Why a port cannot be reached (%1 the device, %2 the group, the holder, the
// lockdown mode or the executable, %3 the user), then how to mend it, around
// the command that does (%4).
inline constexpr char kProblemWithMend[] = "%1; исправить: %2";
inline constexpr char kPpdevNotLoaded[] = "%1 нет: драйвер ppdev не загружен";
inline constexpr char kNotInGroup[] = "пользователь %3 не в группе %2, которой открыт %1";
inline constexpr char kGroupNotInLogin[] =
    "группа %2, которой открыт %1, ещё не действует: пользователь вошёл в неё после входа в "
    "систему";
inline constexpr char kHeldByLp[] = "%1 занят драйвером принтера lp";
inline constexpr char kHeldByOther[] = "%1 занят другой программой или драйвером";
inline constexpr char kHeldByNamed[] = "%1 занят другой программой или драйвером (%2)";
inline constexpr char kLockdown[] =
    "ядро в режиме lockdown (%2): прямой ввод-вывод невозможен в этой загрузке";
inline constexpr char kNoCapability[] = "прямому вводу-выводу нужна cap_sys_rawio, её нет у %2";
inline constexpr char kMendCommand[] = "%4";
inline constexpr char kMendNewLogin[] = "%4, затем выйти из системы и войти снова";
inline constexpr char kMendLogin[] = "выйти из системы и войти снова";
inline constexpr char kMendLp[] =
    "%4; строка «blacklist lp» в %5 не даст ему загрузиться после перезапуска (и убрать lp из "
    "/etc/modules)";
inline constexpr char kMendHolder[] = "завершить ту программу (её назовёт %4)";
inline constexpr char kMendListedPort[] = "взять порт из списка ядра (%4)";
// The Port text's menu of the ports the kernel lists: %1 the name, %2 the
// address.
inline constexpr char kListedPorts[] = "Порты ядра";
inline constexpr char kListedPort[] = "%1 (%2)";
inline constexpr char kNoAddress[] = "без адреса";
// The record of what the port got, in the status bar's menu.
inline constexpr char kRecordStart[] = "Начать запись";
inline constexpr char kRecordStop[] = "Остановить запись";
inline constexpr char kRecordSave[] = "Сохранить запись…";
inline constexpr char kRecordSaveTitle[] = "Сохранить запись";
inline constexpr char kRecordFilter[] = "Дамп изменений значений (*.vcd)";
inline constexpr char kRecordLost[] =
    "Запись не успела принять %1 обращений к порту: в ней они пропущены !";
// The record in the status bar's route panel, in place of the route while
// it has news: %1 the time it runs, %2 the accesses it holds, %3 those lost;
// %1 of a saved one the file's name. Then the same in the panel's tooltip,
// with the file's whole path.
inline constexpr char kRecordRunning[] = "запись %1, %2 обращ.";
inline constexpr char kRecordRunningLost[] = "запись %1, %2 обращ., потеряно %3";
inline constexpr char kRecordUnsaved[] = "запись не сохранена";
inline constexpr char kRecordSavedTo[] = "сохранено: %1";
inline constexpr char kAboutRecordRunning[] =
    "идёт запись: %1, обращений к порту записано %2, потеряно %3";
inline constexpr char kAboutRecordUnsaved[] =
    "запись остановлена и ждёт сохранения: щелчок правой кнопкой, «Сохранить запись…»";
inline constexpr char kAboutRecordSaved[] = "запись сохранена в %1";
inline constexpr char kSeconds[] = "%1 с";
inline constexpr char kMinutesSeconds[] = "%1 мин %2 с";
inline constexpr char kHoursMinutes[] = "%1 ч %2 мин";
// What a click on the status bar does: the route panel's left click on the
// simulated device, and a right click anywhere on the bar.
inline constexpr char kRouteClickHint[] = "Щелчок — окно «Устройство»";
inline constexpr char kRecordMenuHint[] =
    "Щелчок правой кнопкой — запись обращений к порту: начать, остановить, сохранить";

}  // namespace Texts
