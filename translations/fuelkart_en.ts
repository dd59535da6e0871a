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
    <name>fuelkart::TripFileList</name>
    <message>
        <source>Не входит в расчёт: отметьте, чтобы включить</source>
        <translation>Left out of the run: check it to include it</translation>
    </message>
</context>
</TS>
