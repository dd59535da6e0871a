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
</context>
</TS>
