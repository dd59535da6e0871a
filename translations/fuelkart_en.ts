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
</TS>
