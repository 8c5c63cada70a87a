<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Stands in for the catalogue of Qt's German texts that Qt's deployment tool puts
     beside the program in a Windows package (translations/qt_de.qm). Its one text is not
     Qt's, so that a test sees which catalogue the program took. -->
<TS version="2.1" language="de_DE">
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Usage: %1</source>
        <translation>Aufruf (Qt-Texte aus dem Programmordner): %1</translation>
    </message>
</context>
</TS>
