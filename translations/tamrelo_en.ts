<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>Banner</name>
    <message>
        <source>Fuchsjagd-Sender vorbereiten</source>
        <translation>Prepare fox hunt transmitters</translation>
    </message>
</context>
<context>
    <name>Caption</name>
    <message>
        <source>RealTimeClock</source>
        <translation>Fox clock</translation>
    </message>
    <message>
        <source>Systemzeit</source>
        <translation>System time</translation>
    </message>
    <message>
        <source>Startzeit / Datum</source>
        <translation>Start time / day</translation>
    </message>
    <message>
        <source>Tag:</source>
        <translation>Day:</translation>
    </message>
    <message>
        <source>Zeit:</source>
        <translation>Time:</translation>
    </message>
    <message>
        <source>Fuchs Kennung</source>
        <translation>Fox ID</translation>
    </message>
    <message>
        <source>Sendezeit</source>
        <translation>TX time</translation>
    </message>
    <message>
        <source>Sek</source>
        <translation>sec</translation>
    </message>
    <message>
        <source>Fuchsanzahl</source>
        <translation>Foxes</translation>
    </message>
    <message>
        <source>Durchläufe</source>
        <translation>Cycles</translation>
    </message>
    <message>
        <source>Programm: Tamrelo-Entwickler</source>
        <translation>Program: Tamrelo developers</translation>
    </message>
    <message>
        <source>Serielle Schnittstelle</source>
        <translation>Serial port</translation>
    </message>
    <message>
        <source>System Zeit</source>
        <translation>System time</translation>
    </message>
    <message>
        <source>Real Time Clock</source>
        <translation>Fox clock</translation>
    </message>
</context>
<context>
    <name>ClockTestWindow</name>
    <message>
        <source>Tag der Systemzeit (RTC Test)</source>
        <translation>Day of the system time (RTC Test)</translation>
    </message>
    <message>
        <source>Stunde der Systemzeit (RTC Test)</source>
        <translation>Hour of the system time (RTC Test)</translation>
    </message>
    <message>
        <source>Minute der Systemzeit (RTC Test)</source>
        <translation>Minute of the system time (RTC Test)</translation>
    </message>
    <message>
        <source>Sekunde der Systemzeit (RTC Test)</source>
        <translation>Second of the system time (RTC Test)</translation>
    </message>
    <message>
        <source>Tag der Senderuhr (RTC Test)</source>
        <translation>Day of the fox clock (RTC Test)</translation>
    </message>
    <message>
        <source>Stunde der Senderuhr (RTC Test)</source>
        <translation>Hour of the fox clock (RTC Test)</translation>
    </message>
    <message>
        <source>Minute der Senderuhr (RTC Test)</source>
        <translation>Minute of the fox clock (RTC Test)</translation>
    </message>
    <message>
        <source>Sekunde der Senderuhr (RTC Test)</source>
        <translation>Second of the fox clock (RTC Test)</translation>
    </message>
    <message>
        <source>RTC Test</source>
        <translation>RTC Test</translation>
    </message>
    <message>
        <source>Messung</source>
        <translation>Measurement</translation>
    </message>
    <message>
        <source>&amp;Stellen</source>
        <translation>&amp;Set</translation>
    </message>
    <message>
        <source>S&amp;tart</source>
        <translation>S&amp;tart</translation>
    </message>
    <message>
        <source>St&amp;op</source>
        <translation>St&amp;op</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Öffnet beim Start die Schnittstelle &lt;Name&gt; statt COM1.</source>
        <translation>Opens the port &lt;name&gt; at start instead of COM1.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>name</translation>
    </message>
    <message>
        <source>Sprache der Oberfläche: de (Deutsch) oder en (Englisch); ohne die Option die des Systems.</source>
        <translation>Language of the user interface: de (German) or en (English); without the option the system&apos;s.</translation>
    </message>
    <message>
        <source>Zeigt die Version und endet.</source>
        <translation>Shows the version and exits.</translation>
    </message>
    <message>
        <source>Zeigt diese Hilfe und endet.</source>
        <translation>Shows this help and exits.</translation>
    </message>
    <message>
        <source>Bereitet die Sender einer Amateurfunk-Fuchsjagd über eine serielle Leitung vor.</source>
        <translation>Prepares the transmitters of an amateur radio fox hunt (ARDF) over a serial line.</translation>
    </message>
    <message>
        <source>Option „%1“ braucht einen Wert</source>
        <translation>Option &apos;%1&apos; needs a value</translation>
    </message>
    <message>
        <source>Option „%1“ nimmt keinen Wert: „%2“</source>
        <translation>Option &apos;%1&apos; takes no value: &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Unbekannte Sprache „%1“ (de oder en)</source>
        <translation>Unknown language &apos;%1&apos; (de or en)</translation>
    </message>
    <message>
        <source>Unbekannte Option „%1“</source>
        <translation>Unknown option &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Unerwartetes Argument „%1“</source>
        <translation>Unexpected argument &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Schreibt auf die Standardfehlerausgabe, was über die Leitung geht (tamrelo.*), jede Zeile mit der Uhrzeit auf die Millisekunde.</source>
        <translation>Writes what goes over the line (tamrelo.*) to standard error, each line with its time to the millisecond.</translation>
    </message>
    <message>
        <source>Option „%1“ nimmt ihren Wert als eigenes Argument: „%2“</source>
        <translation>Option &apos;%1&apos; takes its value as a separate argument: &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Mit „auto“ fragt Tamrelo jede Schnittstelle, ob ein Fuchs antwortet, und öffnet die erste, an der einer antwortet (sonst COM1).</source>
        <translation>With “auto” Tamrelo asks every port whether a fox answers and opens the first one where one does (else COM1).</translation>
    </message>
</context>
<context>
    <name>ConnectionLine</name>
    <message>
        <source>Keine Antwort vom Fuchs</source>
        <translation>No reply from the fox</translation>
    </message>
    <message>
        <source>Nicht gesendet: </source>
        <translation>Not sent: </translation>
    </message>
    <message>
        <source> ist nicht offen</source>
        <translation> is not open</translation>
    </message>
    <message>
        <source> offen</source>
        <translation> open</translation>
    </message>
    <message>
        <source> offen – Antwort %1</source>
        <translation> open – reply %1</translation>
    </message>
    <message>
        <source> getrennt – warte auf das Gerät</source>
        <translation> disconnected – waiting for the device</translation>
    </message>
    <message>
        <source> geschlossen</source>
        <translation> closed</translation>
    </message>
    <message>
        <source> nicht gefunden</source>
        <translation> not found</translation>
    </message>
    <message>
        <source> wird von einem anderen Programm benutzt</source>
        <translation> is in use by another program</translation>
    </message>
    <message>
        <source> ist keine serielle Schnittstelle</source>
        <translation> is not a serial port</translation>
    </message>
    <message>
        <source> lässt sich nicht öffnen: %1</source>
        <translation> cannot be opened: %1</translation>
    </message>
    <message>
        <source>: kein Zugriff (Gruppe dialout?)</source>
        <translation>: access denied (group dialout?)</translation>
    </message>
    <message>
        <source>: kein Zugriff</source>
        <translation>: access denied</translation>
    </message>
    <message>
        <source>Zeitüberschreitung beim Senden</source>
        <translation>send timed out</translation>
    </message>
    <message>
        <source>Verbindung</source>
        <translation>Connection</translation>
    </message>
    <message>
        <source>Kein Fuchs gefunden</source>
        <translation>No fox found</translation>
    </message>
</context>
<context>
    <name>ErrorBox</name>
    <message>
        <source>Unbekannter Fehler</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>Frames</name>
    <message>
        <source>&apos;%1&apos; liegt nicht im Bereich 0 bis 255.</source>
        <translation>&apos;%1&apos; is not in the range 0 to 255.</translation>
    </message>
</context>
<context>
    <name>Hunt</name>
    <message>
        <source>Fuchs</source>
        <translation>Fox</translation>
    </message>
    <message>
        <source>Zustand</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Uhr vorher</source>
        <translation>Clock before</translation>
    </message>
    <message>
        <source>Uhr danach</source>
        <translation>Clock after</translation>
    </message>
    <message>
        <source>Konfiguration</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Zeit</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>keine Antwort</source>
        <translation>no reply</translation>
    </message>
    <message>
        <source>Antwort unlesbar</source>
        <translation>reply unreadable</translation>
    </message>
    <message>
        <source>Schnittstelle nicht offen</source>
        <translation>port not open</translation>
    </message>
    <message>
        <source>nicht bestätigt: %1</source>
        <translation>not confirmed: %1</translation>
    </message>
    <message>
        <source>geprüft</source>
        <translation>checked</translation>
    </message>
    <message>
        <source>%1 %2 gehört nicht zu dieser Jagd (1–%3)</source>
        <translation>%1 %2 is not of this hunt (1–%3)</translation>
    </message>
    <message>
        <source>(leer)</source>
        <translation>(empty)</translation>
    </message>
    <message>
        <source>%1 %2 statt %3</source>
        <translation>%1 %2 instead of %3</translation>
    </message>
    <message>
        <source> (und %1 weitere)</source>
        <translation> (and %1 more)</translation>
    </message>
    <message>
        <source>offen</source>
        <translation>open</translation>
    </message>
    <message>
        <source>wird vorbereitet …</source>
        <translation>being prepared …</translation>
    </message>
    <message>
        <source>vorbereitet</source>
        <translation>prepared</translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>%1%2,%3 s</source>
        <translation>%1%2.%3 s</translation>
    </message>
    <message>
        <source>Start: Tag %1, %2:%3:%4 · Füchse: %5 · Sendezeit: %6 s · Durchläufe: %7</source>
        <translation>Start: day %1, %2:%3:%4 · Foxes: %5 · TX time: %6 s · Cycles: %7</translation>
    </message>
    <message>
        <source>Der Start liegt in der Vergangenheit</source>
        <translation>The start lies in the past</translation>
    </message>
    <message>
        <source>Kein Fuchs angeschlossen</source>
        <translation>No fox connected</translation>
    </message>
    <message>
        <source>Fuchs angeschlossen, Kennung wird gelesen …</source>
        <translation>Fox connected, reading its ID …</translation>
    </message>
    <message>
        <source>Fuchs %1 angeschlossen – gehört nicht zu dieser Jagd</source>
        <translation>Fox %1 connected – not of this hunt</translation>
    </message>
    <message>
        <source>Fuchs %1 angeschlossen</source>
        <translation>Fox %1 connected</translation>
    </message>
    <message>
        <source>Fuchs %1 ist schon geprüft%2. Noch einmal?</source>
        <translation>Fox %1 is already checked%2. Again?</translation>
    </message>
    <message>
        <source>Fuchs %1 ist schon vorbereitet%2. Noch einmal?</source>
        <translation>Fox %1 is already prepared%2. Again?</translation>
    </message>
    <message>
        <source>Das Protokoll der letzten Jagd ist nicht lesbar: %1
%2

Eine neue Jagd beginnt in einer neuen Datei; die Datei bleibt, wie sie ist.</source>
        <translation>The record of the last hunt cannot be read: %1
%2

A new hunt begins in a new file; that file stays as it is.</translation>
    </message>
    <message>
        <source>Protokoll nicht gespeichert (%1): %2</source>
        <translation>Record not saved (%1): %2</translation>
    </message>
    <message>
        <source>Fuchs angeschlossen, Antwort unlesbar</source>
        <translation>Fox connected, reply unreadable</translation>
    </message>
    <message>
        <source>Am Kabel ist Fuchs %1.</source>
        <translation>Fox %1 is on the cable.</translation>
    </message>
    <message>
        <source>Die Schnittstelle ist nicht offen.</source>
        <translation>The port is not open.</translation>
    </message>
    <message>
        <source>Am Kabel antwortet kein Fuchs.</source>
        <translation>No fox answers on the cable.</translation>
    </message>
    <message>
        <source>Die Antwort des Fuchses am Kabel ist unlesbar.</source>
        <translation>The reply of the fox on the cable is unreadable.</translation>
    </message>
    <message>
        <source>Am Kabel ist ein Fuchs mit Kennung %1, nicht aus dieser Jagd.</source>
        <translation>On the cable is a fox with identifier %1, not of this hunt.</translation>
    </message>
    <message>
        <source>Am Kabel ist Fuchs %1 (%2). Als Fuchs %3 vorbereiten?</source>
        <translation>Fox %1 (%2) is on the cable. Prepare it as fox %3?</translation>
    </message>
    <message>
        <source>Fuchs %1 ist schon geprüft</source>
        <translation>Fox %1 is already checked</translation>
    </message>
    <message>
        <source>Fuchs %1 ist schon vorbereitet</source>
        <translation>Fox %1 is already prepared</translation>
    </message>
    <message>
        <source>kein Fuchs antwortet</source>
        <translation>no fox answers</translation>
    </message>
    <message>
        <source>Fuchs prüfen: %1 – keine Zeile geändert</source>
        <translation>Check fox: %1 – no row changed</translation>
    </message>
    <message>
        <source>Vorbereiten</source>
        <translation>Prepare</translation>
    </message>
    <message>
        <source>Prüfen</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>unterbrochen</source>
        <translation>interrupted</translation>
    </message>
    <message>
        <source>läuft …</source>
        <translation>running …</translation>
    </message>
    <message>
        <source>%1 %2: %3</source>
        <translation>%1 %2: %3</translation>
    </message>
    <message>
        <source>Diese Protokolle sind nicht lesbar:
%1

%2</source>
        <translation>These records cannot be read:
%1

%2</translation>
    </message>
    <message>
        <source>Sie werden übergangen; geöffnet ist die zuletzt begonnene Jagd, die sich lesen lässt. Die Dateien bleiben, wie sie sind.</source>
        <translation>They are passed over; the hunt begun last that can be read is open. The files are left as they are.</translation>
    </message>
    <message>
        <source>Eine neue Jagd beginnt in einer neuen Datei; die Dateien bleiben, wie sie sind.</source>
        <translation>A new hunt begins in a new file; the files are left as they are.</translation>
    </message>
    <message>
        <source>%1 von %2 Füchsen dieser Jagd sind schon fertig. Eine neue Jagd beginnen? Diese bleibt gespeichert und lässt sich mit „Jagd öffnen …“ wieder öffnen.</source>
        <translation>%1 of the %2 foxes of this hunt are done. Begin a new hunt? This one stays saved and can be opened again with “Open hunt …”.</translation>
    </message>
    <message>
        <source>Tag %1, %2:%3:%4</source>
        <translation>day %1, %2:%3:%4</translation>
    </message>
    <message>
        <source>%1 von %2 fertig</source>
        <translation>%1 of %2 done</translation>
    </message>
    <message>
        <source>Das Protokoll lässt sich nicht öffnen: %1
%2</source>
        <translation>The record cannot be opened: %1
%2</translation>
    </message>
    <message>
        <source>%1 (%2 unterbrochen)</source>
        <translation>%1 (%2 interrupted)</translation>
    </message>
    <message>
        <source>Januar</source>
        <translation>January</translation>
    </message>
    <message>
        <source>Februar</source>
        <translation>February</translation>
    </message>
    <message>
        <source>März</source>
        <translation>March</translation>
    </message>
    <message>
        <source>April</source>
        <translation>April</translation>
    </message>
    <message>
        <source>Mai</source>
        <translation>May</translation>
    </message>
    <message>
        <source>Juni</source>
        <translation>June</translation>
    </message>
    <message>
        <source>Juli</source>
        <translation>July</translation>
    </message>
    <message>
        <source>August</source>
        <translation>August</translation>
    </message>
    <message>
        <source>September</source>
        <translation>September</translation>
    </message>
    <message>
        <source>Oktober</source>
        <translation>October</translation>
    </message>
    <message>
        <source>November</source>
        <translation>November</translation>
    </message>
    <message>
        <source>Dezember</source>
        <translation>December</translation>
    </message>
    <message>
        <source>Tag %1, %2</source>
        <translation>day %1, %2</translation>
    </message>
    <message>
        <source>Start: Tag %1, %2:%3:%4 · Ende: %5 · Füchse: %6 · Sendezeit: %7 s · Durchläufe: %8</source>
        <translation>Start: day %1, %2:%3:%4 · End: %5 · Foxes: %6 · TX time: %7 s · Cycles: %8</translation>
    </message>
    <message>
        <source>Der %1 hat keinen Tag %2</source>
        <translation>%1 has no day %2</translation>
    </message>
    <message>
        <source>Die Startzeit %1:%2:%3 gibt es nicht</source>
        <translation>There is no start time %1:%2:%3</translation>
    </message>
    <message>
        <source>Einen Tag %1 hat kein Monat</source>
        <translation>No month has a day %1</translation>
    </message>
    <message>
        <source>Jetzt sendet Fuchs %1 – noch %2:%3</source>
        <translation>Fox %1 is sending – %2:%3 to go</translation>
    </message>
    <message>
        <source>Die Jagd ist vorbei</source>
        <translation>The hunt is over</translation>
    </message>
    <message>
        <source>Start in %1 Tagen %2 h</source>
        <translation>Start in %1 days %2 h</translation>
    </message>
    <message>
        <source>Start in 1 Tag %1 h</source>
        <translation>Start in 1 day %1 h</translation>
    </message>
    <message>
        <source>Start in %1 h %2 min</source>
        <translation>Start in %1 h %2 min</translation>
    </message>
    <message>
        <source>Start in %1 min</source>
        <translation>Start in %1 min</translation>
    </message>
    <message>
        <source>Start in %1 s</source>
        <translation>Start in %1 s</translation>
    </message>
    <message>
        <source>Kein Start – Starttag ändern</source>
        <translation>No start – change the start day</translation>
    </message>
    <message>
        <source>Fuchs %1</source>
        <translation>Fox %1</translation>
    </message>
    <message>
        <source>%1 Tag</source>
        <translation>%1 day</translation>
    </message>
    <message>
        <source>%1 Tage</source>
        <translation>%1 days</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1,%2 s</source>
        <translation>%1.%2 s</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>unsicher: %1</source>
        <translation>uncertain: %1</translation>
    </message>
    <message>
        <source> ±%1,%2 s</source>
        <translation> ±%1.%2 s</translation>
    </message>
    <message>
        <source>%1%2,%3 s/Tag</source>
        <translation>%1%2.%3 s/day</translation>
    </message>
    <message>
        <source> ±%1,%2</source>
        <translation> ±%1.%2</translation>
    </message>
    <message>
        <source>Fuchs %1 ist am Ende %2 daneben – Uhr stellen</source>
        <translation>Fox %1 will be %2 off at the end – set its clock</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>a fox and its offset at the end</comment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Füchse %1 und %2 sind am Ende daneben – Uhr stellen</source>
        <translation>Foxes %1 and %2 will be off at the end – set their clocks</translation>
    </message>
    <message>
        <source>Gang</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>Am Ende</source>
        <translation>At the end</translation>
    </message>
    <message>
        <source>Start: %1 · Ende: %2</source>
        <translation>Start: %1 · End: %2</translation>
    </message>
    <message>
        <source> um %1</source>
        <translation> at %1</translation>
    </message>
    <message>
        <source>gestellt um %1</source>
        <translation>set at %1</translation>
    </message>
    <message>
        <source>%1,%2</source>
        <comment>a time of day and its milliseconds</comment>
        <translation>%1.%2</translation>
    </message>
    <message>
        <source>Uhr</source>
        <translation>Clock</translation>
    </message>
    <message>
        <source>Uhr stellen</source>
        <translation>Set clock</translation>
    </message>
    <message>
        <source>gestellt</source>
        <translation>set</translation>
    </message>
    <message>
        <source>Uhr stellen: %1 – keine Uhr gestellt, keine Zeile geändert</source>
        <translation>Set clock: %1 – no clock set, no row changed</translation>
    </message>
    <message>
        <source>Ende %1</source>
        <translation>End %1</translation>
    </message>
    <message>
        <source>Vor dem Start wird die Uhr umgestellt: die Füchse danach stellen</source>
        <translation>The clocks change before the start: set the foxes after that</translation>
    </message>
    <message>
        <source>Vor dem Start endet ein Monat: die Füchse am Starttag prüfen</source>
        <translation>A month ends before the start: check the foxes on the day</translation>
    </message>
    <message>
        <source>Starttag ungewiss</source>
        <translation>start day uncertain</translation>
    </message>
    <message>
        <source>startet trotzdem am Starttag</source>
        <translation>starts on the start day all the same</translation>
    </message>
    <message>
        <source>startet einen Tag zu spät</source>
        <translation>starts a day late</translation>
    </message>
    <message>
        <source>startet %1 Tage zu spät</source>
        <translation>starts %1 days late</translation>
    </message>
    <message>
        <source>startet einen Tag zu früh</source>
        <translation>starts a day early</translation>
    </message>
    <message>
        <source>startet %1 Tage zu früh</source>
        <translation>starts %1 days early</translation>
    </message>
    <message>
        <source>Tag %1 statt %2</source>
        <translation>day %1 instead of %2</translation>
    </message>
    <message>
        <source> (Zeitumstellung)</source>
        <translation> (clock change)</translation>
    </message>
    <message>
        <source>Die Startzeit %1:%2:%3 gibt es am %4 nicht: die Uhr wird vorgestellt</source>
        <translation>There is no start time %1:%2:%3 on %4: the clocks go forward</translation>
    </message>
    <message>
        <source>Kein Start – Startzeit ändern</source>
        <translation>No start – change the start time</translation>
    </message>
    <message>
        <source>Start %1</source>
        <translation>start %1</translation>
    </message>
    <message>
        <source>%1 angeschlossen</source>
        <comment>a fox that is none of the hunt&apos;s</comment>
        <translation>Connected: %1</translation>
    </message>
    <message>
        <source>Fuchs ab Werk</source>
        <translation>fox with factory settings</translation>
    </message>
    <message>
        <source>Fuchs mit Kennung %1 einer anderen Jagd (%2)</source>
        <translation>fox with identifier %1 of another hunt (%2)</translation>
    </message>
    <message>
        <source>Am Kabel ist ein %1.</source>
        <comment>a fox that is none of the hunt&apos;s</comment>
        <translation>On the cable is a %1.</translation>
    </message>
    <message>
        <source>Als Fuchs %1 vorbereiten?</source>
        <translation>Prepare it as fox %1?</translation>
    </message>
</context>
<context>
    <name>HuntExport</name>
    <message>
        <source>PDF-Dokument (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>CSV-Tabelle (*.csv)</source>
        <translation>CSV table (*.csv)</translation>
    </message>
    <message>
        <source>Fuchsjagd – Protokoll</source>
        <translation>Fox hunt – record</translation>
    </message>
    <message>
        <source>Die PDF-Datei ließ sich nicht beginnen</source>
        <translation>The PDF file could not be begun</translation>
    </message>
    <message>
        <source>Geschrieben %1 von %2 %3</source>
        <translation>Written %1 by %2 %3</translation>
    </message>
    <message>
        <source>Die PDF-Datei ließ sich nicht abschließen</source>
        <translation>The PDF file could not be finished</translation>
    </message>
    <message>
        <source>,</source>
        <comment>the decimal sign of the CSV&apos;s numbers</comment>
        <translation>.</translation>
    </message>
    <message>
        <source>Starttag</source>
        <translation>Start day</translation>
    </message>
    <message>
        <source>Startzeit</source>
        <translation>Start time</translation>
    </message>
    <message>
        <source>Füchse</source>
        <translation>Foxes</translation>
    </message>
    <message>
        <source>Sendezeit (s)</source>
        <translation>TX time (s)</translation>
    </message>
    <message>
        <source>Durchläufe</source>
        <translation>Cycles</translation>
    </message>
    <message>
        <source>Protokoll angelegt</source>
        <translation>Record made</translation>
    </message>
    <message>
        <source>Uhr vorher (s)</source>
        <translation>Clock before (s)</translation>
    </message>
    <message>
        <source>Uhr danach (s)</source>
        <translation>Clock after (s)</translation>
    </message>
    <message>
        <source>Protokoll angelegt: %1</source>
        <translation>Record made: %1</translation>
    </message>
    <message>
        <source>Läufe</source>
        <translation>Runs</translation>
    </message>
    <message>
        <source>Fuchs %1: %2</source>
        <translation>Fox %1: %2</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Ende</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Toleranz am Ende (s)</source>
        <translation>Tolerance at the end (s)</translation>
    </message>
    <message>
        <source>Gang (s/Tag)</source>
        <translation>Rate (s/day)</translation>
    </message>
    <message>
        <source>Am Ende (s)</source>
        <translation>At the end (s)</translation>
    </message>
    <message>
        <source>Toleranz am Ende: %1</source>
        <translation>Tolerance at the end: %1</translation>
    </message>
    <message>
        <source>Gang der Füchse</source>
        <translation>Rates of the foxes</translation>
    </message>
    <message>
        <source>Seite %1 von %2</source>
        <translation>Page %1 of %2</translation>
    </message>
</context>
<context>
    <name>HuntOpen</name>
    <message>
        <source>Jagd öffnen</source>
        <translation>Open hunt</translation>
    </message>
    <message>
        <source>&amp;Aufgezeichnete Jagden:</source>
        <translation>&amp;Recorded hunts:</translation>
    </message>
    <message>
        <source>Protokoll angelegt</source>
        <translation>Record made</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Füchse</source>
        <translation>Foxes</translation>
    </message>
    <message>
        <source>&amp;Öffnen</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>HuntRecord</name>
    <message>
        <source>Der Ordner %1 lässt sich nicht anlegen</source>
        <translation>cannot make the folder %1</translation>
    </message>
    <message>
        <source>kein JSON ab Byte %1: %2</source>
        <translation>no JSON at byte %1: %2</translation>
    </message>
    <message>
        <source>kein JSON-Objekt</source>
        <translation>no JSON object</translation>
    </message>
    <message>
        <source>%1: kein Protokoll einer Fuchsjagd</source>
        <translation>%1: not a hunt record</translation>
    </message>
    <message>
        <source>%1: kein Objekt</source>
        <translation>%1: no object</translation>
    </message>
    <message>
        <source>%1: keine Liste</source>
        <translation>%1: no list</translation>
    </message>
    <message>
        <source>%1: keine Zahl</source>
        <translation>%1: no number</translation>
    </message>
    <message>
        <source>%1: kein Text</source>
        <translation>%1: no text</translation>
    </message>
    <message>
        <source>%1: weder true noch false</source>
        <translation>%1: neither true nor false</translation>
    </message>
    <message>
        <source>%1: kein Datum mit Uhrzeit: %2</source>
        <translation>%1: no date and time: %2</translation>
    </message>
    <message>
        <source>%1: unbekannter Wert %2</source>
        <translation>%1: unknown value %2</translation>
    </message>
    <message>
        <source>%1: %2 liegt außerhalb von %3 bis %4</source>
        <translation>%1: %2 lies outside %3 to %4</translation>
    </message>
    <message>
        <source>%1: keine ganze Zahl: %2</source>
        <translation>%1: no whole number: %2</translation>
    </message>
    <message>
        <source>%1: %2 Einträge statt %3</source>
        <translation>%1: %2 entries, not %3</translation>
    </message>
    <message>
        <source>%1: „none“ ist kein Schritt</source>
        <translation>%1: “none” is no run</translation>
    </message>
    <message>
        <source>%1: ein Schritt ist nie „open“</source>
        <translation>%1: a run is never “open”</translation>
    </message>
    <message>
        <source>%1: Fuchs %2 statt %3</source>
        <translation>%1: fox %2, not %3</translation>
    </message>
    <message>
        <source>ein Schritt läuft noch</source>
        <translation>a step is still running</translation>
    </message>
    <message>
        <source>%1: kein Datum: %2</source>
        <translation>%1: no date: %2</translation>
    </message>
</context>
<context>
    <name>HuntWindow</name>
    <message>
        <source>Fuchsjagd vorbereiten</source>
        <translation>Prepare fox hunt</translation>
    </message>
    <message>
        <source>Fuchsjagd-%1.pdf</source>
        <translation>Foxhunt-%1.pdf</translation>
    </message>
    <message>
        <source>&amp;Füchse der Jagd:</source>
        <translation>&amp;Foxes of the hunt:</translation>
    </message>
    <message>
        <source>Fuchs &amp;vorbereiten</source>
        <translation>&amp;Prepare fox</translation>
    </message>
    <message>
        <source>Fuchs &amp;prüfen</source>
        <translation>C&amp;heck fox</translation>
    </message>
    <message>
        <source>Protokoll &amp;speichern …</source>
        <translation>&amp;Save record …</translation>
    </message>
    <message>
        <source>&amp;Neue Jagd</source>
        <translation>&amp;New hunt</translation>
    </message>
    <message>
        <source>S&amp;chließen</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>&amp;Angeschlossenen Fuchs gleich vorbereiten</source>
        <translation>Prepare the connected fox at &amp;once</translation>
    </message>
    <message>
        <source>Fuchsanzahl 0: eine Jagd braucht mindestens einen Fuchs</source>
        <translation>Foxes 0: a hunt needs at least one fox</translation>
    </message>
    <message>
        <source>Keine Jagd begonnen</source>
        <translation>No hunt begun</translation>
    </message>
    <message>
        <source>%1 ließ sich nicht speichern: %2</source>
        <translation>%1 could not be saved: %2</translation>
    </message>
    <message>
        <source>Welcher Fuchs am Kabel ist, wird gelesen …</source>
        <translation>Reading which fox is on the cable …</translation>
    </message>
    <message>
        <source>&amp;Jagd öffnen …</source>
        <translation>Op&amp;en hunt …</translation>
    </message>
    <message>
        <source>Sendeplan</source>
        <translation>Transmit schedule</translation>
    </message>
    <message>
        <source>Toleranz am &amp;Ende:</source>
        <translation>&amp;Tolerance at the end:</translation>
    </message>
    <message>
        <source>,</source>
        <comment>the decimal sign of the tolerance</comment>
        <translation>.</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>&amp;Uhr stellen</source>
        <translation>Se&amp;t clock</translation>
    </message>
    <message>
        <source>Gang der Füchse</source>
        <translation>Rates of the foxes</translation>
    </message>
</context>
<context>
    <name>IntegerText</name>
    <message>
        <source>&apos;%1&apos; ist kein gültiger Integerwert</source>
        <translation>&apos;%1&apos; is not a valid integer value</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Tag der Senderuhr</source>
        <translation>Day of the fox clock</translation>
    </message>
    <message>
        <source>Stunde der Senderuhr</source>
        <translation>Hour of the fox clock</translation>
    </message>
    <message>
        <source>Minute der Senderuhr</source>
        <translation>Minute of the fox clock</translation>
    </message>
    <message>
        <source>Sekunde der Senderuhr</source>
        <translation>Second of the fox clock</translation>
    </message>
    <message>
        <source>Senderuhr auf die Systemzeit stellen</source>
        <translation>Set the fox clock to the system time</translation>
    </message>
    <message>
        <source>Tag der Systemzeit</source>
        <translation>Day of the system time</translation>
    </message>
    <message>
        <source>Stunde der Systemzeit</source>
        <translation>Hour of the system time</translation>
    </message>
    <message>
        <source>Minute der Systemzeit</source>
        <translation>Minute of the system time</translation>
    </message>
    <message>
        <source>Sekunde der Systemzeit</source>
        <translation>Second of the system time</translation>
    </message>
    <message>
        <source>Tag der Startzeit</source>
        <translation>Day of the start time</translation>
    </message>
    <message>
        <source>Stunde der Startzeit</source>
        <translation>Hour of the start time</translation>
    </message>
    <message>
        <source>Minute der Startzeit</source>
        <translation>Minute of the start time</translation>
    </message>
    <message>
        <source>Sekunde der Startzeit</source>
        <translation>Second of the start time</translation>
    </message>
    <message>
        <source>Kennung des Fuchses</source>
        <translation>ID of the fox</translation>
    </message>
    <message>
        <source>Sendezeit in Sekunden</source>
        <translation>Transmit time in seconds</translation>
    </message>
    <message>
        <source>Anzahl der Füchse</source>
        <translation>Number of foxes</translation>
    </message>
    <message>
        <source>Anzahl der Durchläufe</source>
        <translation>Number of cycles</translation>
    </message>
    <message>
        <source>Uhrzeit des Senders abfragen</source>
        <translation>Query the fox clock</translation>
    </message>
    <message>
        <source>Konfiguration des Senders abfragen</source>
        <translation>Query the fox&apos;s configuration</translation>
    </message>
    <message>
        <source>Konfiguration zum Sender übertragen</source>
        <translation>Transfer the configuration to the fox</translation>
    </message>
    <message>
        <source>Antwortpuffer</source>
        <translation>Reply buffer</translation>
    </message>
    <message>
        <source>&amp;Datei</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Ende</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Einstellungen</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>&amp;Schnittstelle</source>
        <translation>&amp;Port</translation>
    </message>
    <message>
        <source>&amp;RTC Test</source>
        <translation>&amp;RTC Test</translation>
    </message>
    <message>
        <source>&amp;Fuchsjagd</source>
        <translation>Fox &amp;hunt</translation>
    </message>
    <message>
        <source>&amp;Stellen</source>
        <translation>S&amp;et</translation>
    </message>
    <message>
        <source>&amp;Zeit holen</source>
        <translation>Get &amp;time</translation>
    </message>
    <message>
        <source>&amp;Konf. holen</source>
        <translation>Get &amp;config</translation>
    </message>
    <message>
        <source>Ü&amp;bertragen</source>
        <translation>Tr&amp;ansfer</translation>
    </message>
</context>
<context>
    <name>Measurement</name>
    <message>
        <source>Abweichung wird gemessen …</source>
        <translation>Measuring the offset …</translation>
    </message>
    <message>
        <source>Abweichung %1 ms (±%2)</source>
        <translation>Offset %1 ms (±%2)</translation>
    </message>
    <message>
        <source>, Gang %1%2,%3 s/Tag</source>
        <translation>, rate %1%2.%3 s/day</translation>
    </message>
    <message>
        <source>Gang über ±%1 s/Tag – nicht messbar</source>
        <translation>Rate beyond ±%1 s/day – cannot be measured</translation>
    </message>
</context>
<context>
    <name>PortDialog</name>
    <message>
        <source>Schnittstelle</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Name der seriellen Schnittstelle</source>
        <translation>Name of the serial port</translation>
    </message>
    <message>
        <source>Fragt jede Schnittstelle der Liste, ob ein Fuchs antwortet</source>
        <translation>Asks every port in the list whether a fox answers</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Suche …</source>
        <translation>&amp;Searching …</translation>
    </message>
    <message>
        <source>&amp;Suchen</source>
        <translation>&amp;Search</translation>
    </message>
</context>
<context>
    <name>PortSearch</name>
    <message>
        <source>Fuchs antwortet</source>
        <translation>fox answers</translation>
    </message>
    <message>
        <source>keine Antwort</source>
        <translation>no reply</translation>
    </message>
    <message>
        <source>Antwort unlesbar</source>
        <translation>reply not understood</translation>
    </message>
    <message>
        <source>belegt</source>
        <translation>in use</translation>
    </message>
    <message>
        <source>nicht gefunden</source>
        <translation>not found</translation>
    </message>
    <message>
        <source>kein Zugriff</source>
        <translation>access denied</translation>
    </message>
    <message>
        <source>keine serielle Schnittstelle</source>
        <translation>not a serial port</translation>
    </message>
    <message>
        <source>lässt sich nicht öffnen</source>
        <translation>cannot be opened</translation>
    </message>
</context>
<context>
    <name>ReadBack</name>
    <message>
        <source>Starttag</source>
        <translation>start day</translation>
    </message>
    <message>
        <source>Startstunde</source>
        <translation>start hour</translation>
    </message>
    <message>
        <source>Startminute</source>
        <translation>start minute</translation>
    </message>
    <message>
        <source>Startsekunde</source>
        <translation>start second</translation>
    </message>
    <message>
        <source>Kennung</source>
        <translation>fox ID</translation>
    </message>
    <message>
        <source>Fuchsanzahl</source>
        <translation>number of foxes</translation>
    </message>
    <message>
        <source>Sendezeit</source>
        <translation>transmit time</translation>
    </message>
    <message>
        <source>Durchläufe</source>
        <translation>cycles</translation>
    </message>
    <message>
        <source>Konfiguration übertragen und geprüft</source>
        <translation>Configuration transferred and verified</translation>
    </message>
    <message>
        <source>Fuchs hält andere Werte: %1 %2 statt %3</source>
        <translation>Fox holds other values: %1 %2 instead of %3</translation>
    </message>
    <message>
        <source>(leer)</source>
        <translation>(empty)</translation>
    </message>
    <message>
        <source> (und %1 weitere)</source>
        <translation> (and %1 more)</translation>
    </message>
    <message>
        <source>Uhr nicht bestätigt: Antwort unlesbar</source>
        <translation>Clock not confirmed: reply unreadable</translation>
    </message>
    <message>
        <source>Uhr gestellt und geprüft</source>
        <translation>Clock set and verified</translation>
    </message>
    <message>
        <source>Fuchs-Uhr weicht um %1 s ab – geht vor</source>
        <translation>Fox clock is %1 s off – fast</translation>
    </message>
    <message>
        <source>Fuchs-Uhr weicht um %1 s ab – geht nach</source>
        <translation>Fox clock is %1 s off – slow</translation>
    </message>
    <message>
        <source>Konfiguration nicht bestätigt: keine Antwort vom Fuchs</source>
        <translation>Configuration not confirmed: no reply from the fox</translation>
    </message>
    <message>
        <source>Uhr nicht bestätigt: keine Antwort vom Fuchs</source>
        <translation>Clock not confirmed: no reply from the fox</translation>
    </message>
    <message>
        <source>Fuchs-Uhr zeigt Tag %1 statt %2</source>
        <translation>Fox clock shows day %1 instead of %2</translation>
    </message>
    <message>
        <source>%1 und weicht um %2 s ab – geht vor</source>
        <translation>%1 and is %2 s off – fast</translation>
    </message>
    <message>
        <source>%1 und weicht um %2 s ab – geht nach</source>
        <translation>%1 and is %2 s off – slow</translation>
    </message>
</context>
</TS>
