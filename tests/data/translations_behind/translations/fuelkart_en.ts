<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>Window</name>
    <message>
        <source>Окно в две строки</source>
        <translation>A window in two lines</translation>
    </message>
    <message>
        <source>Ушедший текст</source>
        <translation>A text gone from the code</translation>
    </message>
</context>
</TS>
