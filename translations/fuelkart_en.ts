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
    <message>
        <source>Метод 4 считает поправку по коррекциям топлива (LTFT, STFT) журнала контроллера двигателя: эту карту он не заполняет.</source>
        <translation>Method 4 computes the correction from the fuel trims (LTFT, STFT) of the engine-computer log: it does not fill this map.</translation>
    </message>
    <message>
        <source>Метод 5 считает поправку по паре журналов одной поездки - газового контроллера и контроллера двигателя: эту карту он не заполняет.</source>
        <translation>Method 5 computes the correction from a pair of logs of one trip, of the gas controller and the engine computer: it does not fill this map.</translation>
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
        <source>целое число об/мин</source>
        <translation>a whole number of rpm</translation>
    </message>
    <message>
        <source>целое число от 1</source>
        <translation>a whole number from 1</translation>
    </message>
    <message>
        <source>число, например 0,05 или 0.05</source>
        <translation>a number, e.g. 0,05 or 0.05</translation>
    </message>
    <message>
        <source>параметр --compare не читает журналы поездок: </source>
        <translation>option --compare reads no trip logs: </translation>
    </message>
    <message>
        <source>--where, --max-step или --settle</source>
        <translation>--where, --max-step or --settle</translation>
    </message>
    <message>
        <source>параметр </source>
        <translation>option </translation>
    </message>
    <message>
        <source> несовместим с --compare</source>
        <translation> does not go with --compare</translation>
    </message>
    <message>
        <source>параметр --csv-format требует --csv ФАЙЛ</source>
        <translation>option --csv-format needs --csv FILE</translation>
    </message>
    <message>
        <source>недопустимое значение --lock: </source>
        <translation>invalid value of --lock: </translation>
    </message>
    <message>
        <source> (пары время_впрыска@обороты через &apos;;&apos;, например 2,5@1500)</source>
        <translation> (pairs injection_time@rpm separated by &apos;;&apos;, e.g. 2,5@1500)</translation>
    </message>
    <message>
        <source>параметр --limit требует --limit-from ИСХОДНАЯ_КАРТА</source>
        <translation>option --limit needs --limit-from ORIGINAL_MAP</translation>
    </message>
    <message>
        <source>параметр --limit-from требует --limit P</source>
        <translation>option --limit-from needs --limit P</translation>
    </message>
    <message>
        <source>недопустимое значение --limit: </source>
        <translation>invalid value of --limit: </translation>
    </message>
    <message>
        <source> (процент от 0 до 100)</source>
        <translation> (a percentage from 0 to 100)</translation>
    </message>
    <message>
        <source> требует --apply</source>
        <translation> needs --apply</translation>
    </message>
    <message>
        <source>у параметра </source>
        <translation>option </translation>
    </message>
    <message>
        <source> нет значения</source>
        <translation> has no value</translation>
    </message>
    <message>
        <source>параметр --compare требует два файла карт</source>
        <translation>option --compare needs two map files</translation>
    </message>
    <message>
        <source>недопустимое значение </source>
        <translation>invalid value of </translation>
    </message>
    <message>
        <source>недопустимое значение --table: </source>
        <translation>invalid value of --table: </translation>
    </message>
    <message>
        <source> (kor, benz, gaz, benz-n, gaz-n или kor-ci)</source>
        <translation> (kor, benz, gaz, benz-n, gaz-n or kor-ci)</translation>
    </message>
    <message>
        <source>недопустимое значение --min-hits: </source>
        <translation>invalid value of --min-hits: </translation>
    </message>
    <message>
        <source>недопустимое значение --color: </source>
        <translation>invalid value of --color: </translation>
    </message>
    <message>
        <source> (auto, always или never)</source>
        <translation> (auto, always or never)</translation>
    </message>
    <message>
        <source>недопустимое значение --max-records: </source>
        <translation>invalid value of --max-records: </translation>
    </message>
    <message>
        <source> (от 1 до 4294967295, all или все)</source>
        <translation> (from 1 to 4294967295, all or все)</translation>
    </message>
    <message>
        <source>недопустимое значение --csv-format: </source>
        <translation>invalid value of --csv-format: </translation>
    </message>
    <message>
        <source> (semicolon, comma или excel)</source>
        <translation> (semicolon, comma or excel)</translation>
    </message>
    <message>
        <source> (100, 50, 20 или 10)</source>
        <translation> (100, 50, 20 or 10)</translation>
    </message>
    <message>
        <source>недопустимое значение --decimal: &apos;</source>
        <translation>invalid value of --decimal: &apos;</translation>
    </message>
    <message>
        <source>&apos; (один печатный символ, не цифра и не знак)</source>
        <translation>&apos; (one printable character, neither a digit nor a sign)</translation>
    </message>
    <message>
        <source>неизвестный параметр </source>
        <translation>unknown option </translation>
    </message>
    <message>
        <source>недопустимое значение --method: </source>
        <translation>invalid value of --method: </translation>
    </message>
    <message>
        <source> (от 0 до 5)</source>
        <translation> (from 0 to 5)</translation>
    </message>
    <message>
        <source>недопустимое значение --preset: </source>
        <translation>invalid value of --preset: </translation>
    </message>
    <message>
        <source> (1, 2 или 3)</source>
        <translation> (1, 2 or 3)</translation>
    </message>
    <message>
        <source>не задан ни один журнал поездки</source>
        <translation>no trip log given</translation>
    </message>
    <message>
        <source> требует --method 5</source>
        <translation> needs --method 5</translation>
    </message>
    <message>
        <source>параметр --pdf-colour требует --pdf ФАЙЛ</source>
        <translation>option --pdf-colour needs --pdf FILE</translation>
    </message>
    <message>
        <source>нет такого файла: </source>
        <translation>no such file: </translation>
    </message>
    <message>
        <source>это папка, а не журнал поездки: </source>
        <translation>this is a folder, not a trip log: </translation>
    </message>
    <message>
        <source>Впр\Об</source>
        <translation>Inj\RPM</translation>
    </message>
    <message>
        <source>выбирать не из чего</source>
        <translation>there is nothing to choose from</translation>
    </message>
    <message>
        <source>на выбор: </source>
        <translation>the choices: </translation>
    </message>
    <message>
        <source>Диагностика: метод не читает журналы газового контроллера.
</source>
        <translation>Diagnostics: the method reads no gas-controller logs.
</translation>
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
        <translation>fine</translation>
    </message>
    <message>
        <source>Файл </source>
        <translation>File </translation>
    </message>
    <message>
        <source> не записан</source>
        <translation> not written</translation>
    </message>
    <message>
        <source>файл </source>
        <translation>file </translation>
    </message>
    <message>
        <source> - это входной файл </source>
        <translation> is the input file </translation>
    </message>
    <message>
        <source> и </source>
        <translation> and </translation>
    </message>
    <message>
        <source> указывают один файл </source>
        <translation> name one file </translation>
    </message>
    <message>
        <source>fuelkart-cli: Не удалось записать стандартный вывод: </source>
        <translation>fuelkart-cli: Could not write standard output: </translation>
    </message>
    <message>
        <source> не записан: </source>
        <translation> not written: </translation>
    </message>
    <message>
        <source> не записан: в этой сборке нет вывода PDF</source>
        <translation> not written: this build has no PDF output</translation>
    </message>
    <message>
        <source>fuelkart-cli: расчёт не выполнен, файлы не записаны: </source>
        <translation>fuelkart-cli: the run failed, no files written: </translation>
    </message>
    <message>
        <source>карт </source>
        <translation>of the maps </translation>
    </message>
    <message>
        <source> не совпадают</source>
        <translation> differ</translation>
    </message>
    <message>
        <source>в </source>
        <translation>in </translation>
    </message>
    <message>
        <source>неизвестная точка в --lock: </source>
        <translation>unknown point in --lock: </translation>
    </message>
    <message>
        <source> (в </source>
        <translation> (in </translation>
    </message>
    <message>
        <source> нет </source>
        <translation> there is no </translation>
    </message>
    <message>
        <source>параметр --apply требует --apply-out ФАЙЛ</source>
        <translation>option --apply needs --apply-out FILE</translation>
    </message>
    <message>
        <source>параметр --apply-out требует --apply КАРТА</source>
        <translation>option --apply-out needs --apply MAP</translation>
    </message>
    <message>
        <source>недопустимое значение --cap: </source>
        <translation>invalid value of --cap: </translation>
    </message>
    <message>
        <source>файл --apply-out </source>
        <translation>the file of --apply-out </translation>
    </message>
    <message>
        <source> - это карта --apply </source>
        <translation> is the map of --apply </translation>
    </message>
    <message>
        <source>исходной карты </source>
        <translation>of the original map </translation>
    </message>
    <message>
        <source> не совпадают с картой </source>
        <translation> differ from the map </translation>
    </message>
    <message>
        <source> не записан: в этой сборке нет вывода PNG</source>
        <translation> not written: this build has no PNG output</translation>
    </message>
</context>
<context>
    <name>core</name>
    <message>
        <source>Вручную</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>2-10 шаг 0,5</source>
        <translation>2-10 step 0,5</translation>
    </message>
    <message>
        <source>2-18 шаг 0,5</source>
        <translation>2-18 step 0,5</translation>
    </message>
    <message>
        <source> записей </source>
        <translation> samples </translation>
    </message>
    <message>
        <source>записей </source>
        <translation>samples </translation>
    </message>
    <message>
        <source>, меньше минимума </source>
        <translation>, below the minimum </translation>
    </message>
    <message>
        <source>нет бензиновых записей в окнах ячейки</source>
        <translation>no petrol samples in the cell&apos;s windows</translation>
    </message>
    <message>
        <source>бензиновых</source>
        <translation>petrol</translation>
    </message>
    <message>
        <source>нет бензиновых записей при MAP ячейки</source>
        <translation>no petrol samples at the cell&apos;s MAP</translation>
    </message>
    <message>
        <source>бензиновых записей при MAP ячейки </source>
        <translation>petrol samples at the cell&apos;s MAP </translation>
    </message>
    <message>
        <source>нет газовых записей при соответствующем давлении</source>
        <translation>no gas samples at the matching pressure</translation>
    </message>
    <message>
        <source>нет записей в окнах ячейки</source>
        <translation>no samples in the cell&apos;s windows</translation>
    </message>
    <message>
        <source>газовых</source>
        <translation>gas</translation>
    </message>
    <message>
        <source>Значение: </source>
        <translation>Value: </translation>
    </message>
    <message>
        <source>
Бензиновых записей: </source>
        <translation>
Petrol samples: </translation>
    </message>
    <message>
        <source>, разброс: </source>
        <translation>, spread: </translation>
    </message>
    <message>
        <source>
Бензиновых записей при MAP ячейки: </source>
        <translation>
Petrol samples at the cell&apos;s MAP: </translation>
    </message>
    <message>
        <source>
Газовых записей: </source>
        <translation>
Gas samples: </translation>
    </message>
    <message>
        <source>
Записей: </source>
        <translation>
Samples: </translation>
    </message>
    <message>
        <source>
Интервал: </source>
        <translation>
Interval: </translation>
    </message>
    <message>
        <source>
Почему «-»: </source>
        <translation>
Why «-»: </translation>
    </message>
    <message>
        <source>значение вне допустимого диапазона</source>
        <translation>the value is out of the allowed range</translation>
    </message>
    <message>
        <source>файлы обоих контроллеров уже определены, для выбора других нажмите «Очистить»</source>
        <translation>the files of both controllers are already detected; to choose others press «Clear»</translation>
    </message>
    <message>
        <source>файл данных газового контроллера уже определён, для выбора другого нажмите «Очистить»</source>
        <translation>the gas-controller file is already detected; to choose another press «Clear»</translation>
    </message>
    <message>
        <source>файл данных контроллера двигателя уже определён, для выбора другого нажмите «Очистить»</source>
        <translation>the engine-computer file is already detected; to choose another press «Clear»</translation>
    </message>
    <message>
        <source>файл не открывается</source>
        <translation>the file does not open</translation>
    </message>
    <message>
        <source>в первых строках нет заголовка журнала газового контроллера или контроллера двигателя</source>
        <translation>the first lines hold no header of a gas-controller or engine-computer log</translation>
    </message>
    <message>
        <source>журнал газового контроллера (столбцы GIRI, BENZ и GAS через табуляцию)</source>
        <translation>a gas-controller log (columns GIRI, BENZ and GAS separated by tabs)</translation>
    </message>
    <message>
        <source>журнал контроллера двигателя (столбцы оборотов двигателя и коррекции топлива)</source>
        <translation>an engine-computer log (columns of engine speed and fuel trim)</translation>
    </message>
    <message>
        <source>Метод 5 читает два журнала одной поездки, а не определён ни один: нужны </source>
        <translation>Method 5 reads two logs of one trip, and neither is detected: it needs </translation>
    </message>
    <message>
        <source> и </source>
        <translation> and </translation>
    </message>
    <message>
        <source>Метод 5 читает два журнала одной поездки, а не определён </source>
        <translation>Method 5 reads two logs of one trip, and not detected is </translation>
    </message>
    <message>
        <source>Подходящих данных не найдено в файле </source>
        <translation>No suitable data found in the file </translation>
    </message>
    <message>
        <source>Не найдено данных в файле </source>
        <translation>No data found in the file </translation>
    </message>
    <message>
        <source>нет сравнения в &apos;</source>
        <translation>no comparison in &apos;</translation>
    </message>
    <message>
        <source>&apos; (ИМЯ ОП ЧИСЛО, ОП одно из &lt; &lt;= &gt; &gt;= = !=)</source>
        <translation>&apos; (NAME OP NUMBER, OP one of &lt; &lt;= &gt; &gt;= = !=)</translation>
    </message>
    <message>
        <source>неизвестное сравнение &apos;</source>
        <translation>unknown comparison &apos;</translation>
    </message>
    <message>
        <source>&apos; (одно из &lt; &lt;= &gt; &gt;= = !=)</source>
        <translation>&apos; (one of &lt; &lt;= &gt; &gt;= = !=)</translation>
    </message>
    <message>
        <source>нет имени столбца в &apos;</source>
        <translation>no column name in &apos;</translation>
    </message>
    <message>
        <source>значение &apos;</source>
        <translation>value &apos;</translation>
    </message>
    <message>
        <source>&apos; - не число</source>
        <translation>&apos; is not a number</translation>
    </message>
    <message>
        <source>в &apos;</source>
        <translation>&apos;</translation>
    </message>
    <message>
        <source>&apos; нужны имя столбца и наибольший шаг (ИМЯ ШАГ)</source>
        <translation>&apos; needs a column name and the largest step (NAME STEP)</translation>
    </message>
    <message>
        <source>шаг &apos;</source>
        <translation>step &apos;</translation>
    </message>
    <message>
        <source>&apos; отрицателен</source>
        <translation>&apos; is negative</translation>
    </message>
    <message>
        <source>количество &apos;</source>
        <translation>count &apos;</translation>
    </message>
    <message>
        <source>&apos; - не целое число</source>
        <translation>&apos; is not a whole number</translation>
    </message>
    <message>
        <source>&apos; отрицательно</source>
        <translation>&apos; is negative</translation>
    </message>
    <message>
        <source>&apos; слишком велико</source>
        <translation>&apos; is too large</translation>
    </message>
    <message>
        <source>строка</source>
        <translation>line</translation>
    </message>
    <message>
        <source>строки</source>
        <translation>lines</translation>
    </message>
    <message>
        <source>строк</source>
        <translation>lines</translation>
    </message>
    <message>
        <source>отброшена </source>
        <translation>dropped </translation>
    </message>
    <message>
        <source>отброшены </source>
        <translation>dropped </translation>
    </message>
    <message>
        <source>отброшено </source>
        <translation>dropped </translation>
    </message>
    <message>
        <source>Ошибка доступа к файлу </source>
        <translation>Cannot access the file </translation>
    </message>
    <message>
        <source>табуляция</source>
        <translation>tab</translation>
    </message>
    <message>
        <source>первая строка: «</source>
        <translation>first line: «</translation>
    </message>
    <message>
        <source>его читают метод 4 и метод 5 (вместе с журналом газового контроллера)</source>
        <translation>methods 4 and 5 (with a gas-controller log) read it</translation>
    </message>
    <message>
        <source>его читает метод 5 (вместе с журналом газового контроллера); для метода 4 в нём нет столбца времени впрыска</source>
        <translation>method 5 (with a gas-controller log) reads it; for method 4 it has no injection-time column</translation>
    </message>
    <message>
        <source>это папка, выберите файлы журналов в ней</source>
        <translation>this is a folder; choose the log files in it</translation>
    </message>
    <message>
        <source>файл не найден</source>
        <translation>file not found</translation>
    </message>
    <message>
        <source>это не обычный файл, выберите файл журнала</source>
        <translation>this is not a regular file; choose a log file</translation>
    </message>
    <message>
        <source>в файле нет строк, выберите журнал с записями</source>
        <translation>the file has no lines; choose a log with records</translation>
    </message>
    <message>
        <source>это не текстовый журнал, выберите журнал поездки</source>
        <translation>this is not a text log; choose a trip log</translation>
    </message>
    <message>
        <source>в журнале только строка заголовка, выберите журнал с записями</source>
        <translation>the log has only a header line; choose a log with records</translation>
    </message>
    <message>
        <source>В файле нет строк.</source>
        <translation>The file has no lines.</translation>
    </message>
    <message>
        <source>Это не текстовый журнал.</source>
        <translation>This is not a text log.</translation>
    </message>
    <message>
        <source>Это журнал контроллера двигателя: </source>
        <translation>This is an engine-computer log: </translation>
    </message>
    <message>
        <source>Ожидалась строка заголовка со столбцами GIRI, BENZ, GAS и MAP через табуляцию в первых четырёх строках</source>
        <translation>Expected a header line with the columns GIRI, BENZ, GAS and MAP separated by tabs in the first four lines</translation>
    </message>
    <message>
        <source>; заголовок найден в строке </source>
        <translation>; the header was found in line </translation>
    </message>
    <message>
        <source>; в заголовке нет столбца MAP.</source>
        <translation>; the header has no MAP column.</translation>
    </message>
    <message>
        <source>; столбец заголовка стоит в первом поле, а оно не читается.</source>
        <translation>; a header column stands in the first field, which is not read.</translation>
    </message>
    <message>
        <source>; в заголовке меньше четырёх полей.</source>
        <translation>; the header has fewer than four fields.</translation>
    </message>
    <message>
        <source>; найден разделитель </source>
        <translation>; found the separator </translation>
    </message>
    <message>
        <source>, ожидалась табуляция.</source>
        <translation>, expected a tab.</translation>
    </message>
    <message>
        <source> (разделитель </source>
        <translation> (separator </translation>
    </message>
    <message>
        <source>В файле </source>
        <translation>The file </translation>
    </message>
    <message>
        <source> нет столбца </source>
        <translation> has no column of </translation>
    </message>
    <message>
        <source>: метод 4 его требует; для этого журнала подходит метод 5 вместе с журналом газового контроллера.</source>
        <translation>: method 4 needs it; this log suits method 5 together with a gas-controller log.</translation>
    </message>
    <message>
        <source>Ожидалась строка заголовка со столбцами оборотов двигателя, кратковременной коррекции топлива и времени впрыска (не в первом поле) в первых девяти строках; </source>
        <translation>Expected a header line with the columns of engine speed, short-term fuel trim and injection time (not in the first field) in the first nine lines; </translation>
    </message>
    <message>
        <source>в файле нет строк</source>
        <translation>the file has no lines</translation>
    </message>
    <message>
        <source>это не текстовый журнал</source>
        <translation>this is not a text log</translation>
    </message>
    <message>
        <source>есть столбец оборотов двигателя, но нет столбца коррекции топлива банка 1</source>
        <translation>there is an engine-speed column but no fuel-trim column of bank 1</translation>
    </message>
    <message>
        <source>ожидался журнал газового контроллера (GIRI, BENZ, GAS через табуляцию) или журнал контроллера двигателя (обороты и коррекция топлива); </source>
        <translation>expected a gas-controller log (GIRI, BENZ, GAS separated by tabs) or an engine-computer log (engine speed and fuel trim); </translation>
    </message>
    <message>
        <source>среднему времени впрыска (оригинальный макрос)</source>
        <translation>mean injection time (the original macro)</translation>
    </message>
    <message>
        <source>среднему значению MAP</source>
        <translation>mean MAP</translation>
    </message>
    <message>
        <source>аппроксимации данных</source>
        <translation>approximation of the data</translation>
    </message>
    <message>
        <source>таблице МАР</source>
        <translation>MAP table</translation>
    </message>
    <message>
        <source>данным коррекции контроллера двигателя</source>
        <translation>engine-computer fuel trims</translation>
    </message>
    <message>
        <source>данным двух контроллеров</source>
        <translation>two controllers</translation>
    </message>
    <message>
        <source> (сборка </source>
        <translation> (build </translation>
    </message>
    <message>
        <source>Файл данных газового контроллера не открыт</source>
        <translation>No gas-controller file open</translation>
    </message>
    <message>
        <source>Файл данных контроллера двигателя не открыт</source>
        <translation>No engine-computer file open</translation>
    </message>
    <message>
        <source>Ошибка загрузки файла настроек!</source>
        <translation>Error loading the settings file!</translation>
    </message>
    <message>
        <source>Точки времени впрыска: </source>
        <translation>Injection-time points: </translation>
    </message>
    <message>
        <source>Ошибка в данных времени впрыска!</source>
        <translation>Error in the injection-time data!</translation>
    </message>
    <message>
        <source>Слишком мало точек времени впрыска.</source>
        <translation>Too few injection-time points.</translation>
    </message>
    <message>
        <source>Ошибка настройки оборотов!</source>
        <translation>Error in the RPM set-up!</translation>
    </message>
    <message>
        <source>Точки оборотов: </source>
        <translation>RPM points: </translation>
    </message>
    <message>
        <source>Определён файл данных контроллера двигателя:</source>
        <translation>Detected the engine-computer file:</translation>
    </message>
    <message>
        <source>Определён файл данных газового контроллера:</source>
        <translation>Detected the gas-controller file:</translation>
    </message>
    <message>
        <source>Файл не принят: </source>
        <translation>File refused: </translation>
    </message>
    <message>
        <source>Ошибка доступа к файлу данных контроллера двигателя.</source>
        <translation>Cannot access the engine-computer file.</translation>
    </message>
    <message>
        <source>Ошибка чтения файла данных контроллера двигателя.</source>
        <translation>Error reading the engine-computer file.</translation>
    </message>
    <message>
        <source>Ошибка чтения заголовка файла данных контроллера двигателя.</source>
        <translation>Error reading the header of the engine-computer file.</translation>
    </message>
    <message>
        <source>Ошибка данных STFT контроллера двигателя.</source>
        <translation>Error in the engine computer&apos;s STFT data.</translation>
    </message>
    <message>
        <source>Загрузка: </source>
        <translation>Loading: </translation>
    </message>
    <message>
        <source>Записей движения на бензине: </source>
        <translation>Driving records on petrol: </translation>
    </message>
    <message>
        <source> (!максимум!)</source>
        <translation> (!maximum!)</translation>
    </message>
    <message>
        <source>Записей движения на газе: </source>
        <translation>Driving records on gas: </translation>
    </message>
    <message>
        <source>Недостаточно данных!</source>
        <translation>Not enough data!</translation>
    </message>
    <message>
        <source>Нет данных MAP для бензина!</source>
        <translation>No MAP data for petrol!</translation>
    </message>
    <message>
        <source>Нет данных MAP для газа!</source>
        <translation>No MAP data for gas!</translation>
    </message>
    <message>
        <source>Данные MAP нормализованы для </source>
        <translation>MAP data normalised for </translation>
    </message>
    <message>
        <source> из </source>
        <translation> of </translation>
    </message>
    <message>
        <source> точек.</source>
        <translation> points.</translation>
    </message>
    <message>
        <source>, строка </source>
        <translation>, line </translation>
    </message>
    <message>
        <source>нет знака &quot;=&quot;, строка пропущена</source>
        <translation>no &quot;=&quot; sign, line skipped</translation>
    </message>
    <message>
        <source>неверное значение </source>
        <translation>invalid value </translation>
    </message>
    <message>
        <source>&quot;, строка пропущена</source>
        <translation>&quot;, line skipped</translation>
    </message>
    <message>
        <source>&quot;, взято </source>
        <translation>&quot;, taken </translation>
    </message>
    <message>
        <source>Не удалось прочитать файл настроек </source>
        <translation>Could not read the settings file </translation>
    </message>
    <message>
        <source>Файл настроек </source>
        <translation>The settings file </translation>
    </message>
    <message>
        <source> записан без последних строк (</source>
        <translation> was written without its last lines (</translation>
    </message>
    <message>
        <source>): с ними он был бы больше 1 МиБ и не читался бы</source>
        <translation>): with them it would be larger than 1 MiB and could not be read</translation>
    </message>
    <message>
        <source>Столбец &quot;</source>
        <translation>Column &quot;</translation>
    </message>
    <message>
        <source>&quot; фильтра не найден ни в одном журнале.</source>
        <translation>&quot; of a filter is in none of the logs.</translation>
    </message>
    <message>
        <source>Фильтр </source>
        <translation>Filter </translation>
    </message>
    <message>
        <source>Фильтр шаг </source>
        <translation>Filter step </translation>
    </message>
    <message>
        <source> после смены топлива: </source>
        <translation> after a change of fuel: </translation>
    </message>
    <message>
        <source>не применяется к журналам контроллера двигателя</source>
        <translation>not applied to engine-computer logs</translation>
    </message>
    <message>
        <source>Загрузка &quot;</source>
        <translation>Loading &quot;</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Ошибка: </source>
        <translation>Error: </translation>
    </message>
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
    <message>
        <source>Это журнал газового контроллера, а методу 4 нужен журнал контроллера двигателя (CSV с оборотами, коррекцией топлива и временем впрыска). Журнал газового контроллера читают методы 0–3 и метод 5 (вместе с журналом контроллера двигателя).</source>
        <translation>This is a gas-controller log, and method 4 needs an engine-computer log (CSV with engine speed, fuel trim and injection time). Methods 0–3 and method 5 (with an engine-computer log) read a gas-controller log.</translation>
    </message>
    <message>
        <source>файл уже есть</source>
        <translation>the file exists already</translation>
    </message>
    <message>
        <source>Не удалось записать файл </source>
        <translation>Could not write the file </translation>
    </message>
    <message>
        <source>на месте временного файла </source>
        <translation>in place of the temporary file </translation>
    </message>
    <message>
        <source> стоит папка; удалите или переименуйте её</source>
        <translation> there is a folder; remove or rename it</translation>
    </message>
    <message>
        <source>нет доступа</source>
        <translation>access denied</translation>
    </message>
    <message>
        <source>нет места на диске</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>папка или файл не найдены</source>
        <translation>folder or file not found</translation>
    </message>
    <message>
        <source>только для чтения</source>
        <translation>read-only</translation>
    </message>
    <message>
        <source>канал никто не читает</source>
        <translation>nobody reads the pipe</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>this is not a regular file</translation>
    </message>
    <message>
        <source>это папка</source>
        <translation>this is a folder</translation>
    </message>
    <message>
        <source>файловая система только для чтения</source>
        <translation>read-only file system</translation>
    </message>
    <message>
        <source>файл или папка не найдены</source>
        <translation>file or folder not found</translation>
    </message>
    <message>
        <source>часть пути не является папкой</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>слишком длинное имя</source>
        <translation>the name is too long</translation>
    </message>
    <message>
        <source>файл слишком велик</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>Не удалось создать папку </source>
        <translation>Could not make the folder </translation>
    </message>
    <message>
        <source>там уже есть файл</source>
        <translation>a file is there already</translation>
    </message>
    <message>
        <source>нет такого файла</source>
        <translation>no such file</translation>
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
        <source>Расчёт методом аппроксимации...</source>
        <translation>Computing by approximation...</translation>
    </message>
    <message>
        <source>Фильтр по времени впрыска: </source>
        <translation>Injection-time filter: </translation>
    </message>
    <message>
        <source> мс</source>
        <translation> ms</translation>
    </message>
    <message>
        <source>Расчёт карты бензина...</source>
        <translation>Computing the petrol map...</translation>
    </message>
    <message>
        <source>Расчёт карты газа и изменений...</source>
        <translation>Computing the gas and correction maps...</translation>
    </message>
    <message>
        <source>Расчёт по оригинальному макросу...</source>
        <translation>Computing by the original macro...</translation>
    </message>
    <message>
        <source>Расчёт по средним значениям МАР...</source>
        <translation>Computing by mean MAP values...</translation>
    </message>
    <message>
        <source>Расчёт по коррекциям контроллера двигателя...</source>
        <translation>Computing by the engine computer&apos;s fuel trims...</translation>
    </message>
    <message>
        <source>Загружено записей движения: </source>
        <translation>Driving records loaded: </translation>
    </message>
    <message>
        <source> (!максимум!)</source>
        <translation> (!maximum!)</translation>
    </message>
    <message>
        <source>Недостаточно данных!</source>
        <translation>Not enough data!</translation>
    </message>
    <message>
        <source>Построение таблицы...</source>
        <translation>Building the table...</translation>
    </message>
    <message>
        <source>Расчёт по таблице MAP...</source>
        <translation>Computing by the MAP table...</translation>
    </message>
    <message>
        <source>Построение бензиновой карты MAP...</source>
        <translation>Building the petrol MAP map...</translation>
    </message>
    <message>
        <source>Рассчёт краты изменений...</source>
        <translation>Computing the correction map...</translation>
    </message>
    <message>
        <source>Начало: </source>
        <translation>Start: </translation>
    </message>
    <message>
        <source>Минимум записей в ячейке: </source>
        <translation>Minimum samples in a cell: </translation>
    </message>
    <message>
        <source>, ячеек с меньшим числом записей: </source>
        <translation>, cells with fewer samples: </translation>
    </message>
    <message>
        <source>Завершение: </source>
        <translation>End: </translation>
    </message>
    <message>
        <source>Расчёт прерван</source>
        <translation>Run stopped</translation>
    </message>
    <message>
        <source>Недостаточно памяти для расчёта</source>
        <translation>Not enough memory for the run</translation>
    </message>
    <message>
        <source>Недостаточно памяти для чтения журнала </source>
        <translation>Not enough memory to read the log </translation>
    </message>
    <message>
        <source>Не определены все необходимые исходные данные.</source>
        <translation>Not all the input data needed is set.</translation>
    </message>
    <message>
        <source>Ошибка доступа к файлу данных газового контроллера.</source>
        <translation>Cannot access the gas-controller file.</translation>
    </message>
    <message>
        <source>Ошибка чтения файла данных газового контроллера.</source>
        <translation>Error reading the gas-controller file.</translation>
    </message>
    <message>
        <source>Загрузка: </source>
        <translation>Loading: </translation>
    </message>
    <message>
        <source>Записей газового контроллера: </source>
        <translation>Gas-controller records: </translation>
    </message>
    <message>
        <source>Записей контроллера двигателя: </source>
        <translation>Engine-computer records: </translation>
    </message>
    <message>
        <source>Подбор коэффициентов синхронизации данных. Подождите...</source>
        <translation>Searching the synchronisation coefficients. Please wait...</translation>
    </message>
    <message>
        <source>Коэффициенты: K = </source>
        <translation>Coefficients: K = </translation>
    </message>
    <message>
        <source>.   Средняя разность оборотов: </source>
        <translation>.   Mean RPM difference: </translation>
    </message>
    <message>
        <source>Данные не синхронизированы!</source>
        <translation>The data are not synchronised!</translation>
    </message>
    <message>
        <source>Расчёт по данным двух контроллеров...</source>
        <translation>Computing by two controllers...</translation>
    </message>
    <message>
        <source>Задан некорректный коэффициент &quot;К&quot; !</source>
        <translation>Invalid coefficient &quot;K&quot; given!</translation>
    </message>
    <message>
        <source>Дельта впрыска: +</source>
        <translation>Injection delta: +</translation>
    </message>
    <message>
        <source>Дельта оборотов: +</source>
        <translation>RPM delta: +</translation>
    </message>
    <message>
        <source>Дельта MAP: +</source>
        <translation>MAP delta: +</translation>
    </message>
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
        <translation>The mixture error is constant in milliseconds: %1 ms (%2), in percent it grows at short injection times; raise the gas injectors&apos; opening time by %3 ms.</translation>
    </message>
    <message>
        <source>Ошибка смеси постоянна в миллисекундах: %1 мс (%2), в процентах она растёт на коротких временах впрыска; уменьшите время открытия газовых форсунок на %3 мс.</source>
        <translation>The mixture error is constant in milliseconds: %1 ms (%2), in percent it grows at short injection times; lower the gas injectors&apos; opening time by %3 ms.</translation>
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
<context>
    <name>output</name>
    <message>
        <source>Впр.\Об.</source>
        <translation>Inj.\RPM</translation>
    </message>
    <message>
        <source>Нет данных для печати!</source>
        <translation>No data to print!</translation>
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
        <source>Число бензиновых записей</source>
        <translation>Petrol sample counts</translation>
    </message>
    <message>
        <source>Число газовых записей</source>
        <translation>Gas sample counts</translation>
    </message>
    <message>
        <source>Интервалы поправок (95 %)</source>
        <translation>Correction intervals (95 %)</translation>
    </message>
    <message>
        <source>Данные карты изменений от </source>
        <translation>Correction map data of </translation>
    </message>
    <message>
        <source>Впр\Об</source>
        <translation>Inj\RPM</translation>
    </message>
    <message>
        <source>Новая карта газа сохранена в файл </source>
        <translation>The new gas map was saved to the file </translation>
    </message>
    <message>
        <source>: изменено ячеек </source>
        <translation>: cells changed </translation>
    </message>
    <message>
        <source>, ограничено ±</source>
        <translation>, capped at ±</translation>
    </message>
    <message>
        <source>, карта изменений сглажена</source>
        <translation>, correction map smoothed</translation>
    </message>
    <message>
        <source>, закреплено ячеек: </source>
        <translation>, cells locked: </translation>
    </message>
    <message>
        <source>, удержано в пределах ±</source>
        <translation>, held within ±</translation>
    </message>
    <message>
        <source> % исходной карты: </source>
        <translation> % of the original map: </translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Печать карты изменений в цвете...</source>
        <translation>Printing the correction map in colour...</translation>
    </message>
    <message>
        <source>Печать карты изменений ч/б...</source>
        <translation>Printing the correction map in black and white...</translation>
    </message>
    <message>
        <source>Подготовка к печати таблицы...</source>
        <translation>Preparing the table for printing...</translation>
    </message>
    <message>
        <source>Печать...</source>
        <translation>Printing...</translation>
    </message>
    <message>
        <source>Готово.</source>
        <translation>Done.</translation>
    </message>
    <message>
        <source>Отчёт сохранён в файл </source>
        <translation>The report was saved to the file </translation>
    </message>
    <message>
        <source>Таблица сохранена в файл CSV </source>
        <translation>The table was saved to the CSV file </translation>
    </message>
    <message>
        <source>Данные сохранены в текстовый файл </source>
        <translation>The data were saved to the text file </translation>
    </message>
    <message>
        <source>Сохранение данных</source>
        <translation>Saving the data</translation>
    </message>
    <message>
        <source>Файл существует. Переписать?</source>
        <translation>The file exists. Overwrite it?</translation>
    </message>
    <message>
        <source>нет таблицы: первая строка - точки оборотов, первый столбец - точки времени впрыска</source>
        <translation>no table: the first row holds the RPM points, the first column the injection-time points</translation>
    </message>
    <message>
        <source>строка </source>
        <translation>line </translation>
    </message>
    <message>
        <source>, столбец </source>
        <translation>, column </translation>
    </message>
    <message>
        <source>не найден разделитель ячеек (табуляция, «;» или «,»)</source>
        <translation>no cell separator found (tab, «;» or «,»)</translation>
    </message>
    <message>
        <source>кавычка не закрыта</source>
        <translation>a quote is not closed</translation>
    </message>
    <message>
        <source>нет точек оборотов</source>
        <translation>no RPM points</translation>
    </message>
    <message>
        <source>в строке </source>
        <translation>the line has </translation>
    </message>
    <message>
        <source> ячеек, в заголовке </source>
        <translation> cells, the heading </translation>
    </message>
    <message>
        <source>лишняя ячейка </source>
        <translation>extra cell </translation>
    </message>
    <message>
        <source>: в заголовке </source>
        <translation>: the heading has </translation>
    </message>
    <message>
        <source> ячеек</source>
        <translation> cells</translation>
    </message>
    <message>
        <source> - не число</source>
        <translation> is not a number</translation>
    </message>
    <message>
        <source>нет точки оборотов</source>
        <translation>no RPM point</translation>
    </message>
    <message>
        <source>нет точки времени впрыска</source>
        <translation>no injection-time point</translation>
    </message>
    <message>
        <source>нет строк с точками времени впрыска</source>
        <translation>no lines with injection-time points</translation>
    </message>
    <message>
        <source>Точки </source>
        <translation>The points of </translation>
    </message>
    <message>
        <source> нет точки </source>
        <translation> lack the point </translation>
    </message>
    <message>
        <source> лишняя точка </source>
        <translation> have an extra point </translation>
    </message>
    <message>
        <source>оборотов</source>
        <translation>RPM</translation>
    </message>
    <message>
        <source>столбец</source>
        <translation>column</translation>
    </message>
    <message>
        <source>времени впрыска</source>
        <translation>injection time</translation>
    </message>
    <message>
        <source>строка</source>
        <translation>line</translation>
    </message>
    <message>
        <source>Файл </source>
        <translation>File </translation>
    </message>
    <message>
        <source> слишком велик для карты газа</source>
        <translation> is too large for a gas map</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл </source>
        <translation>Could not read the file </translation>
    </message>
    <message>
        <source>Цвет поправки, %:</source>
        <translation>Correction colour, %:</translation>
    </message>
</context>
</TS>
