<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Application</name>
    <message>
        <source>Setup</source>
        <translation>Einrichtung</translation>
    </message>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>Ein unerwarteter Fehler ist aufgetreten.</translation>
    </message>
</context>
<context>
    <name>JumperCaps</name>
    <message>
        <source>no mode (the jumpers match none)</source>
        <translation>kein Modus (die Jumper passen zu keinem)</translation>
    </message>
    <message>
        <source>column %1</source>
        <translation>Spalte %1</translation>
    </message>
    <message>
        <source>Mode jumper, RS232 place</source>
        <translation>Modusjumper, Platz RS232</translation>
    </message>
    <message>
        <source>Mode jumper, RS422/RS485 place</source>
        <translation>Modusjumper, Platz RS422/RS485</translation>
    </message>
    <message>
        <source>Input filter %1</source>
        <translation>Eingangsfilter %1</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>Jumper caps shown on the photograph. Mode blocks JP1 and JP2, %1: caps on %2; no cap on %3. Input filters: caps on %4; no cap on %5.</source>
        <translation>Jumperkappen auf dem Foto gezeigt. Modusblöcke JP1 und JP2, %1: Kappen auf %2; keine Kappe auf %3. Eingangsfilter: Kappen auf %4; keine Kappe auf %5.</translation>
    </message>
    <message>
        <source>Jumper caps shown on the photograph. Mode block JP1 (port 1), %1: caps on %2; no cap on %3. Mode block JP2 (port 2), %4: caps on %5; no cap on %6. Input filters: caps on %7; no cap on %8.</source>
        <translation>Jumperkappen auf dem Foto gezeigt. Modusblock JP1 (Port 1), %1: Kappen auf %2; keine Kappe auf %3. Modusblock JP2 (Port 2), %4: Kappen auf %5; keine Kappe auf %6. Eingangsfilter: Kappen auf %7; keine Kappe auf %8.</translation>
    </message>
    <message>
        <source>RS 485 TxRx+ and TxRx-</source>
        <translation>RS 485 TxRx+ und TxRx-</translation>
    </message>
</context>
<context>
    <name>JumperSheet</name>
    <message>
        <source>cap on</source>
        <translation>Kappe gesteckt</translation>
    </message>
    <message>
        <source>no cap</source>
        <translation>keine Kappe</translation>
    </message>
    <message>
        <source>Morvex jumper sheet</source>
        <translation>Morvex-Jumperblatt</translation>
    </message>
    <message>
        <source>on</source>
        <translation>ein</translation>
    </message>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>Port 1: %1</source>
        <translation>Port 1: %1</translation>
    </message>
    <message>
        <source>Port 2: %1</source>
        <translation>Port 2: %1</translation>
    </message>
    <message>
        <source>Input filters: %1</source>
        <translation>Eingangsfilter: %1</translation>
    </message>
    <message>
        <source>Jumper</source>
        <translation>Jumper</translation>
    </message>
    <message>
        <source>Where (from the left)</source>
        <translation>Wo (von links)</translation>
    </message>
    <message>
        <source>Cap</source>
        <translation>Kappe</translation>
    </message>
    <message>
        <source>Input filters (a cap enables the filter)</source>
        <translation>Eingangsfilter (eine Kappe schaltet den Filter ein)</translation>
    </message>
    <message>
        <source>Input bit</source>
        <translation>Eingangsbit</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>Stiftleiste</translation>
    </message>
    <message>
        <source>morvex-setup %1, %2</source>
        <translation>morvex-setup %1, %2</translation>
    </message>
    <message>
        <source>cannot export to %1: the name must end in .pdf or .png</source>
        <translation>Export nach %1 nicht möglich: Der Name muss auf .pdf oder .png enden</translation>
    </message>
    <message>
        <source>cannot write %1: the sheet could not be drawn</source>
        <translation>%1 kann nicht geschrieben werden: das Blatt ließ sich nicht zeichnen</translation>
    </message>
    <message>
        <source>Checked</source>
        <translation>Geprüft</translation>
    </message>
    <message>
        <source>Mode block %1 (port %2): %3</source>
        <translation>Modusblock %1 (Port %2): %3</translation>
    </message>
    <message>
        <source>* One cap serves both RS 485 TxRx+ and TxRx-.</source>
        <translation>* Eine Kappe dient RS 485 TxRx+ und TxRx- zugleich.</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Write the jumper sheet to FILE (.pdf or .png) and exit.</source>
        <translation>Das Jumperblatt in FILE (.pdf oder .png) schreiben und beenden.</translation>
    </message>
    <message>
        <source>unknown mode &quot;%1&quot; (the modes: %2)</source>
        <translation>unbekannter Modus „%1“ (die Modi: %2)</translation>
    </message>
    <message>
        <source>unknown paper &quot;%1&quot; (the papers: a4, letter)</source>
        <translation>unbekanntes Papier „%1“ (die Papiere: a4, letter)</translation>
    </message>
    <message>
        <source>Shows the Morvex I/O board and how to set its jumpers. Without arguments it opens its window; --export-sheet writes the jumper sheet of a mode (a PDF or a PNG, by the file&apos;s ending) without a window. A usage error ends with one line on standard error and status 2.</source>
        <translation>Zeigt die Morvex-E/A-Karte und wie ihre Jumper zu setzen sind. Ohne Argumente öffnet es sein Fenster; --export-sheet schreibt das Jumperblatt eines Modus (ein PDF oder ein PNG, nach der Dateiendung) ohne Fenster. Ein Aufruffehler endet mit einer Zeile auf der Standardfehlerausgabe und Status 2.</translation>
    </message>
    <message>
        <source>unexpected argument &quot;%1&quot;: the program takes only options</source>
        <translation>unerwartetes Argument „%1“: das Programm nimmt nur Optionen an</translation>
    </message>
    <message>
        <source>--%1 is given more than once</source>
        <translation>--%1 ist mehr als einmal angegeben</translation>
    </message>
    <message>
        <source>--%1 is only for --export-sheet</source>
        <translation>--%1 gibt es nur zu --export-sheet</translation>
    </message>
    <message>
        <source>--export-sheet needs a file name</source>
        <translation>--export-sheet braucht einen Dateinamen</translation>
    </message>
    <message>
        <source>see --help</source>
        <translation>siehe --help</translation>
    </message>
    <message>
        <source>The paper of the sheet: a4 or letter (default: the user&apos;s paper, from LC_ALL, LC_PAPER, LANG, PAPERSIZE or /etc/papersize).</source>
        <translation>Das Papier des Blatts: a4 oder letter (Vorgabe: das Papier des Benutzers, aus LC_ALL, LC_PAPER, LANG, PAPERSIZE oder /etc/papersize).</translation>
    </message>
    <message>
        <source>The serial mode of both ports on the sheet, one of: %1 (default: %2).</source>
        <translation>Der serielle Modus beider Ports auf dem Blatt, einer von: %1 (Vorgabe: %2).</translation>
    </message>
    <message>
        <source>Port 1&apos;s serial mode on the sheet (default: %1).</source>
        <translation>Der serielle Modus von Port 1 auf dem Blatt (Vorgabe: %1).</translation>
    </message>
    <message>
        <source>Port 2&apos;s serial mode on the sheet (default: the same as port 1).</source>
        <translation>Der serielle Modus von Port 2 auf dem Blatt (Vorgabe: wie Port 1).</translation>
    </message>
    <message>
        <source>--mode sets both ports; give it without --%1</source>
        <translation>--mode setzt beide Ports; geben Sie es ohne --%1 an</translation>
    </message>
</context>
<context>
    <name>SupportTexts</name>
    <message>
        <source>{\b %1 %2%3 Settings Program}\par\par\fs24<byte value="xd"/>
This program will help you configure the option jumpers and settings associated with this product. You should have the product in-hand when first using this program.\par\par<byte value="xd"/>
{\cf1\fs24\b Yellow circles} provide information on configuring jumpers and switches.\par\par<byte value="xd"/>
{\cf2\fs24\b Blue circles} are informational only. They provide information on standard and optional features of the product family.\par\par<byte value="xd"/>
{\cf3\fs24\b Red circles} handle calibration and types of configuration that require actually controlling the hardware device. Run this settings program again once the card is installed. Repeat the {\cf1 setup circles} (using the same settings) to configure this program, then perform the {\cf3 calibration circles}.\par\par<byte value="xd"/>
Mouse over the highlight circles to see configuration or information popups for {\cf1 setup}, {\cf2 features}, and {\cf3 calibration}. Click a highlight circle to make its popup remain on-screen. You can have all or as many of these popups onscreen at the same time as you desire.\par\par<byte value="xd"/>
</source>
        <comment>RTF: the company, the card, the series suffix</comment>
        <translation>{\b Einstellprogramm für %1 %2%3}\par\par\fs24<byte value="xd"/>
Dieses Programm hilft Ihnen, die Options-Jumper und Einstellungen dieses Produkts festzulegen. Halten Sie das Produkt bereit, wenn Sie das Programm zum ersten Mal benutzen.\par\par<byte value="xd"/>
{\cf1\fs24\b Gelbe Kreise} erklären, wie Jumper und Schalter einzustellen sind.\par\par<byte value="xd"/>
{\cf2\fs24\b Blaue Kreise} dienen nur der Information. Sie beschreiben Standard- und Zusatzfunktionen der Produktfamilie.\par\par<byte value="xd"/>
{\cf3\fs24\b Rote Kreise} betreffen die Kalibrierung und Einstellungen, für die das Gerät selbst angesteuert werden muss. Starten Sie dieses Einstellprogramm erneut, sobald die Karte eingebaut ist. Gehen Sie die {\cf1 Einrichtungskreise} noch einmal durch (mit denselben Einstellungen), um dieses Programm einzurichten, und führen Sie dann die {\cf3 Kalibrierkreise} aus.\par\par<byte value="xd"/>
Bewegen Sie die Maus über die markierten Kreise, um Fenster zur {\cf1 Einrichtung}, zu {\cf2 Funktionen} und zur {\cf3 Kalibrierung} zu sehen. Ein Klick auf einen Kreis lässt sein Fenster geöffnet. Sie können beliebig viele dieser Fenster, auch alle, gleichzeitig geöffnet haben.\par\par<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>{\fs32\b Note:} Make sure to set the jumpers for each option group \emdash  the configuration options for each port are handled identically; this program only shows the setup once, but you need to perform this setup for each group of options on your device.\par\par<byte value="xd"/>
</source>
        <comment>RTF</comment>
        <translation>{\fs32\b Hinweis:} Setzen Sie die Jumper für jede Optionsgruppe \emdash  die Einstellungen sind für jeden Port gleich; dieses Programm zeigt die Einrichtung nur einmal, Sie müssen sie aber für jede Optionsgruppe Ihres Geräts vornehmen.\par\par<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>To see a list of %1 cards installed, click &quot;Display %1 Cards Installed&quot; under the File menu.\par\par<byte value="xd"/>
</source>
        <comment>RTF: the card; the quoted entry is the File menu&apos;s entry</comment>
        <translation>Eine Liste der eingebauten %1-Karten zeigt „Installierte %1-Karten anzeigen“ im Menü Datei.\par\par<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>There are several ways to get technical support. First and fastest is to skim the relevant sections of the manual. However, some questions require personal assistance, and %1 stands ready to provide that help. You can call us %2 for any of your product questions.<byte value="xd"/>
<byte value="xd"/>
In order to provide the best and fastest support possible, we ask that you be at your computer when you call, and have the %1 product manual and Software Master CD at hand.</source>
        <comment>the company; when and where to call</comment>
        <translation>Es gibt mehrere Wege zu technischer Unterstützung. Der erste und schnellste ist, die passenden Abschnitte des Handbuchs zu lesen. Manche Fragen brauchen jedoch persönliche Hilfe, und %1 steht Ihnen dabei gern zur Seite. Bei allen Fragen zu Ihrem Produkt erreichen Sie uns %2.<byte value="xd"/>
<byte value="xd"/>
Damit wir Ihnen so gut und schnell wie möglich helfen können, bitten wir Sie, während des Anrufs an Ihrem Computer zu sitzen und das Produkthandbuch von %1 und die Software-Master-CD bereitzuhalten.</translation>
    </message>
</context>
<context>
    <name>TBoardHighlight</name>
    <message>
        <source>Mode Settings</source>
        <translation>Betriebsart</translation>
    </message>
    <message>
        <source>LED info</source>
        <translation>LED-Info</translation>
    </message>
    <message>
        <source>USB Connector</source>
        <translation>USB-Buchse</translation>
    </message>
    <message>
        <source>I/O LED</source>
        <translation>E/A-LED</translation>
    </message>
    <message>
        <source>Comm LEDs</source>
        <translation>COM-LEDs</translation>
    </message>
    <message>
        <source>I/O Pins</source>
        <translation>E/A-Pins</translation>
    </message>
    <message>
        <source>Serial Connector</source>
        <translation>Serieller Anschluss</translation>
    </message>
    <message>
        <source>Input Filters</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>settings</source>
        <translation>Einstellung</translation>
    </message>
    <message>
        <source>calibration</source>
        <translation>Kalibrierung</translation>
    </message>
    <message>
        <source>information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>a place of the board, its kind</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>&amp;Calibration</source>
        <translation>&amp;Kalibrierung</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>%1 %2 of %3</source>
        <comment>a category menu, a position in it, its size</comment>
        <translation>%1 %2 von %3</translation>
    </message>
    <message>
        <source>%1 closed</source>
        <translation>%1 geschlossen</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Explanation</source>
        <translation>Erklärung</translation>
    </message>
    <message>
        <source>opened from the circle at %1</source>
        <translation>geöffnet vom Kreis bei %1</translation>
    </message>
</context>
<context>
    <name>TCheckJumpersForm</name>
    <message>
        <source>%1 and %2</source>
        <comment>a list of columns and its last one</comment>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>Check Jumpers</source>
        <translation>Jumper prüfen</translation>
    </message>
    <message>
        <source>Set each cap as you find it on the board. Beside each block the window says the mode the caps make, or what to change for the nearest mode, and whether that is what the program is set to.</source>
        <translation>Setzen Sie jede Kappe so, wie Sie sie auf der Karte vorfinden. Neben jedem Block steht der Modus, den die Kappen ergeben, oder was für den nächstgelegenen Modus zu ändern ist, und ob das der Einstellung im Programm entspricht.</translation>
    </message>
    <message>
        <source>Put a cap on each place where your board has one (Space or a click).</source>
        <translation>Stecken Sie eine Kappe überall dort, wo Ihre Karte eine hat (Leertaste oder Klick).</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>%1, port %2</source>
        <comment>a mode block and its port</comment>
        <translation>%1, Port %2</translation>
    </message>
    <message>
        <source>Mode block %1, port %2</source>
        <translation>Modusblock %1, Port %2</translation>
    </message>
    <message>
        <source>%1 column %2, %3</source>
        <comment>a cap site: header, column, what it is for</comment>
        <translation>%1 Spalte %2, %3</translation>
    </message>
    <message>
        <source>&amp;Use for Port 1</source>
        <translation>Für Port &amp;1 übernehmen</translation>
    </message>
    <message>
        <source>U&amp;se for Port 2</source>
        <translation>Für Port &amp;2 übernehmen</translation>
    </message>
    <message>
        <source>Input filters JP3 to JP6</source>
        <translation>Eingangsfilter JP3 bis JP6</translation>
    </message>
    <message>
        <source>Input filter headers</source>
        <translation>Stiftleisten der Eingangsfilter</translation>
    </message>
    <message>
        <source>%1, input filter %2</source>
        <translation>%1, Eingangsfilter %2</translation>
    </message>
    <message>
        <source>%1 (input %2)</source>
        <translation>%1 (Eingang %2)</translation>
    </message>
    <message>
        <source>Port %1: %2</source>
        <translation>Port %1: %2</translation>
    </message>
    <message>
        <source>also cap %1 and take the cap off %2</source>
        <comment>columns to cap, columns to clear</comment>
        <translation>zusätzlich %1 stecken und die Kappe von %2 abziehen</translation>
    </message>
    <message>
        <source>columns %1</source>
        <translation>Spalten %1</translation>
    </message>
    <message>
        <source>column %1</source>
        <translation>Spalte %1</translation>
    </message>
    <message>
        <source>also cap columns %1</source>
        <translation>zusätzlich Spalten %1 stecken</translation>
    </message>
    <message>
        <source>also cap column %1</source>
        <translation>zusätzlich Spalte %1 stecken</translation>
    </message>
    <message>
        <source>take the caps off columns %1</source>
        <translation>die Kappen von Spalten %1 abziehen</translation>
    </message>
    <message>
        <source>take the cap off column %1</source>
        <translation>die Kappe von Spalte %1 abziehen</translation>
    </message>
    <message>
        <source>Port %1: no mode: for %2 %3</source>
        <comment>port, nearest mode, what to change</comment>
        <translation>Port %1: kein Modus: für %2 %3</translation>
    </message>
    <message>
        <source>matches the program&apos;s mode for port %1</source>
        <translation>entspricht dem Modus des Programms für Port %1</translation>
    </message>
    <message>
        <source>does not match: the program has %1 for port %2</source>
        <translation>weicht ab: Das Programm hat %1 für Port %2</translation>
    </message>
    <message>
        <source>does not match: the program shows no mode for port %1</source>
        <translation>weicht ab: Das Programm zeigt keinen Modus für Port %1</translation>
    </message>
    <message>
        <source>%1 on</source>
        <comment>an input filter enabled</comment>
        <translation>%1 ein</translation>
    </message>
    <message>
        <source>%1 off</source>
        <comment>an input filter off</comment>
        <translation>%1 aus</translation>
    </message>
    <message>
        <source>matches the program&apos;s filters</source>
        <translation>entspricht den Filtern des Programms</translation>
    </message>
    <message>
        <source>does not match: the program has %1</source>
        <translation>weicht ab: Das Programm hat %1</translation>
    </message>
    <message>
        <source>Input filters: %1</source>
        <translation>Eingangsfilter: %1</translation>
    </message>
</context>
<context>
    <name>THelpForm</name>
    <message>
        <source>Instructions for Settings utility</source>
        <translation>Anleitung zum Einstellprogramm</translation>
    </message>
    <message>
        <source>How to use this program</source>
        <translation>Bedienung dieses Programms</translation>
    </message>
    <message>
        <source>Instructions</source>
        <translation>Anleitung</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
</context>
<context>
    <name>TKeysForm</name>
    <message>
        <source>The board: the arrow keys or Tab move from circle to circle; Enter or Space opens the circle&apos;s popup and keeps it open.</source>
        <translation>Die Karte: Die Pfeiltasten oder Tab gehen von Kreis zu Kreis; Eingabe oder Leertaste öffnet das Fenster des Kreises und hält es offen.</translation>
    </message>
    <message>
        <source>A popup: Tab and Shift+Tab move between the jumpers, the mode list, the explanation and the buttons; on the jumpers the arrow keys move too.</source>
        <translation>Ein Fenster: Tab und Umschalt+Tab wechseln zwischen den Jumpern, der Modusliste, der Erklärung und den Knöpfen; auf den Jumpern wechseln auch die Pfeiltasten.</translation>
    </message>
    <message>
        <source>A jumper: Space puts its cap on or takes it off (the three-pin jumper moves its cap on); the mode and every jumper that changed with it are said.</source>
        <translation>Ein Jumper: Die Leertaste steckt seine Kappe auf oder zieht sie ab (beim dreipoligen Jumper rückt die Kappe weiter); der Modus und jeder Jumper, der sich mit ihm geändert hat, werden angesagt.</translation>
    </message>
    <message>
        <source>The mode list: Up and Down choose the previous or next mode, Alt+Down opens the list, or type a mode&apos;s name.</source>
        <translation>Die Modusliste: Auf und Ab wählen den vorigen oder nächsten Modus, Alt+Ab öffnet die Liste, oder tippen Sie den Namen eines Modus.</translation>
    </message>
    <message>
        <source>Buttons: Return presses the focused button. Left and Right on a button open the previous or next popup of the same menu.</source>
        <translation>Knöpfe: Eingabe drückt den Knopf mit dem Fokus. Links und Rechts auf einem Knopf öffnen das vorige oder nächste Fenster desselben Menüs.</translation>
    </message>
    <message>
        <source>Esc closes the popup, as Done does; the keyboard goes back to the circle it was opened from.</source>
        <translation>Esc schließt das Fenster wie „Fertig“; die Tastatur kehrt zu dem Kreis zurück, von dem es geöffnet wurde.</translation>
    </message>
    <message>
        <source>Menus: Alt+F File, Alt+S Settings, Alt+O Options, Alt+H Help. A checked entry&apos;s popup is open; choosing it closes the popup.</source>
        <translation>Menüs: Alt+D Datei, Alt+E Einstellungen, Alt+O Optionen, Alt+H Hilfe. Das Fenster eines abgehakten Eintrags ist offen; den Eintrag zu wählen schließt es.</translation>
    </message>
    <message>
        <source>A screen reader hears each popup&apos;s place in its menu and the circle that opened it.</source>
        <translation>Ein Screenreader sagt bei jedem Fenster seinen Platz im Menü und den Kreis, der es geöffnet hat.</translation>
    </message>
    <message>
        <source>Keyboard and screen reader</source>
        <translation>Tastatur und Screenreader</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Tasten</translation>
    </message>
    <message>
        <source>File, Check Jumpers on the Board: Tab and the arrow keys move between a block&apos;s cap places, Space puts a cap on or takes it off; the mode the block then makes, or what to change, is said.</source>
        <translation>Datei, Jumper auf der Karte prüfen: Tab und die Pfeiltasten wechseln zwischen den Kappenplätzen eines Blocks, die Leertaste steckt eine Kappe auf oder zieht sie ab; gesagt wird der Modus, den der Block dann ergibt, oder was zu ändern ist.</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>RS485 Mode TX</source>
        <translation>RS485 Mode TX</translation>
    </message>
    <message>
        <source>RS485 Mode RX</source>
        <translation>RS485 Mode RX</translation>
    </message>
    <message>
        <source>RS485 TERM</source>
        <translation>RS485 TERM</translation>
    </message>
    <message>
        <source>Board photograph</source>
        <translation>Foto der Karte</translation>
    </message>
    <message>
        <source>The marked places of the board: arrow keys move between them, Enter opens one</source>
        <translation>Die markierten Stellen der Karte: Die Pfeiltasten wechseln zwischen ihnen, Eingabe öffnet eine</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>H&amp;ow to use this program</source>
        <translation>&amp;Bedienung dieses Programms</translation>
    </message>
    <message>
        <source>&amp;Technical Support</source>
        <translation>&amp;Technischer Support</translation>
    </message>
    <message>
        <source>&amp;Keyboard and screen reader</source>
        <translation>Tastatur und &amp;Screenreader</translation>
    </message>
    <message>
        <source>Serial mode</source>
        <translation>Serieller Modus</translation>
    </message>
    <message>
        <source>no mode</source>
        <translation>kein Modus</translation>
    </message>
    <message>
        <source>mode %1</source>
        <translation>Modus %1</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>a jumper and its new state</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1 is no mode; the jumpers stay as for %2</source>
        <translation>%1 ist kein Modus; die Jumper bleiben wie für %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>the mode and the jumpers it changed</comment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Show Jumper &amp;Caps on Photograph</source>
        <translation>&amp;Jumperkappen auf dem Foto zeigen</translation>
    </message>
    <message>
        <source>Export Jumper &amp;Sheet…</source>
        <translation>Jumperblatt &amp;exportieren…</translation>
    </message>
    <message>
        <source>&amp;Print Jumper Sheet…</source>
        <translation>Jumperblatt &amp;drucken…</translation>
    </message>
    <message>
        <source>Morvex jumper sheet.pdf</source>
        <translation>Morvex-Jumperblatt.pdf</translation>
    </message>
    <message>
        <source>Export Jumper Sheet</source>
        <translation>Jumperblatt exportieren</translation>
    </message>
    <message>
        <source>Morvex jumper sheet</source>
        <translation>Morvex-Jumperblatt</translation>
    </message>
    <message>
        <source>Print Jumper Sheet</source>
        <translation>Jumperblatt drucken</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Einrichtung</translation>
    </message>
    <message>
        <source>serial mode jumpers of port 1</source>
        <translation>Jumper für den seriellen Modus von Port 1</translation>
    </message>
    <message>
        <source>power LED</source>
        <translation>Betriebs-LED</translation>
    </message>
    <message>
        <source>USB connector</source>
        <translation>USB-Buchse</translation>
    </message>
    <message>
        <source>serial mode jumpers of port 2</source>
        <translation>Jumper für den seriellen Modus von Port 2</translation>
    </message>
    <message>
        <source>input and output activity LED</source>
        <translation>Aktivitäts-LED der Ein- und Ausgänge</translation>
    </message>
    <message>
        <source>serial port activity LEDs</source>
        <translation>Aktivitäts-LEDs der seriellen Ports</translation>
    </message>
    <message>
        <source>26-pin digital input and output header</source>
        <translation>26-polige Stiftleiste der digitalen Ein- und Ausgänge</translation>
    </message>
    <message>
        <source>serial port 1 connector</source>
        <translation>Anschluss von Port 1</translation>
    </message>
    <message>
        <source>serial port 2 connector</source>
        <translation>Anschluss von Port 2</translation>
    </message>
    <message>
        <source>input filter jumpers</source>
        <translation>Jumper der Eingangsfilter</translation>
    </message>
    <message>
        <source>Mode jumpers</source>
        <translation>Modusjumper</translation>
    </message>
    <message>
        <source>You may click on the jumpers or use the drop down list to select the mode for operation. When you have found the configuration for the mode you want, place the jumpers on the board in the same manner shown on screen.</source>
        <translation>Klicken Sie auf die Jumper oder wählen Sie den Betriebsmodus in der Liste. Haben Sie die Einstellung für den gewünschten Modus gefunden, stecken Sie die Jumper auf der Karte so, wie sie auf dem Bildschirm gezeigt werden.</translation>
    </message>
    <message>
        <source>Each Channel may be configured independantly.</source>
        <translation>Jeder Kanal lässt sich unabhängig einstellen.</translation>
    </message>
    <message>
        <source>Power LED</source>
        <translation>Betriebs-LED</translation>
    </message>
    <message>
        <source>LED Power indicator</source>
        <translation>LED-Betriebsanzeige</translation>
    </message>
    <message>
        <source>The USB connector on this board is a USB type B socket.</source>
        <translation>Die USB-Buchse dieser Karte ist eine Buchse vom Typ B.</translation>
    </message>
    <message>
        <source>Input and output LED</source>
        <translation>LED der Ein- und Ausgänge</translation>
    </message>
    <message>
        <source>This LED indicates activity on the Isolated Inputs or the Relay Outputs</source>
        <translation>Diese LED zeigt Aktivität auf den isolierten Eingängen oder den Relaisausgängen an</translation>
    </message>
    <message>
        <source>Serial port LEDs</source>
        <translation>LEDs der seriellen Ports</translation>
    </message>
    <message>
        <source>These LEDs indicate activity on the serial ports.</source>
        <translation>Diese LEDs zeigen Aktivität auf den seriellen Ports an.</translation>
    </message>
    <message>
        <source>Digital I/O header</source>
        <translation>Digitale E/A-Stiftleiste</translation>
    </message>
    <message>
        <source>This 26 pin Header is for the I/O lines. For more information please check your manual.</source>
        <translation>Diese 26-polige Stiftleiste führt die E/A-Leitungen. Mehr dazu finden Sie in Ihrem Handbuch.</translation>
    </message>
    <message>
        <source>Serial connectors</source>
        <translation>Serielle Anschlüsse</translation>
    </message>
    <message>
        <source>These are standard DB9 connectors for the serial ports.</source>
        <translation>Das sind DB9-Standardstecker für die seriellen Ports.</translation>
    </message>
    <message>
        <source>Input filter jumpers</source>
        <translation>Jumper der Eingangsfilter</translation>
    </message>
    <message>
        <source>Installing each of these jumpers will enable the input filter for the corresponding input bit.</source>
        <translation>Jeder dieser Jumper schaltet, wenn gesteckt, den Eingangsfilter des zugehörigen Eingangsbits ein.</translation>
    </message>
    <message>
        <source>Filters are necessary for AC inputs, and can be helpful in noisy DC environments. </source>
        <translation>Filter sind für Wechselspannungseingänge nötig und können in gestörten Gleichspannungsumgebungen helfen. </translation>
    </message>
    <message>
        <source>For more information please consult your manual.</source>
        <translation>Mehr dazu finden Sie in Ihrem Handbuch.</translation>
    </message>
    <message>
        <source>RS 485 TxRx+</source>
        <translation>RS 485 TxRx+</translation>
    </message>
    <message>
        <source>RS 485 TxRx-</source>
        <translation>RS 485 TxRx-</translation>
    </message>
    <message>
        <source>RS232</source>
        <translation>RS232</translation>
    </message>
    <message>
        <source>RS422/</source>
        <translation>RS422/</translation>
    </message>
    <message>
        <source>RS485</source>
        <translation>RS485</translation>
    </message>
    <message>
        <source>RS 232 Mode</source>
        <translation>RS 232 Modus</translation>
    </message>
    <message>
        <source>RS 422 Mode</source>
        <translation>RS 422 Modus</translation>
    </message>
    <message>
        <source>RS 485 Two Wire Mode</source>
        <translation>RS 485 Zweidrahtmodus</translation>
    </message>
    <message>
        <source>RS 485 Two Wire Mode-TERM</source>
        <translation>RS 485 Zweidrahtmodus-TERM</translation>
    </message>
    <message>
        <source>RS 485 Four Wire Mode</source>
        <translation>RS 485 Vierdrahtmodus</translation>
    </message>
    <message>
        <source>RS 485 Four Wire Mode-TERM</source>
        <translation>RS 485 Vierdrahtmodus-TERM</translation>
    </message>
    <message>
        <source>Channel Disabled</source>
        <translation>Kanal abgeschaltet</translation>
    </message>
    <message>
        <source>Monday through Friday, 8:00 a.m. to 5:00 p.m. Central Time, at (555) 014-2297</source>
        <translation>montags bis freitags von 8 bis 17 Uhr US-Zentralzeit unter (555) 014-2297</translation>
    </message>
    <message>
        <source>The mode list is empty; the jumpers stay as for %1</source>
        <translation>Die Modusliste ist leer; die Jumper bleiben wie für %1</translation>
    </message>
    <message>
        <source>Port &amp;2 Mode for Photograph and Sheet</source>
        <translation>Modus von Port &amp;2 für Foto und Blatt</translation>
    </message>
    <message>
        <source>&amp;Same as Port 1</source>
        <translation>&amp;Wie Port 1</translation>
    </message>
    <message>
        <source>Check &amp;Jumpers on the Board…</source>
        <translation>Jumper auf der Karte &amp;prüfen…</translation>
    </message>
    <message>
        <source>PDF document (*.pdf)</source>
        <translation>PDF-Dokument (*.pdf)</translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <translation>PNG-Bild (*.png)</translation>
    </message>
    <message>
        <source>Jumper sheet written to %1</source>
        <translation>Jumperblatt nach %1 geschrieben</translation>
    </message>
    <message>
        <source>Jumper caps hidden: the photograph shows the board without them.</source>
        <translation>Jumperkappen ausgeblendet: Das Foto zeigt die Karte ohne sie.</translation>
    </message>
    <message>
        <source>input filter %1 jumper</source>
        <comment>%1: the input bit beside it</comment>
        <translation>Jumper für Eingangsfilter %1</translation>
    </message>
</context>
<context>
    <name>TMenuItem</name>
    <message>
        <source>%1 menu</source>
        <translation>Menü %1</translation>
    </message>
</context>
<context>
    <name>TSetupSupporter</name>
    <message>
        <source> Series</source>
        <comment>after the card&apos;s name</comment>
        <translation>-Serie</translation>
    </message>
    <message>
        <source>%1%2 Settings Program</source>
        <comment>the card, the series suffix</comment>
        <translation>Einstellprogramm für %1%2</translation>
    </message>
    <message>
        <source>No %1 Series Card Found</source>
        <translation>Keine Karte der %1-Serie gefunden</translation>
    </message>
    <message>
        <source>No %1 Found</source>
        <translation>Keine %1-Karte gefunden</translation>
    </message>
    <message>
        <source>Display %1 Cards Installed</source>
        <translation>Installierte %1-Karten anzeigen</translation>
    </message>
    <message>
        <source>%1 Cards installed</source>
        <translation>Installierte %1-Karten</translation>
    </message>
    <message>
        <source>No Card Found</source>
        <translation>Keine Karte gefunden</translation>
    </message>
    <message>
        <source>Error: calibration begun, but OnGetCalibString isn&apos;t assigned.</source>
        <translation>Fehler: Die Kalibrierung hat begonnen, aber OnGetCalibString ist nicht zugewiesen.</translation>
    </message>
    <message>
        <source>OnGetCalibString Not Assigned</source>
        <translation>OnGetCalibString nicht zugewiesen</translation>
    </message>
    <message>
        <source>Total A/D failure. The card may not be installed, or it may be installed at a different base address.</source>
        <translation>Totalausfall des A/D-Wandlers. Die Karte ist vielleicht nicht eingebaut oder liegt an einer anderen Basisadresse.</translation>
    </message>
    <message>
        <source>Total A/D failure</source>
        <translation>Totalausfall des A/D-Wandlers</translation>
    </message>
    <message>
        <source>Channel %1	%2</source>
        <comment>a channel&apos;s number, its calibration text</comment>
        <translation>Kanal %1	%2</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
</context>
<context>
    <name>TSupportForm</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>TTechForm</name>
    <message>
        <source>Technical Support</source>
        <translation>Technischer Support</translation>
    </message>
    <message>
        <source>How to reach technical support</source>
        <translation>So erreichen Sie den technischen Support</translation>
    </message>
</context>
<context>
    <name>TThreeJumper</name>
    <message>
        <source>left</source>
        <comment>the side of a jumper</comment>
        <translation>links</translation>
    </message>
    <message>
        <source>right</source>
        <comment>the side of a jumper</comment>
        <translation>rechts</translation>
    </message>
    <message>
        <source>top</source>
        <comment>the side of a jumper</comment>
        <translation>oben</translation>
    </message>
    <message>
        <source>bottom</source>
        <comment>the side of a jumper</comment>
        <translation>unten</translation>
    </message>
    <message>
        <source>Jumper</source>
        <translation>Jumper</translation>
    </message>
    <message>
        <source>%1 jumper</source>
        <comment>a jumper named by its one label</comment>
        <translation>Jumper %1</translation>
    </message>
    <message>
        <source>%1 or %2 jumper</source>
        <comment>a jumper named by the labels at its two ends</comment>
        <translation>Jumper %1 oder %2</translation>
    </message>
    <message>
        <source>no cap</source>
        <translation>keine Kappe</translation>
    </message>
    <message>
        <source>cap on %1 side</source>
        <comment>the labels or the side where the cap is</comment>
        <translation>Kappe auf Seite %1</translation>
    </message>
</context>
<context>
    <name>TTwoJumper</name>
    <message>
        <source>cap on</source>
        <translation>Kappe gesteckt</translation>
    </message>
    <message>
        <source>no cap</source>
        <translation>keine Kappe</translation>
    </message>
</context>
<context>
    <name>ToolCaption</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>WholeFile</name>
    <message>
        <source>cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine gewöhnliche Datei</translation>
    </message>
</context>
</TS>
