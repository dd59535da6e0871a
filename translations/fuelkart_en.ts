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
    <name>fuelkart::MainWindow</name>
    <message>
        <source>Диагностика</source>
        <translation>Diagnostics</translation>
    </message>
</context>
</TS>
