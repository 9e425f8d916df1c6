<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>TDeviceForm</name>
    <message>
        <source>Устройство</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>Бит %1</source>
        <extracomment>The tooltip of a data line&apos;s lamp: %1 the bit, 7 to 0.</extracomment>
        <translation>Bit %1</translation>
    </message>
    <message>
        <source> Порт принтера </source>
        <translation> Printer port </translation>
    </message>
    <message>
        <source>Данные :</source>
        <translation>Data :</translation>
    </message>
    <message>
        <source>Управление :</source>
        <translation>Control :</translation>
    </message>
    <message>
        <source>Статус :</source>
        <translation>Status :</translation>
    </message>
    <message>
        <source>Отмечено — на линии высокий уровень</source>
        <extracomment>The tooltip of a status line&apos;s switch (Busy, Ack, Paper end, Select, Error).</extracomment>
        <translation>Checked: the line is high</translation>
    </message>
    <message>
        <source> Семь портов </source>
        <translation> Seven ports </translation>
    </message>
    <message>
        <source>Вход</source>
        <extracomment>Heads the column of what reading each port of the bank gives.</extracomment>
        <translation>Input</translation>
    </message>
    <message>
        <source>Порт %1 :</source>
        <extracomment>%1: the port of the bank, 0 to 6.</extracomment>
        <translation>Port %1 :</translation>
    </message>
    <message>
        <source>—</source>
        <extracomment>The input field with nothing of its own: reading the port gives the last byte written.</extracomment>
        <translation>—</translation>
    </message>
    <message>
        <source>Что даёт чтение порта; «—» — последний записанный байт</source>
        <translation>What reading the port gives; “—”: the last byte written</translation>
    </message>
    <message>
        <source>Конфигурация :</source>
        <translation>Configuration :</translation>
    </message>
    <message>
        <source>??</source>
        <extracomment>A register&apos;s value that the view does not know: nothing reached it since the view opened.</extracomment>
        <translation>??</translation>
    </message>
    <message>
        <source> Линии данных за 3 с </source>
        <extracomment>The strip chart of the data lines over the last 3 seconds.</extracomment>
        <translation> Data lines, last 3 s </translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source> — управление устройствами на портах ввода-вывода (%1)</source>
        <extracomment>Follows the program&apos;s name and version in the about text; %1: how the port is reached.</extracomment>
        <translation> — drives devices on I/O ports (%1)</translation>
    </message>
    <message>
        <source>Калибровка не удалась: другие программы занимали процессор все %1 с ! Задержки считаются по прежнему значению %2.</source>
        <extracomment>The tooltip of Speed, and standard error, after a calibration that found the processor busy: %1 seconds it tried, %2 the speed still in use.</extracomment>
        <translation>Calibration failed: other programs kept the processor busy for all of %1 s ! Delays are still counted by the previous speed, %2.</translation>
    </message>
    <message>
        <source>Калибровка не удалась: программу трассирует %1, останавливая её на каждом системном вызове ! Задержки считаются по прежнему значению %2. Откалибруйте без трассировки (измеренная скорость сохранится) или трассируйте только нужные вызовы: strace -f --seccomp-bpf -e trace=…</source>
        <extracomment>The same, where a tracer (%1, a named one or a process) stopped the program at each system call; %2 the speed still in use.</extracomment>
        <translation>Calibration failed: %1 traces the program, stopping it at every system call ! Delays are still counted by the previous speed, %2. Calibrate without the tracer (the measured speed is kept) or trace only the calls you need: strace -f --seccomp-bpf -e trace=…</translation>
    </message>
    <message>
        <source>%1 (PID %2)</source>
        <translation>%1 (PID %2)</translation>
    </message>
    <message>
        <source>процесс %1</source>
        <extracomment>A tracer without a name: %1 its process ID.</extracomment>
        <translation>process %1</translation>
    </message>
    <message>
        <source>Интервалы между байтами: медиана %1 мкс, 99-й процентиль %2 мкс, максимум %3 мкс; запоздали %4 из %5</source>
        <extracomment>The tooltip of the traffic meter while bytes are played: the intervals between them in microseconds (%1 median, %2 99th percentile, %3 maximum), %4 late bytes of %5 intervals.</extracomment>
        <translation>Intervals between bytes: median %1 µs, 99th percentile %2 µs, maximum %3 µs; %4 of %5 late</translation>
    </message>
    <message>
        <source>Необходимо добавить хотя бы один байт !</source>
        <translation>Add at least one byte first !</translation>
    </message>
    <message>
        <source>Нельзя добавить байт: в последовательности уже %1 байт !</source>
        <extracomment>%1: the most bytes a sequence holds.</extracomment>
        <translation>Cannot add a byte: the sequence already holds %1 bytes !</translation>
    </message>
    <message>
        <source>Введите хотя бы один байт !</source>
        <translation>Enter at least one byte !</translation>
    </message>
    <message>
        <source>Файл %1 длиннее %2 байт: прочитаны первые %2 байт !</source>
        <extracomment>Loading the byte file: %1 its name; %2 the most bytes a sequence holds.</extracomment>
        <translation>File %1 is longer than %2 bytes: its first %2 bytes were loaded !</translation>
    </message>
    <message>
        <source>Файл %1 не найден !</source>
        <translation>File %1 not found !</translation>
    </message>
    <message>
        <source>Невозможно прочитать файл %1 !</source>
        <translation>Cannot read file %1 !</translation>
    </message>
    <message>
        <source>Невозможно прочитать %1: это не обычный файл !</source>
        <translation>Cannot read %1: it is not a regular file !</translation>
    </message>
    <message>
        <source>Невозможно записать в %1: это не обычный файл !</source>
        <extracomment>Saving the byte file (not recording): %1 its name.</extracomment>
        <translation>Cannot save to %1: it is not a regular file !</translation>
    </message>
    <message>
        <source>Невозможно записать в %1: путь идёт через чужую символическую ссылку в общей папке !</source>
        <extracomment>Saving the byte file: %1 its name; the link belongs to another user, in a folder all may write to.</extracomment>
        <translation>Cannot save to %1: the path goes through another user&apos;s symbolic link in a shared folder !</translation>
    </message>
    <message>
        <source>Невозможно открыть файл %1 !</source>
        <extracomment>Saving the byte file: %1 its name.</extracomment>
        <translation>Cannot open file %1 !</translation>
    </message>
    <message>
        <source>Невозможно передать системе имя файла %1 в точности (знак %2): файл не открыт !</source>
        <extracomment>A name that no file&apos;s bytes give exactly: %1 the name, %2 the character, as U+XXXX.</extracomment>
        <translation>Cannot give the system the file name %1 exactly (character %2): the file was not opened !</translation>
    </message>
    <message>
        <source>Список</source>
        <extracomment>The title of the dialog that picks the byte file to load or save.</extracomment>
        <translation>Byte file</translation>
    </message>
    <message>
        <source>Все файлы (*)</source>
        <extracomment>The file dialog&apos;s filter: every file; keep &quot;(*)&quot;.</extracomment>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Неверный адрес порта</source>
        <extracomment>The status bar&apos;s last, short panel and the device view: the Port field holds no address.</extracomment>
        <translation>Invalid port address</translation>
    </message>
    <message>
        <source>прямой ввод-вывод</source>
        <extracomment>The status bar&apos;s last, short panel: the port is reached by direct I/O instructions.</extracomment>
        <translation>direct I/O</translation>
    </message>
    <message>
        <source>имитация</source>
        <extracomment>The status bar&apos;s last, short panel: the ports are simulated.</extracomment>
        <translation>simulated</translation>
    </message>
    <message>
        <source>нет доступа</source>
        <extracomment>The status bar&apos;s last, short panel: the port cannot be reached.</extracomment>
        <translation>no access</translation>
    </message>
    <message>
        <source>неверный адрес порта: порты не используются</source>
        <translation>invalid port address: no port is used</translation>
    </message>
    <message>
        <source>порт %1 через %2</source>
        <extracomment>%1: the port&apos;s address; %2: the ppdev device, as /dev/parport0.</extracomment>
        <translation>port %1 through %2</translation>
    </message>
    <message>
        <source>порт %1: прямой ввод-вывод</source>
        <extracomment>%1: the port&apos;s address.</extracomment>
        <translation>port %1: direct I/O</translation>
    </message>
    <message>
        <source>порты имитируются: нет доступа к портам ввода-вывода</source>
        <translation>ports simulated: no access to the I/O ports</translation>
    </message>
    <message>
        <source>нет доступа к порту %1: %2</source>
        <extracomment>%1: the port&apos;s address; %2: why it cannot be reached.</extracomment>
        <translation>no access to port %1: %2</translation>
    </message>
    <message>
        <source>Сетка узора…</source>
        <extracomment>The byte list&apos;s menu: opens the pattern grid window.</extracomment>
        <translation>Pattern grid…</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>поток воспроизведения: SCHED_FIFO, приоритет %1, %2</source>
        <extracomment>%1: the real-time priority; %2: what became of the memory lock.</extracomment>
        <translation>playback thread: SCHED_FIFO, priority %1, %2</translation>
    </message>
    <message>
        <source>поток воспроизведения: обычный приоритет%1 (%2)</source>
        <extracomment>%1: &quot;, nice N&quot; or nothing (no space before it); %2: why the priority is normal.</extracomment>
        <translation>playback thread: normal priority%1 (%2)</translation>
    </message>
    <message>
        <source>, nice %1</source>
        <translation>, nice %1</translation>
    </message>
    <message>
        <source>RLIMIT_RTPRIO равен 0</source>
        <translation>RLIMIT_RTPRIO is 0</translation>
    </message>
    <message>
        <source>процесс может работать лишь на одном процессоре</source>
        <extracomment>Why the playback thread runs at normal priority.</extracomment>
        <translation>the process may run on one processor only</translation>
    </message>
    <message>
        <source>система отказала в SCHED_FIFO: %1</source>
        <translation>the system refused SCHED_FIFO: %1</translation>
    </message>
    <message>
        <source>память закреплена</source>
        <translation>memory locked</translation>
    </message>
    <message>
        <source>закреплена память, занятая к началу</source>
        <extracomment>Only the memory mapped when the play started is locked.</extracomment>
        <translation>memory mapped at the start locked</translation>
    </message>
    <message>
        <source>память не закреплена: %1</source>
        <extracomment>%1: the system&apos;s error.</extracomment>
        <translation>memory not locked: %1</translation>
    </message>
    <message>
        <source>память не закреплена: RLIMIT_MEMLOCK (%1 КиБ) меньше размера процесса (%2 КиБ)</source>
        <extracomment>%1: the limit in KiB; %2: the process&apos;s size in KiB.</extracomment>
        <translation>memory not locked: RLIMIT_MEMLOCK (%1 KiB) is below the process&apos;s size (%2 KiB)</translation>
    </message>
    <message>
        <source>%1; исправить: %2</source>
        <extracomment>%1: why the port cannot be reached; %2: how to mend it.</extracomment>
        <translation>%1; to mend: %2</translation>
    </message>
    <message>
        <source>%1 нет: драйвер ppdev не загружен</source>
        <extracomment>%1: the ppdev device, as /dev/parport0.</extracomment>
        <translation>%1 is missing: the ppdev driver is not loaded</translation>
    </message>
    <message>
        <source>пользователь %3 не в группе %2, которой открыт %1</source>
        <extracomment>%3: the user; %2: the group; %1: the device.</extracomment>
        <translation>user %3 is not in group %2, which %1 is open to</translation>
    </message>
    <message>
        <source>группа %2, которой открыт %1, ещё не действует: пользователь вошёл в неё после входа в систему</source>
        <extracomment>%2: the group; %1: the device.</extracomment>
        <translation>group %2, which %1 is open to, does not apply yet: the user joined it after logging in</translation>
    </message>
    <message>
        <source>%1 занят драйвером принтера lp</source>
        <extracomment>%1: the device; lp is the kernel&apos;s printer driver.</extracomment>
        <translation>%1 is held by the printer driver lp</translation>
    </message>
    <message>
        <source>%1 занят другой программой или драйвером</source>
        <translation>%1 is held by another program or driver</translation>
    </message>
    <message>
        <source>%1 занят другой программой или драйвером (%2)</source>
        <extracomment>%1: the device; %2: the program that holds it.</extracomment>
        <translation>%1 is held by another program or driver (%2)</translation>
    </message>
    <message>
        <source>ядро в режиме lockdown (%2): прямой ввод-вывод невозможен в этой загрузке</source>
        <extracomment>%2: the kernel&apos;s lockdown mode, as &quot;integrity&quot;.</extracomment>
        <translation>the kernel is in lockdown mode (%2): direct I/O is impossible until the next boot</translation>
    </message>
    <message>
        <source>прямому вводу-выводу нужна cap_sys_rawio, её нет у %2</source>
        <extracomment>%2: the executable&apos;s path.</extracomment>
        <translation>direct I/O needs cap_sys_rawio, which %2 lacks</translation>
    </message>
    <message>
        <source>%4</source>
        <extracomment>%4: the command that mends it.</extracomment>
        <translation>%4</translation>
    </message>
    <message>
        <source>%4, затем выйти из системы и войти снова</source>
        <extracomment>%4: the command that adds the user to the group.</extracomment>
        <translation>%4, then log out and log in again</translation>
    </message>
    <message>
        <source>выйти из системы и войти снова</source>
        <translation>log out and log in again</translation>
    </message>
    <message>
        <source>%4; строка «blacklist lp» в %5 не даст ему загрузиться после перезапуска (и убрать lp из /etc/modules)</source>
        <extracomment>%4: the command that unloads lp; %5: the file of modprobe&apos;s blacklist.</extracomment>
        <translation>%4; the line “blacklist lp” in %5 keeps it from loading after a restart (and take lp out of /etc/modules)</translation>
    </message>
    <message>
        <source>завершить ту программу (её назовёт %4)</source>
        <extracomment>%4: the command that names the program.</extracomment>
        <translation>end that program (%4 names it)</translation>
    </message>
    <message>
        <source>взять порт из списка ядра (%4)</source>
        <extracomment>%4: the file of the kernel&apos;s list of ports.</extracomment>
        <translation>take a port from the kernel&apos;s list (%4)</translation>
    </message>
    <message>
        <source>Порты ядра</source>
        <extracomment>Heads the Port field&apos;s menu of the parallel ports the kernel lists.</extracomment>
        <translation>The kernel&apos;s ports</translation>
    </message>
    <message>
        <source>Платы USB</source>
        <extracomment>Heads the Port field&apos;s menu of the FTDI boards found on the USB bus.</extracomment>
        <translation>USB boards</translation>
    </message>
    <message>
        <source>%1 %2 (%3)</source>
        <extracomment>%1: the board&apos;s chip; %2: its serial or USB path; %3: its own description.</extracomment>
        <translation>%1 %2 (%3)</translation>
    </message>
    <message>
        <source>Линии GPIO</source>
        <extracomment>Heads the Port field&apos;s menu of the GPIO chips.</extracomment>
        <translation>GPIO lines</translation>
    </message>
    <message>
        <source>%1 %2, линий: %3</source>
        <extracomment>%1: the chip&apos;s device name; %2: its driver&apos;s label; %3: its number of lines.</extracomment>
        <translation>%1 %2, %3 lines</translation>
    </message>
    <message>
        <source>%1 занята: %2</source>
        <extracomment>A chip&apos;s line that another program holds: %1 the line; %2 who holds it.</extracomment>
        <translation>%1 held by %2</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <extracomment>The tooltip of a button that a key clicks: %1 what the button does, %2 the key.
----------
%1: the port&apos;s name; %2: its address.</extracomment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>без адреса</source>
        <extracomment>A listed port that has no I/O address.</extracomment>
        <translation>no address</translation>
    </message>
    <message>
        <source>Начать запись</source>
        <extracomment>Recording what the port got (not saving the byte file, not the bank&apos;s write mode).</extracomment>
        <translation>Start recording</translation>
    </message>
    <message>
        <source>Остановить запись</source>
        <extracomment>Recording what the port got.</extracomment>
        <translation>Stop recording</translation>
    </message>
    <message>
        <source>Сохранить запись…</source>
        <extracomment>Saves the recording of what the port got.</extracomment>
        <translation>Save recording…</translation>
    </message>
    <message>
        <source>Сохранить запись</source>
        <extracomment>The title of the dialog that saves the recording.</extracomment>
        <translation>Save recording</translation>
    </message>
    <message>
        <source>Дамп изменений значений (*.vcd)</source>
        <extracomment>The file dialog&apos;s filter for the recording: a VCD file; keep &quot;(*.vcd)&quot;.</extracomment>
        <translation>Value change dump (*.vcd)</translation>
    </message>
    <message>
        <source>Запись не успела принять %1 обращений к порту: в ней они пропущены !</source>
        <extracomment>%1: the accesses to the port that the recording missed.</extracomment>
        <translation>The recording could not keep up with %1 accesses to the port: they are missing from it !</translation>
    </message>
    <message>
        <source>Номер порта в шестнадцатеричном виде</source>
        <extracomment>The tooltip of the Port field and its caption.</extracomment>
        <translation>The port&apos;s address, in hexadecimal</translation>
    </message>
    <message>
        <source>Параметры в случае LPT-порта</source>
        <extracomment>The tooltip of Use Busy and Use Ack: they apply to a printer (LPT) port only.</extracomment>
        <translation>Settings for a printer (LPT) port</translation>
    </message>
    <message>
        <source> Настройка </source>
        <translation> Setup </translation>
    </message>
    <message>
        <source> Управление </source>
        <translation> Control </translation>
    </message>
    <message>
        <source>Порт (Hex) :</source>
        <translation>Port (Hex) :</translation>
    </message>
    <message>
        <source>Задержка :                            мкс</source>
        <extracomment>The Delay spin box stands over the spaces: the unit must stay at the right end, about where it is.</extracomment>
        <translation>Delay :                                   µs</translation>
    </message>
    <message>
        <source>тактов/мкс</source>
        <extracomment>The unit of the calibrated speed: delay-loop ticks per microsecond.</extracomment>
        <translation>ticks/µs</translation>
    </message>
    <message>
        <source>Калибровка</source>
        <translation>Calibrate</translation>
    </message>
    <message>
        <source>Учёт Busy</source>
        <extracomment>Check box: wait on the printer port&apos;s Busy line before each byte.</extracomment>
        <translation>Use Busy</translation>
    </message>
    <message>
        <source>Учёт Ack</source>
        <extracomment>Check box: wait for the printer port&apos;s Acknowledge pulse after each byte.</extracomment>
        <translation>Use Ack</translation>
    </message>
    <message>
        <source> Номер порта : </source>
        <extracomment>The ports of the seven-port bank that the bytes go to.</extracomment>
        <translation> Port number : </translation>
    </message>
    <message>
        <source>Настройка (отм. - вывод)
Запись
Чтение</source>
        <extracomment>Radio items, one per line: setting the seven-port bank&apos;s directions (checked: output), writing to its ports (the write mode, not saving), reading them.</extracomment>
        <translation>Setup (checked: output)
Write
Read</translation>
    </message>
    <message>
        <source>Режим семи портов</source>
        <translation>Seven-port mode</translation>
    </message>
    <message>
        <source>Файл :</source>
        <translation>File :</translation>
    </message>
    <message>
        <source>Число байт в цикле :</source>
        <extracomment>The count of bytes that one cycle steps by.</extracomment>
        <translation>Bytes per cycle :</translation>
    </message>
    <message>
        <source> Данные </source>
        <translation> Data </translation>
    </message>
    <message>
        <source>Биты :</source>
        <translation>Bits :</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Прочитать</source>
        <extracomment>Loads the byte file into the sequence.</extracomment>
        <translation>Load</translation>
    </message>
    <message>
        <source>Записать</source>
        <extracomment>Saves the sequence to the byte file (not recording, not the write mode).</extracomment>
        <translation>Save</translation>
    </message>
    <message>
        <source>Пред-й цикл</source>
        <extracomment>Goes back by one cycle of bytes; short: the button is narrow.</extracomment>
        <translation>Prev. cycle</translation>
    </message>
    <message>
        <source>След-й цикл</source>
        <extracomment>Goes on by one cycle of bytes; short: the button is narrow.</extracomment>
        <translation>Next cycle</translation>
    </message>
    <message>
        <source>Проиграть назад</source>
        <translation>Play backward</translation>
    </message>
    <message>
        <source>Шаг назад</source>
        <translation>Step back</translation>
    </message>
    <message>
        <source>Пауза</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Стоп</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Шаг вперёд</source>
        <translation>Step forward</translation>
    </message>
    <message>
        <source>Проиграть вперёд</source>
        <translation>Play forward</translation>
    </message>
    <message>
        <source>Трафик:</source>
        <extracomment>Bytes per second sent to the port now.</extracomment>
        <translation>Traffic:</translation>
    </message>
    <message>
        <source>Макс. :</source>
        <extracomment>The most bytes per second sent so far.</extracomment>
        <translation>Max. :</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Данные :</source>
        <translation>Data :</translation>
    </message>
    <message>
        <source>Статус :</source>
        <translation>Status :</translation>
    </message>
    <message>
        <source>запись %1, %2 обращ.</source>
        <extracomment>The record of what the port got, in the status bar&apos;s route panel, in place of the route while it has news: %1 the time it runs (as &quot;12 с&quot;), %2 the port accesses it holds (обращ. = accesses, abbreviated).</extracomment>
        <translation>rec %1, %2 acc.</translation>
    </message>
    <message>
        <source>запись %1, %2 обращ., потеряно %3</source>
        <extracomment>The same with %3 accesses the record lost.</extracomment>
        <translation>rec %1, %2 acc., %3 lost</translation>
    </message>
    <message>
        <source>запись не сохранена</source>
        <extracomment>The route panel: the record of what the port got was stopped and is not saved yet.</extracomment>
        <translation>recording not saved</translation>
    </message>
    <message>
        <source>сохранено: %1</source>
        <extracomment>The route panel: the record was saved to the file %1 (its name).</extracomment>
        <translation>saved: %1</translation>
    </message>
    <message>
        <source>идёт запись: %1, обращений к порту записано %2, потеряно %3</source>
        <extracomment>The route panel&apos;s tooltip while a record runs: %1 the time, %2 the accesses recorded, %3 those lost.</extracomment>
        <translation>recording: %1, port accesses recorded %2, lost %3</translation>
    </message>
    <message>
        <source>запись остановлена и ждёт сохранения: щелчок правой кнопкой, «Сохранить запись…»</source>
        <extracomment>The route panel&apos;s tooltip of a stopped record; «Сохранить запись…» is the menu item that saves it.</extracomment>
        <translation>recording stopped, waiting to be saved: right click, “Save recording…”</translation>
    </message>
    <message>
        <source>запись сохранена в %1</source>
        <extracomment>The route panel&apos;s tooltip of a saved record: %1 the file&apos;s whole path.</extracomment>
        <translation>recording saved to %1</translation>
    </message>
    <message>
        <source>%1 с</source>
        <extracomment>A record&apos;s running time: %1 seconds.</extracomment>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 мин %2 с</source>
        <extracomment>A record&apos;s running time: %1 minutes, %2 seconds.</extracomment>
        <translation>%1 min %2 s</translation>
    </message>
    <message>
        <source>%1 ч %2 мин</source>
        <extracomment>A record&apos;s running time: %1 hours, %2 minutes.</extracomment>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>Щелчок — окно «Устройство»</source>
        <extracomment>The route panel&apos;s tooltip on the simulated device: a click opens the device view, whose title is «Устройство».</extracomment>
        <translation>Click: the “Device” window</translation>
    </message>
    <message>
        <source>Щелчок правой кнопкой — запись обращений к порту: начать, остановить, сохранить</source>
        <extracomment>The tooltip of the status bar&apos;s panels: a right click opens the menu of the record of port accesses.</extracomment>
        <translation>Right click: recording of port accesses: start, stop, save</translation>
    </message>
    <message>
        <source>Импорт захвата…</source>
        <extracomment>The file name field&apos;s menu: makes a logic analyser&apos;s capture the sequence.</extracomment>
        <translation>Import a capture…</translation>
    </message>
    <message>
        <source>Импорт захвата</source>
        <extracomment>The title of the file dialog that picks the capture, and of the dialog that previews its bytes.</extracomment>
        <translation>Import a capture</translation>
    </message>
    <message>
        <source>Захваты: VCD, сеансы sigrok, таблицы (*.vcd *.sr *.csv)</source>
        <extracomment>The file dialog&apos;s filter for captures; keep &quot;(*.vcd *.sr *.csv)&quot;.</extracomment>
        <translation>Captures: VCD, sigrok sessions, tables (*.vcd *.sr *.csv)</translation>
    </message>
    <message>
        <source>Захват не импортирован: %1 !</source>
        <extracomment>The capture cannot be imported: %1 why, in English, naming the file (and its line or entry).</extracomment>
        <translation>The capture was not imported: %1 !</translation>
    </message>
    <message>
        <source>Захват даёт больше %1 байт: взяты первые %1 байт !</source>
        <extracomment>The capture gives more bytes than a sequence holds: %1 how many it holds.</extracomment>
        <translation>The capture gives more than %1 bytes: its first %1 bytes were taken !</translation>
    </message>
    <message>
        <source>Каналы (%1): %2</source>
        <extracomment>The import dialog: %1 the number of channels the capture has, %2 their names.</extracomment>
        <translation>Channels (%1): %2</translation>
    </message>
    <message>
        <source>нет</source>
        <extracomment>The import dialog: a bit that no channel drives (it reads 0, as do those above it).</extracomment>
        <translation>none</translation>
    </message>
    <message>
        <source>Биты:</source>
        <extracomment>The import dialog: the row of the channels that are the byte&apos;s bits.</extracomment>
        <translation>Bits:</translation>
    </message>
    <message>
        <source>Байт:</source>
        <extracomment>The import dialog: when a byte is taken.</extracomment>
        <translation>A byte:</translation>
    </message>
    <message>
        <source>при каждом изменении</source>
        <extracomment>A byte at each change of the chosen channels.</extracomment>
        <translation>at each change</translation>
    </message>
    <message>
        <source>по фронту тактового канала</source>
        <extracomment>A byte at each edge of a clock channel.</extracomment>
        <translation>at each edge of the clock channel</translation>
    </message>
    <message>
        <source>через равные интервалы</source>
        <extracomment>A byte every so many microseconds.</extracomment>
        <translation>at equal intervals</translation>
    </message>
    <message>
        <source>Тактовый канал:</source>
        <extracomment>The import dialog: the clock channel and its edge.</extracomment>
        <translation>Clock channel:</translation>
    </message>
    <message>
        <source>нарастающий</source>
        <translation>rising</translation>
    </message>
    <message>
        <source>спадающий</source>
        <translation>falling</translation>
    </message>
    <message>
        <source>Интервал, мкс:</source>
        <extracomment>The import dialog: the interval between bytes.</extracomment>
        <translation>Interval, µs:</translation>
    </message>
    <message>
        <source>x и z читаются как:</source>
        <extracomment>The import dialog: how the levels x (unknown) and z (undriven) read.</extracomment>
        <translation>x and z read as:</translation>
    </message>
    <message>
        <source>Байтов: %1
%2
%3</source>
        <extracomment>The import dialog&apos;s preview: %1 the number of bytes, %2 the first of them in hexadecimal, %3 the same in bits (bit 7 first).</extracomment>
        <translation>Bytes: %1
%2
%3</translation>
    </message>
    <message>
        <source>Задержка по захвату: %1 мкс (поле задержки не меняется)</source>
        <extracomment>The preview, after it: %1 the delay (the window&apos;s Step) in microseconds that plays the bytes at the capture&apos;s pace; the delay is left as it is.</extracomment>
        <translation>The capture&apos;s delay: %1 µs (the Delay field stays as it is)</translation>
    </message>
    <message>
        <source>Байтов нет: %1</source>
        <extracomment>The preview where the choice gives no byte: %1 why, in English.</extracomment>
        <translation>No bytes: %1</translation>
    </message>
    <message>
        <source>Управление из скриптов: %1</source>
        <extracomment>The about text&apos;s last line while scripts can drive the window: %1 the path of the socket they connect to.</extracomment>
        <translation>Scripts drive the window through %1</translation>
    </message>
    <message>
        <source>Управление из скриптов недоступно: %1</source>
        <extracomment>The same where the socket could not be opened: %1 why (in English).</extracomment>
        <translation>No script can drive the window: %1</translation>
    </message>
    <message>
        <source>у этого процессора нет портов ввода-вывода: прямого ввода-вывода здесь нет</source>
        <translation>this processor has no I/O ports: there is no direct I/O here</translation>
    </message>
    <message>
        <source>взять параллельный порт из списка ядра (например, USB-кабель) через ppdev (%4)</source>
        <extracomment>%4: the command that lists the kernel&apos;s ports.</extracomment>
        <translation>take a parallel port from the kernel&apos;s list (a USB cable, say) through ppdev (%4)</translation>
    </message>
</context>
<context>
    <name>TGridForm</name>
    <message>
        <source>Сетка узора</source>
        <translation>Pattern grid</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Вырезать</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Вставить</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Вставить после</source>
        <extracomment>Inserts the clipboard&apos;s bytes after the selected columns; Paste writes them over the columns.</extracomment>
        <translation>Insert after</translation>
    </message>
    <message>
        <source>Инвертировать</source>
        <translation>Invert</translation>
    </message>
    <message>
        <source>Сдвиг влево</source>
        <extracomment>Shifts the bits of the selected columns one line up, towards bit 7.</extracomment>
        <translation>Shift left</translation>
    </message>
    <message>
        <source>Сдвиг вправо</source>
        <extracomment>Shifts the bits of the selected columns one line down, towards bit 0.</extracomment>
        <translation>Shift right</translation>
    </message>
    <message>
        <source>Крупнее</source>
        <extracomment>Zoom: larger cells.</extracomment>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Мельче</source>
        <extracomment>Zoom: smaller cells.</extracomment>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>В буфере обмена нет байтов: нужен шестнадцатеричный текст, например «01 02 FF» !</source>
        <translation>The clipboard holds no bytes: it needs hexadecimal text, such as “01 02 FF” !</translation>
    </message>
    <message>
        <source>Вставка не помещается: в последовательности стало бы %1 байт, а можно не более %2 ! Последовательность не изменена.</source>
        <extracomment>%1: the bytes the sequence would hold; %2: the most it may hold.</extracomment>
        <translation>The paste does not fit: the sequence would hold %1 bytes, and it may hold no more than %2 ! The sequence is unchanged.</translation>
    </message>
</context>
</TS>
