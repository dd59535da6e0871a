<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>MainMenu</name>
    <message>
        <source>&amp;Вид</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Язык</source>
        <translation>&amp;Language</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Fuelkart - о программе</source>
        <translation>Fuelkart - about</translation>
    </message>
    <message>
        <source>Версия: v. </source>
        <translation>Version: v. </translation>
    </message>
    <message>
        <source>Дата сборки: </source>
        <translation>Build date: </translation>
    </message>
    <message>
        <source>Авторы: команда Fuelkart</source>
        <translation>Authors: the Fuelkart team</translation>
    </message>
    <message>
        <source>Основано на макросе для настройки ГБО 4 поколения:</source>
        <translation>Based on the macro for tuning 4th-generation LPG systems:</translation>
    </message>
    <message>
        <source>опубликован на форумах по настройке ГБО</source>
        <translation>published on LPG tuning forums</translation>
    </message>
    <message>
        <source>Программа предназначена для расчёта карты коэффициентов газовых контроллеров.</source>
        <translation>The program computes the correction map of gas injection controllers.</translation>
    </message>
    <message>
        <source>Более подробная информация об использовании программы в файле readme.txt</source>
        <translation>More on using the program in the file readme_en.txt</translation>
    </message>
    <message>
        <source>readme.txt открывается из меню «Справка» &gt; «Руководство» (F1).</source>
        <translation>readme_en.txt opens from the menu «Help» &gt; «User guide» (F1).</translation>
    </message>
    <message>
        <source>Применить к карте газа</source>
        <translation>Apply to the gas map</translation>
    </message>
    <message>
        <source>Открыть карту...</source>
        <translation>Open map...</translation>
    </message>
    <message>
        <source>Вставить из буфера</source>
        <translation>Paste from clipboard</translation>
    </message>
    <message>
        <source>Сгладить карту изменений</source>
        <translation>Smooth the correction map</translation>
    </message>
    <message>
        <source>Каждая ячейка с данными - среднее из неё (вес 2) и соседних ячеек с данными слева, справа, сверху и снизу (вес 1); пустые ячейки остаются пустыми</source>
        <translation>Each cell with data becomes the mean of itself (weight 2) and its neighbours with data on the left, right, top and bottom (weight 1); empty cells stay empty</translation>
    </message>
    <message>
        <source>Сохранить новую карту...</source>
        <translation>Save new map...</translation>
    </message>
    <message>
        <source>Копировать новую карту</source>
        <translation>Copy new map</translation>
    </message>
    <message>
        <source>Ограничение поправки:</source>
        <translation>Correction cap:</translation>
    </message>
    <message>
        <source>Текущая карта</source>
        <translation>Current map</translation>
    </message>
    <message>
        <source>Новая карта</source>
        <translation>New map</translation>
    </message>
    <message>
        <source>Изменение, %</source>
        <translation>Change, %</translation>
    </message>
    <message>
        <source>Красным - ячейки, где поправка больше ограничения и взято ограничение; ячейки без поправки («-») не меняются.</source>
        <translation>In red: cells whose correction exceeds the cap and the cap was taken; cells without a correction («-») do not change.</translation>
    </message>
    <message>
        <source>карта_газа_новая.txt</source>
        <translation>gas_map_new.txt</translation>
    </message>
    <message>
        <source>Таблица (*.</source>
        <translation>Table (*.</translation>
    </message>
    <message>
        <source>Таблицы (*.txt *.csv *.tsv)</source>
        <translation>Tables (*.txt *.csv *.tsv)</translation>
    </message>
    <message>
        <source>Все файлы (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Текущая карта газа</source>
        <translation>Current gas map</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл </source>
        <translation>Could not read the file </translation>
    </message>
    <message>
        <source>буфер обмена</source>
        <translation>clipboard</translation>
    </message>
    <message>
        <source>Откройте текущую карту газа (файл TSV или CSV) или вставьте её из буфера обмена: первая строка - точки оборотов, первый столбец - точки времени впрыска, как в таблицах Fuelkart.</source>
        <translation>Open the current gas map (a TSV or CSV file) or paste it from the clipboard: first row the RPM points, first column the injection-time points, as in Fuelkart&apos;s tables.</translation>
    </message>
    <message>
        <source>Изменено ячеек: %1, из них ограничено: %2.</source>
        <translation>Cells changed: %1, of them capped: %2.</translation>
    </message>
    <message>
        <source>поправка %1 %</source>
        <translation>correction %1 %</translation>
    </message>
    <message>
        <source>, взято ограничение</source>
        <translation>, capped</translation>
    </message>
    <message>
        <source>_новая.</source>
        <translation>_new.</translation>
    </message>
    <message>
        <source>Сохранить новую карту газа</source>
        <translation>Save the new gas map</translation>
    </message>
    <message>
        <source>
Новая карта сохранена в файл </source>
        <translation>
The new map was saved to the file </translation>
    </message>
    <message>
        <source>Синий: отрицательная поправка, оранжевый: положительная, белый: без поправки. Поправки за краем шкалы окрашены как её край.</source>
        <translation>Blue: negative correction, orange: positive, white: none. Corrections beyond the scale are painted as its end.</translation>
    </message>
    <message>
        <source>Поправка в процентах, которая окрашена полным цветом. ±100 % - как всегда; узкая шкала (±20 %) различает поправки в несколько процентов. Печать в цвете следует этому выбору.</source>
        <translation>The correction in percent that is painted in full colour. ±100 % is the usual; a narrow scale (±20 %) tells apart corrections of a few percent. Colour printing follows this choice.</translation>
    </message>
    <message>
        <source>Шкала цвета:</source>
        <translation>Colour scale:</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Записи</source>
        <translation>Samples</translation>
    </message>
    <message>
        <source>Показать в ячейках число записей вместо значений (на карте изменений — наименьшее из чисел, на которых стоит её значение)</source>
        <translation>Show the number of samples in the cells instead of the values (on the correction map the smallest of the counts its value rests on)</translation>
    </message>
    <message>
        <source>Минимум записей: ячейка, где их меньше, остаётся «-» (со следующего расчёта)</source>
        <translation>Minimum samples: a cell with fewer stays «-» (from the next run)</translation>
    </message>
    <message>
        <source>Мало записей: ячейки со значением, где их меньше, бледнее и с уголком, также при печати в цвете</source>
        <translation>Few samples: cells with a value resting on fewer are paler and get a corner mark, also in colour printing</translation>
    </message>
    <message>
        <source>Широкий интервал: ячейки карты изменений, где поправка известна хуже, чем ± столько процентов (95 %), или интервала нет, заштрихованы</source>
        <translation>Wide interval: correction cells whose correction is known worse than ± this many percent (95 %), or have no interval, are hatched</translation>
    </message>
    <message>
        <source>мин.</source>
        <translation>min.</translation>
    </message>
    <message>
        <source>мало &lt;</source>
        <translation>few &lt;</translation>
    </message>
    <message>
        <source>Время впрыска</source>
        <translation>Injection time</translation>
    </message>
    <message>
        <source>Минимум</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Максимум</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Шаг</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Заполнить</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Ошибка исходных данных!</source>
        <translation>Error in the input data!</translation>
    </message>
    <message>
        <source>Убрать</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Фильтры</source>
        <translation>Filters</translation>
    </message>
    <message>
        <source>Отброшенная строка журнала не участвует в расчёте,
как если бы её не было в файле.</source>
        <translation>A dropped log line takes no part in the run,
as if it were not in the file.</translation>
    </message>
    <message>
        <source>Оставить строки, где (все условия)</source>
        <translation>Keep the lines where (all conditions)</translation>
    </message>
    <message>
        <source>Добавить условие</source>
        <translation>Add condition</translation>
    </message>
    <message>
        <source>Отбросить скачки: шаг от строки к строке больше</source>
        <translation>Drop jumps: a step from line to line larger than</translation>
    </message>
    <message>
        <source>Добавить столбец</source>
        <translation>Add column</translation>
    </message>
    <message>
        <source>После смены топлива отбросить строк:</source>
        <translation>Lines dropped after a change of fuel:</translation>
    </message>
    <message>
        <source>0 (выкл.)</source>
        <translation>0 (off)</translation>
    </message>
    <message>
        <source>Только журналы газового контроллера: первая строка на другом топливе и следующие за ней</source>
        <translation>Gas-controller logs only: the first line on the other fuel and those after it</translation>
    </message>
    <message>
        <source>столбец</source>
        <translation>column</translation>
    </message>
    <message>
        <source>число</source>
        <translation>number</translation>
    </message>
    <message>
        <source>наибольший шаг</source>
        <translation>largest step</translation>
    </message>
    <message>
        <source>не указан столбец.</source>
        <translation>no column given.</translation>
    </message>
    <message>
        <source>» не число.</source>
        <translation>» is not a number.</translation>
    </message>
    <message>
        <source>Условие </source>
        <translation>Condition </translation>
    </message>
    <message>
        <source>значение</source>
        <translation>value</translation>
    </message>
    <message>
        <source>не указано значение.</source>
        <translation>no value given.</translation>
    </message>
    <message>
        <source>в имени столбца не может быть знаков &lt; &gt; = !</source>
        <translation>a column name cannot hold the signs &lt; &gt; = !</translation>
    </message>
    <message>
        <source>Шаг </source>
        <translation>Step </translation>
    </message>
    <message>
        <source>шаг</source>
        <translation>step</translation>
    </message>
    <message>
        <source>не указан шаг.</source>
        <translation>no step given.</translation>
    </message>
    <message>
        <source>шаг «</source>
        <translation>step «</translation>
    </message>
    <message>
        <source>» меньше нуля.</source>
        <translation>» is below zero.</translation>
    </message>
    <message>
        <source>Фильтры…</source>
        <translation>Filters…</translation>
    </message>
    <message>
        <source>Фильтры (%1)…</source>
        <translation>Filters (%1)…</translation>
    </message>
    <message>
        <source>Фильтры строк журналов</source>
        <translation>Filters of the log lines</translation>
    </message>
    <message>
        <source>
шаг </source>
        <translation>
step </translation>
    </message>
    <message>
        <source>
%1 после смены топлива</source>
        <translation>
%1 after a change of fuel</translation>
    </message>
    <message>
        <source>: нет</source>
        <translation>: none</translation>
    </message>
    <message>
        <source>С этими фильтрами файл настроек </source>
        <translation>With these filters the settings file </translation>
    </message>
    <message>
        <source> стал бы больше 1 МиБ и не читался бы: уберите лишние.</source>
        <translation> would grow beyond 1 MiB and could not be read: remove some.</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Добавить логи поездок...</source>
        <translation>&amp;Add trip logs...</translation>
    </message>
    <message>
        <source>О&amp;чистить список логов</source>
        <translation>C&amp;lear the log list</translation>
    </message>
    <message>
        <source>&amp;Сохранить как текст...</source>
        <translation>&amp;Save as text...</translation>
    </message>
    <message>
        <source>&amp;Печать в цвете...</source>
        <translation>&amp;Print in colour...</translation>
    </message>
    <message>
        <source>Печать ч/&amp;б...</source>
        <translation>Print &amp;black and white...</translation>
    </message>
    <message>
        <source>&amp;Выход</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Карта</source>
        <translation>&amp;Map</translation>
    </message>
    <message>
        <source>&amp;СТАРТ</source>
        <translation>&amp;START</translation>
    </message>
    <message>
        <source>&amp;Фильтры...</source>
        <translation>&amp;Filters...</translation>
    </message>
    <message>
        <source>&amp;Копировать таблицу</source>
        <translation>&amp;Copy table</translation>
    </message>
    <message>
        <source>Сохранить &amp;таблицу (CSV, PNG)...</source>
        <translation>Save &amp;table (CSV, PNG)...</translation>
    </message>
    <message>
        <source>&amp;Применить к карте газа...</source>
        <translation>&amp;Apply to the gas map...</translation>
    </message>
    <message>
        <source>Сохранить &amp;отчёт...</source>
        <translation>Save &amp;report...</translation>
    </message>
    <message>
        <source>&amp;Справка</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Руководство (readme.txt)</source>
        <translation>&amp;User guide (readme_en.txt)</translation>
    </message>
    <message>
        <source>&amp;О программе</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>Настройка карты ГБО 4 поколения</source>
        <translation>Map tuning of 4th-generation LPG systems</translation>
    </message>
    <message>
        <source>Прервать</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Прервать расчёт: карты останутся прежними</source>
        <translation>Stop the run: the maps stay as they were</translation>
    </message>
    <message>
        <source>&amp;Записей не более:</source>
        <translation>&amp;Records at most:</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Set-up</translation>
    </message>
    <message>
        <source>Карта изменений</source>
        <translation>Correction map</translation>
    </message>
    <message>
        <source>Карта бензина</source>
        <translation>Petrol map</translation>
    </message>
    <message>
        <source>Карта газа</source>
        <translation>Gas map</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл настроек </source>
        <translation>Could not read the settings file </translation>
    </message>
    <message>
        <source>Расчёт прерван, карты не изменены</source>
        <translation>Run stopped, the maps are unchanged</translation>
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
        <source>Сохранить как текст</source>
        <translation>Save as text</translation>
    </message>
    <message>
        <source>Печать ч/б</source>
        <translation>Print black and white</translation>
    </message>
    <message>
        <source>Печать в цвете</source>
        <translation>Print in colour</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Сохранить таблицу (CSV, PNG)...</source>
        <translation>Save table (CSV, PNG)...</translation>
    </message>
    <message>
        <source>Сохранить таблицу (CSV)...</source>
        <translation>Save table (CSV)...</translation>
    </message>
    <message>
        <source>Применить к карте газа...</source>
        <translation>Apply to the gas map...</translation>
    </message>
    <message>
        <source>Сохранить число записей (CSV)...</source>
        <translation>Save sample counts (CSV)...</translation>
    </message>
    <message>
        <source>Сохранить интервалы 95 % (CSV)...</source>
        <translation>Save 95 % intervals (CSV)...</translation>
    </message>
    <message>
        <source>Не найден файл readme.txt рядом с программой или в её документации</source>
        <translation>No readme_en.txt beside the program or in its documentation</translation>
    </message>
    <message>
        <source>Руководство</source>
        <translation>User guide</translation>
    </message>
    <message>
        <source>&amp;График оборотов</source>
        <translation>&amp;RPM chart</translation>
    </message>
    <message>
        <source>Обороты обоих логов по номеру записи, как их совместил расчёт по двум контроллерам</source>
        <translation>Engine speed of both logs by record number, as the two-controller run aligned them</translation>
    </message>
    <message>
        <source>Файл не принят: </source>
        <translation>File refused: </translation>
    </message>
    <message>
        <source>Файл уже в списке — не добавлен:</source>
        <translation>File already in the list, not added:</translation>
    </message>
    <message>
        <source>Файл не добавлен: </source>
        <translation>File not added: </translation>
    </message>
    <message>
        <source>Список файлов полон (не больше </source>
        <translation>The file list is full (at most </translation>
    </message>
    <message>
        <source>), не добавлен:</source>
        <translation>), not added:</translation>
    </message>
    <message>
        <source>Экспорт данных в текстовый файл</source>
        <translation>Export the data to a text file</translation>
    </message>
    <message>
        <source>Текст с табуляцией (*.txt)</source>
        <translation>Tab-separated text (*.txt)</translation>
    </message>
    <message>
        <source>карта_изменений.txt</source>
        <translation>correction_map.txt</translation>
    </message>
    <message>
        <source>Средний MAP бензиновых записей, бар</source>
        <translation>Mean MAP of the petrol samples, bar</translation>
    </message>
    <message>
        <source>Среднее время впрыска бензина на газе, мс</source>
        <translation>Mean petrol injection time on gas, ms</translation>
    </message>
    <message>
        <source>Средний MAP газовых записей, бар</source>
        <translation>Mean MAP of the gas samples, bar</translation>
    </message>
    <message>
        <source>MAP по кривой бензиновых записей, бар</source>
        <translation>MAP from the curve of the petrol samples, bar</translation>
    </message>
    <message>
        <source>Время впрыска бензина на газе по кривой, мс</source>
        <translation>Petrol injection time on gas from the curve, ms</translation>
    </message>
    <message>
        <source>Все файлы данных (*.txt; *.csv)</source>
        <translation>All data files (*.txt; *.csv)</translation>
    </message>
    <message>
        <source>Файлы газовых данных (*.txt)</source>
        <translation>Gas-controller files (*.txt)</translation>
    </message>
    <message>
        <source>Файлы данных контроллера двигателя (*.csv)</source>
        <translation>Engine-computer files (*.csv)</translation>
    </message>
    <message>
        <source>Все файлы (*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
    <message>
        <source>Добавить файлы поездок</source>
        <translation>Add trip files</translation>
    </message>
    <message>
        <source>все</source>
        <translation>all</translation>
    </message>
    <message>
        <source>Записей на бензине и на газе не более (все: без ограничения, память растёт с числом записей)</source>
        <translation>Records on petrol and on gas at most (all: no limit, the memory grows with the records)</translation>
    </message>
    <message>
        <source>Записей не более</source>
        <translation>Records at most</translation>
    </message>
    <message>
        <source>«%1» — не число записей: нужно целое от 1 или «все». Оставлено %2.</source>
        <translation>«%1» is not a record count: a whole number from 1 or «all» is needed. Kept %2.</translation>
    </message>
    <message>
        <source>Сохранить отчёт</source>
        <translation>Save report</translation>
    </message>
    <message>
        <source>Отчёт JSON (*.json)</source>
        <translation>JSON report (*.json)</translation>
    </message>
    <message>
        <source>отчёт.json</source>
        <translation>report.json</translation>
    </message>
    <message>
        <source>
Ячейка: </source>
        <translation>
Cell: </translation>
    </message>
    <message>
        <source> мс, </source>
        <translation> ms, </translation>
    </message>
    <message>
        <source> об/мин</source>
        <translation> rpm</translation>
    </message>
    <message>
        <source>Расчёт по</source>
        <translation>Compute by</translation>
    </message>
    <message>
        <source>Исходные данные</source>
        <translation>Input data</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Обороты</source>
        <translation>RPM</translation>
    </message>
    <message>
        <source>СТАРТ</source>
        <translation>START</translation>
    </message>
    <message>
        <source>Метод расчёта поправки. 0-3: по логам газового контроллера (записи на бензине и на газе); 4: по коррекциям контроллера двигателя (LTFT, STFT); 5: по паре логов одной поездки - газового контроллера и контроллера двигателя.</source>
        <translation>The method of computing the correction. 0-3: from gas-controller logs (samples on petrol and on gas); 4: from the engine computer&apos;s fuel trims (LTFT, STFT); 5: from a pair of logs of one trip, of the gas controller and the engine computer.</translation>
    </message>
    <message>
        <source>Логи поездок: газового контроллера (текст с табуляцией) или контроллера двигателя (CSV). Добавить: «Открыть», Ctrl+O, Insert или перетаскиванием; убрать выбранный: Delete; правая кнопка - меню.</source>
        <translation>Trip logs: of the gas controller (tab-separated text) or the engine computer (CSV). Add: «Open», Ctrl+O, Insert or drag and drop; remove the selected one: Delete; right button: menu.</translation>
    </message>
    <message>
        <source>Лог газового контроллера для расчёта по двум контроллерам.</source>
        <translation>The gas-controller log for the two-controller method.</translation>
    </message>
    <message>
        <source>Лог контроллера двигателя (CSV) для расчёта по двум контроллерам.</source>
        <translation>The engine-computer log (CSV) for the two-controller method.</translation>
    </message>
    <message>
        <source>Добавить логи поездок (Ctrl+O).</source>
        <translation>Add trip logs (Ctrl+O).</translation>
    </message>
    <message>
        <source>Убрать все логи; для расчёта по двум контроллерам - оба определённых файла, K и B.</source>
        <translation>Remove all logs; for the two-controller method both detected files, K and B.</translation>
    </message>
    <message>
        <source>Точки времени впрыска бензина - строки карты, мс. «Вручную»: точки задаются в окне заполнения или вписываются в список.</source>
        <translation>Petrol injection-time points, the rows of the map, ms. «Manual»: the points are set in the fill dialog or typed into the list.</translation>
    </message>
    <message>
        <source>Точки времени впрыска бензина, мс: по одной в строке, по возрастанию.</source>
        <translation>Petrol injection-time points, ms: one a line, ascending.</translation>
    </message>
    <message>
        <source>Первая точка оборотов - первый столбец карты, об/мин.</source>
        <translation>First RPM point, the first column of the map, rpm.</translation>
    </message>
    <message>
        <source>Последняя точка оборотов, об/мин.</source>
        <translation>Last RPM point, rpm.</translation>
    </message>
    <message>
        <source>Шаг между точками оборотов, об/мин.</source>
        <translation>Step between the RPM points, rpm.</translation>
    </message>
    <message>
        <source>Окно ниже точки времени впрыска, мс: в ячейку попадают записи с временем впрыска от «точка - Δ минус».</source>
        <translation>Window below the injection-time point, ms: a cell takes the samples with an injection time from «point - Δ minus».</translation>
    </message>
    <message>
        <source>Окно выше точки времени впрыска, мс: в ячейку попадают записи с временем впрыска до «точка + Δ плюс».</source>
        <translation>Window above the injection-time point, ms: a cell takes the samples with an injection time up to «point + Δ plus».</translation>
    </message>
    <message>
        <source>Окно ниже точки оборотов, об/мин: в ячейку попадают записи от «точка - Δ минус».</source>
        <translation>Window below the RPM point, rpm: a cell takes the samples from «point - Δ minus».</translation>
    </message>
    <message>
        <source>Окно выше точки оборотов, об/мин: в ячейку попадают записи до «точка + Δ плюс».</source>
        <translation>Window above the RPM point, rpm: a cell takes the samples up to «point + Δ plus».</translation>
    </message>
    <message>
        <source>Окно MAP ниже среднего MAP ячейки, в единицах лога (большие значения делятся на 1000 при чтении).</source>
        <translation>MAP window below the cell&apos;s mean MAP, in the log&apos;s units (large values are divided by 1000 when read).</translation>
    </message>
    <message>
        <source>Окно MAP выше среднего MAP ячейки, в единицах лога (большие значения делятся на 1000 при чтении).</source>
        <translation>MAP window above the cell&apos;s mean MAP, in the log&apos;s units (large values are divided by 1000 when read).</translation>
    </message>
    <message>
        <source>Рассчитать карту (F5, Ctrl+R или Enter в поле настройки).</source>
        <translation>Compute the map (F5, Ctrl+R or Enter in a set-up field).</translation>
    </message>
    <message>
        <source>Коэффициент K: записи n контроллера двигателя соответствует запись K·n + B газового контроллера. При K = 1 и B = 0 оба подбираются при расчёте.</source>
        <translation>Factor K: record n of the engine computer matches record K·n + B of the gas controller. With K = 1 and B = 0 both are searched in the run.</translation>
    </message>
    <message>
        <source>Сдвиг B, записей: записи n контроллера двигателя соответствует запись K·n + B газового контроллера.</source>
        <translation>Offset B, records: record n of the engine computer matches record K·n + B of the gas controller.</translation>
    </message>
    <message>
        <source>Столбец долгосрочной коррекции топлива (LTFT) лога контроллера двигателя, %.</source>
        <translation>The long-term fuel trim column (LTFT) of the engine-computer log, %.</translation>
    </message>
    <message>
        <source>Столбец краткосрочной коррекции топлива (STFT) лога контроллера двигателя, %.</source>
        <translation>The short-term fuel trim column (STFT) of the engine-computer log, %.</translation>
    </message>
    <message>
        <source>Данные для расчёта</source>
        <translation>Run windows</translation>
    </message>
    <message>
        <source>МАР</source>
        <translation>MAP</translation>
    </message>
    <message>
        <source>Δ минус</source>
        <translation>Δ minus</translation>
    </message>
    <message>
        <source>Δ плюс</source>
        <translation>Δ plus</translation>
    </message>
    <message>
        <source>Настройка данных контроллера двигателя</source>
        <translation>Engine-computer data</translation>
    </message>
    <message>
        <source>Настройки изменены — нажмите СТАРТ</source>
        <translation>Settings changed: press START</translation>
    </message>
    <message>
        <source>Контроллер двигателя</source>
        <translation>Engine computer</translation>
    </message>
    <message>
        <source>Газовый контроллер (со сдвигом K, B)</source>
        <translation>Gas controller (shifted by K, B)</translation>
    </message>
    <message>
        <source>Запись контроллера двигателя</source>
        <translation>Engine-computer record</translation>
    </message>
    <message>
        <source>об/мин</source>
        <translation>rpm</translation>
    </message>
    <message>
        <source>Обороты по записям обоих логов после синхронизации: чем ближе линии, тем точнее подобраны K и B.</source>
        <translation>Engine speed by record of both logs after synchronisation: the closer the lines, the better K and B fit.</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Копировать только значения</source>
        <translation>Copy values only</translation>
    </message>
    <message>
        <source>CSV: разделитель «;», десятичная запятая (*.csv)</source>
        <translation>CSV: separator «;», decimal comma (*.csv)</translation>
    </message>
    <message>
        <source>CSV: разделитель «,», десятичная точка (*.csv)</source>
        <translation>CSV: separator «,», decimal point (*.csv)</translation>
    </message>
    <message>
        <source>CSV для Excel в Windows: «;», десятичная запятая, UTF-8 с BOM (*.csv)</source>
        <translation>CSV for Excel on Windows: «;», decimal comma, UTF-8 with BOM (*.csv)</translation>
    </message>
    <message>
        <source>Рисунок PNG карты изменений (*.png)</source>
        <translation>PNG image of the correction map (*.png)</translation>
    </message>
    <message>
        <source>Сохранить: </source>
        <translation>Save: </translation>
    </message>
    <message>
        <source>Исходная карта...</source>
        <translation>Original map...</translation>
    </message>
    <message>
        <source>Карта, с которой машина ушла из мастерской: каждая ячейка новой карты остаётся в пределах стольких процентов от её ячейки, сколько бы раундов ни прошло</source>
        <translation>The map the car left the workshop with: every cell of the new map stays within this many percent of its cell, however many rounds there were</translation>
    </message>
    <message>
        <source>Без предела</source>
        <translation>No limit</translation>
    </message>
    <message>
        <source>Раунд</source>
        <translation>Round</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Что</source>
        <translation>What</translation>
    </message>
    <message>
        <source>Изменено ячеек</source>
        <translation>Cells changed</translation>
    </message>
    <message>
        <source>Среднее изменение, %</source>
        <translation>Mean change, %</translation>
    </message>
    <message>
        <source>Наибольшее, %</source>
        <translation>Largest, %</translation>
    </message>
    <message>
        <source>Логи</source>
        <translation>Logs</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Вернуть файл карты, каким он был до последнего раунда (Ctrl+Z); отмена тоже остаётся в истории</source>
        <translation>Put the map file back as it was before the last round (Ctrl+Z); the undo is kept in the history too</translation>
    </message>
    <message>
        <source>Предел от исходной карты:</source>
        <translation>Limit from the original map:</translation>
    </message>
    <message>
        <source> Щелчок или пробел закрепляет ячейку (замок): она сохраняет значение текущей карты. Треугольник - ячейка, удержанная пределом от исходной карты.</source>
        <translation> A click or Space locks a cell (padlock): it keeps the current map&apos;s value. A triangle: a cell held by the limit from the original map.</translation>
    </message>
    <message>
        <source>закреплённая ячейка %1 не взята: в карте нет %2</source>
        <translation>locked cell %1 not taken: the map has no %2</translation>
    </message>
    <message>
        <source>Исходная карта газа</source>
        <translation>Original gas map</translation>
    </message>
    <message>
        <source>исходной карты не совпадают с текущей картой</source>
        <translation>of the original map differ from the current map</translation>
    </message>
    <message>
        <source>в %1</source>
        <translation>in %1</translation>
    </message>
    <message>
        <source>в текущей карте</source>
        <translation>in the current map</translation>
    </message>
    <message>
        <source> Закреплено ячеек: %1.</source>
        <translation> Cells locked: %1.</translation>
    </message>
    <message>
        <source> Удержано пределом ±%1 % от исходной карты: %2.</source>
        <translation> Held by the limit of ±%1 % from the original map: %2.</translation>
    </message>
    <message>
        <source>закреплена</source>
        <translation>locked</translation>
    </message>
    <message>
        <source>закреплена: значение текущей карты</source>
        <translation>locked: the current map&apos;s value</translation>
    </message>
    <message>
        <source>удержана пределом от исходной карты</source>
        <translation>held by the limit from the original map</translation>
    </message>
    <message>
        <source>История карты %1 (папка %2)</source>
        <translation>History of the map %1 (folder %2)</translation>
    </message>
    <message>
        <source>История: карта не из файла</source>
        <translation>History: the map is not from a file</translation>
    </message>
    <message>
        <source>запись повреждена: %1</source>
        <translation>damaged entry: %1</translation>
    </message>
    <message>
        <source>отмена раунда %1</source>
        <translation>undo of round %1</translation>
    </message>
    <message>
        <source>±%1 %</source>
        <translation>±%1 %</translation>
    </message>
    <message>
        <source>, сглажено</source>
        <translation>, smoothed</translation>
    </message>
    <message>
        <source>, закреплено: %1</source>
        <translation>, locked: %1</translation>
    </message>
    <message>
        <source>, предел ±%1 % от %2</source>
        <translation>, limit ±%1 % from %2</translation>
    </message>
    <message>
        <source> (%1 байт)</source>
        <translation> (%1 bytes)</translation>
    </message>
    <message>
        <source> (не прочитан)</source>
        <translation> (not read)</translation>
    </message>
    <message>
        <source>Раунд %1 карты %2 отменён: файл карты возвращён к виду до него</source>
        <translation>Round %1 of the map %2 undone: the map file is back as it was before it</translation>
    </message>
    <message>
        <source>
Раунд %1 отменён: файл %2 возвращён к виду до него</source>
        <translation>
Round %1 undone: the file %2 is back as it was before it</translation>
    </message>
    <message>
        <source>карт %1 и %2 не совпадают</source>
        <translation>of the maps %1 and %2 differ</translation>
    </message>
</context>
<context>
    <name>cli</name>
    <message>
        <source>недопустимое значение --lang: %1 (ru или en)</source>
        <translation>invalid value of --lang: %1 (ru or en)</translation>
    </message>
    <message>
        <source>Подробнее: fuelkart-cli --help</source>
        <translation>More: fuelkart-cli --help</translation>
    </message>
    <message>
        <source>недопустимое значение FUELKART_LANG: %1 (ru или en)</source>
        <translation>invalid value of FUELKART_LANG: %1 (ru or en)</translation>
    </message>
    <message>
        <source>Диагностика: метод не читает журналы газового контроллера.</source>
        <translation>Diagnostics: the method reads no gas-controller logs.</translation>
    </message>
    <message>
        <source>нет вывода</source>
        <translation>no verdict</translation>
    </message>
    <message>
        <source>неисправность</source>
        <translation>fault</translation>
    </message>
    <message>
        <source>в порядке</source>
        <translation>in order</translation>
    </message>
</context>
<context>
    <name>core</name>
    <message>
        <source>Журнал %1: записей %2</source>
        <translation>Log %1: %2 samples</translation>
    </message>
    <message>
        <source>Журнал %1: бензин %2, газ %3</source>
        <translation>Log %1: petrol %2, gas %3</translation>
    </message>
    <message>
        <source>Журнал %1: бензин %2</source>
        <translation>Log %1: petrol %2</translation>
    </message>
    <message>
        <source>Журнал %1: газ %3</source>
        <translation>Log %1: gas %3</translation>
    </message>
    <message>
        <source>пустые строки</source>
        <translation>empty lines</translation>
    </message>
    <message>
        <source>нет значений в нужных столбцах</source>
        <translation>values missing in the columns read</translation>
    </message>
    <message>
        <source>отсечка топлива (время впрыска бензина 0)</source>
        <translation>fuel cut-off (petrol injection time 0)</translation>
    </message>
    <message>
        <source>время впрыска ниже первого окна</source>
        <translation>injection time below the lowest window</translation>
    </message>
    <message>
        <source>сверх предела записей</source>
        <translation>past the record limit</translation>
    </message>
    <message>
        <source>записи вне всех ячеек</source>
        <translation>records outside every cell</translation>
    </message>
    <message>
        <source>фильтр %1</source>
        <translation>filter %1</translation>
    </message>
    <message>
        <source>фильтр шаг %1</source>
        <translation>filter step %1</translation>
    </message>
    <message>
        <source>фильтр после смены топлива (%1)</source>
        <translation>filter after a change of fuel (%1)</translation>
    </message>
    <message>
        <source>Журнал %1: не прочитан</source>
        <translation>Log %1: not read</translation>
    </message>
    <message>
        <source>Журнал %1: строк данных %2, записей на бензине %3, на газе %4</source>
        <translation>Log %1: %2 data lines, %3 petrol records, %4 gas records</translation>
    </message>
    <message>
        <source>Журнал %1: строк данных %2, записей %3</source>
        <translation>Log %1: %2 data lines, %3 records</translation>
    </message>
    <message>
        <source>  отброшено: %1</source>
        <translation>  dropped: %1</translation>
    </message>
    <message>
        <source>ничего</source>
        <translation>nothing</translation>
    </message>
</context>
<context>
    <name>fuelkart::DiagnosticsTab</name>
    <message>
        <source>Температура газа (T_GAS)</source>
        <translation>Gas temperature (T_GAS)</translation>
    </message>
    <message>
        <source>Давление газа (PRESS)</source>
        <translation>Gas pressure (PRESS)</translation>
    </message>
    <message>
        <source>Температура редуктора (T_RID)</source>
        <translation>Reducer temperature (T_RID)</translation>
    </message>
    <message>
        <source>Открытие форсунок</source>
        <translation>Injector opening</translation>
    </message>
    <message>
        <source>MAP на газе</source>
        <translation>MAP on gas</translation>
    </message>
    <message>
        <source>Проверки журналов, которые отличают ошибку карты от неисправности установки, появятся здесь после расчёта (START).</source>
        <translation>The checks of the logs that tell a map error from an installation fault appear here after a run (START).</translation>
    </message>
    <message>
        <source>Метод расчёта не читает журналы газового контроллера: проверок нет.</source>
        <translation>The calculation method reads no gas-controller logs: there are no checks.</translation>
    </message>
    <message>
        <source>Ошибка смеси каждой записи на газе: её время впрыска бензина против того, что бензин даёт при тех же оборотах и MAP. Записей на газе: %1, сравнимых с бензином: %2. Неисправность находится при уровне значимости 0,001 и заметной величине; в скобках 95 % интервал.</source>
        <translation>The mixture error of each gas record: its petrol injection time against what petrol gives at the same speed and MAP. Gas records: %1, comparable with petrol: %2. A fault is found at a significance level of 0.001 and a noticeable size; in brackets the 95 % interval.</translation>
    </message>
    <message>
        <source>Нет вывода</source>
        <translation>No verdict</translation>
    </message>
    <message>
        <source>Неисправность</source>
        <translation>Fault</translation>
    </message>
    <message>
        <source>В порядке</source>
        <translation>In order</translation>
    </message>
    <message>
        <source>ошибка смеси, %</source>
        <translation>mixture error, %</translation>
    </message>
</context>
<context>
    <name>fuelkart::DriveNextView</name>
    <message>
        <source>Где ещё проехать</source>
        <translation>Where to drive next</translation>
    </message>
    <message>
        <source>Ячейки, которым не хватает записей: без числа на краю проезженной области, а при заданном «±&gt;» и с интервалом шире него. Они заштрихованы в карте и перечислены справа: первыми те, что больше всего дополнят карту.</source>
        <translation>Cells that lack samples: those without a number on the edge of the driven area and, with «±&gt;» set, those whose interval is wider than it. They are hatched in the map and listed on the right, those that complete the map most first.</translation>
    </message>
    <message>
        <source>%1 об/мин, %2 мс: интервал шире</source>
        <translation>%1 rpm, %2 ms: interval too wide</translation>
    </message>
    <message>
        <source>%1 об/мин, %2 мс: нет числа</source>
        <translation>%1 rpm, %2 ms: no number</translation>
    </message>
    <message>
        <source>Соседних ячеек с числом: %1 из 8</source>
        <translation>Neighbouring cells with a number: %1 of 8</translation>
    </message>
    <message>
        <source>… и ещё %1</source>
        <translation>… and %1 more</translation>
    </message>
    <message>
        <source>Карта проезжена вся</source>
        <translation>The whole map is driven</translation>
    </message>
</context>
<context>
    <name>fuelkart::MainWindow</name>
    <message>
        <source>Диагностика</source>
        <translation>Diagnostics</translation>
    </message>
    <message>
        <source>Сра&amp;внить карты...</source>
        <translation>Com&amp;pare maps...</translation>
    </message>
</context>
<context>
    <name>fuelkart::MapCompareDialog</name>
    <message>
        <source>Сравнить карты</source>
        <translation>Compare maps</translation>
    </message>
    <message>
        <source>Карта A...</source>
        <translation>Map A...</translation>
    </message>
    <message>
        <source>Карта B...</source>
        <translation>Map B...</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Карта A</source>
        <translation>Map A</translation>
    </message>
    <message>
        <source>Карта B</source>
        <translation>Map B</translation>
    </message>
    <message>
        <source>Изменение от A к B, %</source>
        <translation>Change from A to B, %</translation>
    </message>
    <message>
        <source>(B / A - 1) × 100 в каждой ячейке; «-» - где в одной из карт нет числа.</source>
        <translation>(B / A - 1) × 100 in each cell; «-» where either map has no number.</translation>
    </message>
    <message>
        <source>Таблицы (*.txt *.csv *.tsv)</source>
        <translation>Tables (*.txt *.csv *.tsv)</translation>
    </message>
    <message>
        <source>Все файлы (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Откройте две карты одной сетки: A - прежнюю, B - новую.</source>
        <translation>Open two maps of one grid: A the earlier, B the new one.</translation>
    </message>
</context>
<context>
    <name>fuelkart::TripFileList</name>
    <message>
        <source>Не входит в расчёт: отметьте, чтобы включить</source>
        <translation>Left out of the run: check it to include it</translation>
    </message>
</context>
<context>
    <name>methods</name>
    <message>
        <source>%1 ЭБУ: на бензине %2 %, на газе %3 % (разница %4)</source>
        <translation>ECU %1: %2 % on petrol, %3 % on gas (difference %4)</translation>
    </message>
    <message>
        <source>LTFT ЭБУ %1 %, STFT ЭБУ %2 % (записи на одном топливе)</source>
        <translation>ECU LTFT %1 %, STFT %2 % (samples on one fuel)</translation>
    </message>
    <message>
        <source>LTFT ЭБУ %1 %, STFT ЭБУ %2 % (топливо в журнале не записано)</source>
        <translation>ECU LTFT %1 %, STFT %2 % (the log does not record the fuel)</translation>
    </message>
    <message>
        <source>Ячеек у предела адаптации ±%1 %: нет</source>
        <translation>Cells near the adaptation limit ±%1 %: none</translation>
    </message>
    <message>
        <source>Ячеек у предела адаптации ±%1 %: %2, их число занижает ошибку: %3</source>
        <translation>Cells near the adaptation limit ±%1 %: %2, their numbers understate the error: %3</translation>
    </message>
    <message>
        <source>95 %: %1 … %2 %3</source>
        <translation>95 %: %1 … %2 %3</translation>
    </message>
    <message>
        <source>%/°C</source>
        <translation>%/°C</translation>
    </message>
    <message>
        <source>%/бар</source>
        <translation>%/bar</translation>
    </message>
    <message>
        <source>мс</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>бар</source>
        <translation>bar</translation>
    </message>
    <message>
        <source>температура газа, °C</source>
        <translation>gas temperature, °C</translation>
    </message>
    <message>
        <source>В журнале нет столбца T_GAS: по температуре газа вывода нет.</source>
        <translation>The log has no T_GAS column: no verdict on the gas temperature.</translation>
    </message>
    <message>
        <source>T_GAS почти не менялась (от %1 до %2 °C): по температуре газа вывода нет.</source>
        <translation>T_GAS hardly changed (from %1 to %2 °C): no verdict on the gas temperature.</translation>
    </message>
    <message>
        <source>Смесь на газе беднеет на %1 с ростом температуры газа (%2): увеличьте коррекцию по температуре газа на %1.</source>
        <translation>The mixture on gas leans by %1 as the gas temperature rises (%2): raise the gas temperature compensation by %1.</translation>
    </message>
    <message>
        <source>Смесь на газе богатеет на %1 с ростом температуры газа (%2): уменьшите коррекцию по температуре газа на %1.</source>
        <translation>The mixture on gas richens by %1 as the gas temperature rises (%2): lower the gas temperature compensation by %1.</translation>
    </message>
    <message>
        <source>Заметной зависимости ошибки смеси от температуры газа нет (%1, %2).</source>
        <translation>The mixture error does not noticeably depend on the gas temperature (%1, %2).</translation>
    </message>
    <message>
        <source>температура редуктора, °C</source>
        <translation>reducer temperature, °C</translation>
    </message>
    <message>
        <source>В журнале нет столбца T_RID: по температуре редуктора вывода нет.</source>
        <translation>The log has no T_RID column: no verdict on the reducer temperature.</translation>
    </message>
    <message>
        <source>T_RID почти не менялась (от %1 до %2 °C): по температуре редуктора вывода нет.</source>
        <translation>T_RID hardly changed (from %1 to %2 °C): no verdict on the reducer temperature.</translation>
    </message>
    <message>
        <source>Смесь на газе беднеет на %1 с ростом температуры редуктора (%2): увеличьте коррекцию по температуре редуктора на %1.</source>
        <translation>The mixture on gas leans by %1 as the reducer temperature rises (%2): raise the reducer temperature compensation by %1.</translation>
    </message>
    <message>
        <source>Смесь на газе богатеет на %1 с ростом температуры редуктора (%2): уменьшите коррекцию по температуре редуктора на %1.</source>
        <translation>The mixture on gas richens by %1 as the reducer temperature rises (%2): lower the reducer temperature compensation by %1.</translation>
    </message>
    <message>
        <source>Заметной зависимости ошибки смеси от температуры редуктора нет (%1, %2).</source>
        <translation>The mixture error does not noticeably depend on the reducer temperature (%1, %2).</translation>
    </message>
    <message>
        <source>Слишком мало записей на газе с %1: вывода нет.</source>
        <translation>Too few gas records with %1: no verdict.</translation>
    </message>
    <message>
        <source>потеря давления газа, бар</source>
        <translation>gas pressure lost, bar</translation>
    </message>
    <message>
        <source>В журнале нет столбца PRESS: по давлению газа вывода нет.</source>
        <translation>The log has no PRESS column: no verdict on the gas pressure.</translation>
    </message>
    <message>
        <source>Смесь на газе беднеет на %1 % на бар потерянного давления (%2), а под нагрузкой давление газа падает на %3 бар от нормы малой нагрузки (%4 бар): редуктор или газовый фильтр не держит давление, проверьте их.</source>
        <translation>The mixture on gas leans by %1 % per bar of pressure lost (%2), and under load the gas pressure falls %3 bar below its light-load normal (%4 bar): the reducer or the gas filter cannot hold the pressure, check them.</translation>
    </message>
    <message>
        <source>Давление газа под нагрузкой падает на %1 бар от нормы малой нагрузки (%2 бар), но смесь от этого не меняется (%3): контроллер это учитывает.</source>
        <translation>Under load the gas pressure falls %1 bar below its light-load normal (%2 bar), but the mixture does not change with it (%3): the controller allows for it.</translation>
    </message>
    <message>
        <source>Давление газа в порядке: под нагрузкой оно падает лишь на %1 бар от нормы малой нагрузки (%2 бар).</source>
        <translation>The gas pressure is in order: under load it falls only %1 bar below its light-load normal (%2 bar).</translation>
    </message>
    <message>
        <source>Давление газа в порядке: под нагрузкой оно держится на норме малой нагрузки (%1 бар).</source>
        <translation>The gas pressure is in order: under load it holds its light-load normal (%1 bar).</translation>
    </message>
    <message>
        <source>время впрыска бензина, мс</source>
        <translation>petrol injection time, ms</translation>
    </message>
    <message>
        <source>Времена впрыска на газе лежат слишком узко (от %1 до %2 мс): постоянную добавку в миллисекундах не отличить от ошибки карты.</source>
        <translation>The injection times on gas span too little (from %1 to %2 ms): an offset constant in milliseconds cannot be told from a map error.</translation>
    </message>
    <message>
        <source>Слишком мало записей на газе для проверки времени открытия форсунок.</source>
        <translation>Too few gas records to check the injector opening time.</translation>
    </message>
    <message>
        <source>Ошибка смеси постоянна в миллисекундах: %1 мс (%2), в процентах она растёт на коротких временах впрыска; увеличьте время открытия газовых форсунок на %3 мс.</source>
        <translation>The mixture error is constant in milliseconds: %1 ms (%2), in percent it grows at short injection times; raise the gas injectors' opening time by %3 ms.</translation>
    </message>
    <message>
        <source>Ошибка смеси постоянна в миллисекундах: %1 мс (%2), в процентах она растёт на коротких временах впрыска; уменьшите время открытия газовых форсунок на %3 мс.</source>
        <translation>The mixture error is constant in milliseconds: %1 ms (%2), in percent it grows at short injection times; lower the gas injectors' opening time by %3 ms.</translation>
    </message>
    <message>
        <source>Так же выглядит и MAP газового контроллера, показывающий не то: на холостом ходу его проверить не удалось.</source>
        <translation>A gas-controller MAP that reads wrong looks the same: it could not be checked at idle.</translation>
    </message>
    <message>
        <source>Заметной постоянной добавки в миллисекундах нет (%1 мс, %2): время открытия форсунок в порядке.</source>
        <translation>No noticeable offset in milliseconds (%1 ms, %2): the injector opening time is in order.</translation>
    </message>
    <message>
        <source>MAP, бар</source>
        <translation>MAP, bar</translation>
    </message>
    <message>
        <source>Слишком мало холостого хода на бензине и на газе: по MAP вывода нет.</source>
        <translation>Too little idling on petrol and on gas: no verdict on MAP.</translation>
    </message>
    <message>
        <source>На холостом ходу газовый контроллер показывает MAP на %1 бар выше, чем на бензине при тех же оборотах (%2): проверьте, куда подключён шланг опорного давления.</source>
        <translation>At idle the gas controller reads MAP %1 bar higher than on petrol at the same speed (%2): check where the reference pressure hose is connected.</translation>
    </message>
    <message>
        <source>На холостом ходу газовый контроллер показывает MAP на %1 бар ниже, чем на бензине при тех же оборотах (%2): проверьте, куда подключён шланг опорного давления.</source>
        <translation>At idle the gas controller reads MAP %1 bar lower than on petrol at the same speed (%2): check where the reference pressure hose is connected.</translation>
    </message>
    <message>
        <source>MAP на холостом ходу на бензине и на газе заметно не различается (%1 бар, %2).</source>
        <translation>MAP at idle does not noticeably differ between petrol and gas (%1 bar, %2).</translation>
    </message>
    <message>
        <source>Слишком мало записей на газе, сравнимых с бензином при тех же оборотах и MAP: вывода нет.</source>
        <translation>Too few gas records comparable with petrol at the same speed and MAP: no verdict.</translation>
    </message>
</context>
</TS>
