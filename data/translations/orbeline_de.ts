<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>BoardNames</name>
    <message>
        <source>red ball</source>
        <translation>rote Kugel</translation>
    </message>
    <message>
        <source>green ball</source>
        <translation>grüne Kugel</translation>
    </message>
    <message>
        <source>blue ball</source>
        <translation>blaue Kugel</translation>
    </message>
    <message>
        <source>yellow ball</source>
        <translation>gelbe Kugel</translation>
    </message>
    <message>
        <source>light blue ball</source>
        <translation>hellblaue Kugel</translation>
    </message>
    <message>
        <source>black ball</source>
        <translation>schwarze Kugel</translation>
    </message>
    <message>
        <source>purple ball</source>
        <translation>violette Kugel</translation>
    </message>
    <message>
        <source>red</source>
        <translation>rot</translation>
    </message>
    <message>
        <source>green</source>
        <translation>grün</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>blau</translation>
    </message>
    <message>
        <source>yellow</source>
        <translation>gelb</translation>
    </message>
    <message>
        <source>light blue</source>
        <translation>hellblau</translation>
    </message>
    <message>
        <source>black</source>
        <translation>schwarz</translation>
    </message>
    <message>
        <source>purple</source>
        <translation>violett</translation>
    </message>
    <message>
        <source>dynamite bar</source>
        <translation>Dynamitstange</translation>
    </message>
    <message>
        <source>question ball</source>
        <translation>Fragezeichenkugel</translation>
    </message>
    <message>
        <source>exploding ball</source>
        <translation>explodierende Kugel</translation>
    </message>
    <message>
        <source>joker</source>
        <translation>Joker</translation>
    </message>
    <message>
        <source>row %1, column %2</source>
        <translation>Zeile %1, Spalte %2</translation>
    </message>
    <message>
        <source>%1 balls removed: %2 points.</source>
        <translation>%1 Kugeln entfernt: %2 Punkte.</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%1 in %2</translation>
    </message>
    <message>
        <source>New balls: %1.</source>
        <translation>Neue Kugeln: %1.</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>leer</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Score: %1</source>
        <translation>Punkte: %1</translation>
    </message>
    <message>
        <source>Next: %1</source>
        <translation>Als Nächstes: %1</translation>
    </message>
    <message>
        <source>Game over.</source>
        <translation>Spiel vorbei.</translation>
    </message>
    <message>
        <source>No route to %1.</source>
        <translation>Kein Weg nach %1.</translation>
    </message>
    <message>
        <source>Board</source>
        <translation>Brett</translation>
    </message>
</context>
<context>
    <name>ColourDepthWarning</name>
    <message>
        <source>You are currently running the desktop at 256 Colors or less.</source>
        <translation>Ihr Desktop läuft zurzeit mit 256 Farben oder weniger.</translation>
    </message>
    <message>
        <source>Orbeline will run at this color resolution, but it would look MUCH BETTER</source>
        <translation>Orbeline läuft auch mit dieser Farbtiefe, sähe aber VIEL BESSER aus</translation>
    </message>
    <message>
        <source>with a higher color depth. It is HIGHLY RECOMMENDED that you</source>
        <translation>mit einer höheren Farbtiefe. Es wird DRINGEND EMPFOHLEN, auf High</translation>
    </message>
    <message>
        <source>switch to High or True Color and restart Orbeline. If you play in 256-color</source>
        <translation>oder True Color umzustellen und Orbeline neu zu starten. Im 256-Farben-</translation>
    </message>
    <message>
        <source>mode, the screen will be flashing from time to time.</source>
        <translation>Modus flackert der Bildschirm von Zeit zu Zeit.</translation>
    </message>
    <message>
        <source>Warning! Please read closely!</source>
        <translation>Achtung! Bitte genau lesen!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Never warn me again</source>
        <translation>Nicht mehr warnen</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Orbeline, a board game: line up five balls of one colour.
It takes Qt&apos;s standard options as well, such as -platform NAME,
-display DISPLAY and -style STYLE.</source>
        <translation>Orbeline, ein Brettspiel: Bringen Sie fünf Kugeln einer Farbe in eine Reihe.
Es nimmt auch die üblichen Optionen von Qt an, etwa -platform NAME,
-display DISPLAY und -style STIL.</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>Zeigt diese Hilfe.</translation>
    </message>
    <message>
        <source>Show the version.</source>
        <translation>Zeigt die Version.</translation>
    </message>
    <message>
        <source>Play the recorded game in &lt;file&gt; again with the game&apos;s rules and print its mode, moves, score and board (exit status 0), or name the first problem (exit status 65).</source>
        <translation>Spielt das aufgezeichnete Spiel in &lt;file&gt; mit den Regeln des Spiels nach und gibt Modus, Züge, Punkte und Brett aus (Rückgabewert 0), oder nennt das erste Problem (Rückgabewert 65).</translation>
    </message>
    <message>
        <source>--check-replay takes one file.</source>
        <translation>--check-replay nimmt genau eine Datei.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Unerwartetes Argument &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Show the developer controls below the board. A game they change cannot be watched and is never offered to the website.</source>
        <translation>Zeigt die Entwicklerknöpfe unter dem Brett. Ein Spiel, das sie verändern, kann nicht angesehen werden und wird der Website nie angeboten.</translation>
    </message>
    <message>
        <source>With --check-replay: print the board, preview and score after move &lt;n&gt; instead of the end (0 is the start).</source>
        <translation>Mit --check-replay: Spielfeld, Vorschau und Punkte nach Zug &lt;n&gt; statt am Ende ausgeben (0 ist der Anfang).</translation>
    </message>
    <message>
        <source>--at takes one move.</source>
        <translation>--at nimmt einen Zug.</translation>
    </message>
    <message>
        <source>--at takes a move number, not &apos;%1&apos;.</source>
        <translation>--at nimmt eine Zugnummer, nicht &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--at goes with --check-replay.</source>
        <translation>--at gehört zu --check-replay.</translation>
    </message>
</context>
<context>
    <name>GameOverDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Your score: %1</source>
        <translation>Ihre Punktzahl: %1</translation>
    </message>
</context>
<context>
    <name>GameRestoredNotice</name>
    <message>
        <source>The game goes on...</source>
        <translation>Das Spiel geht weiter...</translation>
    </message>
    <message>
        <source>Your last game has automatically been loaded. You can turn off this</source>
        <translation>Ihr letztes Spiel wurde automatisch geladen. Sie können das unter</translation>
    </message>
    <message>
        <source>feature by clicking on &quot;Settings&quot; and &quot;Autosave Game&quot;</source>
        <translation>„Einstellungen“ und „Spiel automatisch speichern“ abschalten.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>don&apos;t tell me again</source>
        <translation>Nicht mehr anzeigen</translation>
    </message>
</context>
<context>
    <name>GameSession</name>
    <message>
        <source>The highscores</source>
        <translation>die Bestenliste</translation>
    </message>
    <message>
        <source>The settings, the game in progress and the highscores</source>
        <translation>die Einstellungen, das laufende Spiel und die Bestenliste</translation>
    </message>
    <message>
        <source>The settings and the highscores</source>
        <translation>die Einstellungen und die Bestenliste</translation>
    </message>
    <message>
        <source>The settings and the game in progress</source>
        <translation>die Einstellungen und das laufende Spiel</translation>
    </message>
    <message>
        <source>The settings</source>
        <translation>die Einstellungen</translation>
    </message>
    <message>
        <source>The record of the game in progress</source>
        <translation>die Aufzeichnung des laufenden Spiels</translation>
    </message>
    <message>
        <source>The replays of the highscores</source>
        <translation>die Aufzeichnungen der Bestenliste</translation>
    </message>
    <message>
        <source>The last save</source>
        <translation>das letzte Speichern</translation>
    </message>
    <message>
        <source>The statistics</source>
        <translation>die Statistik</translation>
    </message>
</context>
<context>
    <name>GameStatistics</name>
    <message>
        <source>The statistics file %1 %2: the statistics start again from zero, and the end of the next game writes the file anew.</source>
        <translation>Die Statistikdatei %1 %2: Die Statistik beginnt wieder bei null, und das Ende des nächsten Spiels schreibt die Datei neu.</translation>
    </message>
    <message>
        <source>is of a version this program does not know</source>
        <translation>hat eine Version, die dieses Programm nicht kennt</translation>
    </message>
    <message>
        <source>is not a file of statistics</source>
        <translation>ist keine Statistikdatei</translation>
    </message>
    <message>
        <source>is damaged in line %1</source>
        <translation>ist in Zeile %1 beschädigt</translation>
    </message>
    <message>
        <source>is incomplete</source>
        <translation>ist unvollständig</translation>
    </message>
</context>
<context>
    <name>GraphicsLibraryDialog</name>
    <message>
        <source>Orbeline comes with two graphic libraries by default: Colored balls for true color </source>
        <translation>Orbeline bringt zwei Grafikbibliotheken mit: farbige Kugeln für True Color </translation>
    </message>
    <message>
        <source>and 256-color modes. If you are running the desktop with more than 256 colors,</source>
        <translation>und für 256 Farben. Läuft Ihr Desktop mit mehr als 256 Farben,</translation>
    </message>
    <message>
        <source>you can also download some additional Graphic and sound libraries from</source>
        <translation>können Sie weitere Grafik- und Soundbibliotheken von der Website des</translation>
    </message>
    <message>
        <source>the game&apos;s website. If you have already downloaded a library, simply proceed.</source>
        <translation>Spiels laden. Haben Sie schon eine Bibliothek, fahren Sie einfach fort.</translation>
    </message>
    <message>
        <source>Loading additional graphic libraries</source>
        <translation>Zusätzliche Grafikbibliotheken laden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>go to the game&apos;s website</source>
        <translation>Zur Spiel-Website</translation>
    </message>
    <message>
        <source>I have my graphic library- go on</source>
        <translation>Bibliothek da – weiter</translation>
    </message>
    <message>
        <source>Color Depth is too low!</source>
        <translation>Farbtiefe zu gering!</translation>
    </message>
    <message>
        <source>You are currently running the desktop with only 256 colors or less. Please switch to a higher color depth before loading an graphic addon.</source>
        <translation>Ihr Desktop läuft zurzeit mit nur 256 Farben oder weniger. Bitte stellen Sie eine höhere Farbtiefe ein, bevor Sie eine Grafikerweiterung laden.</translation>
    </message>
</context>
<context>
    <name>HallOfFameReplays</name>
    <message>
        <source>is of a version this program does not know</source>
        <translation>hat eine Version, die dieses Programm nicht kennt</translation>
    </message>
    <message>
        <source>is not an index of replays</source>
        <translation>ist kein Verzeichnis von Aufzeichnungen</translation>
    </message>
    <message>
        <source>is damaged in line %1</source>
        <translation>ist in Zeile %1 beschädigt</translation>
    </message>
    <message>
        <source>The index of the highscores&apos; replays, %1, %2: each entry is given the replay of its game where that can be told.</source>
        <translation>Das Verzeichnis der Aufzeichnungen der Bestenliste, %1, %2: jeder Eintrag erhält die Aufzeichnung seines Spiels, wo sich das erkennen lässt.</translation>
    </message>
    <message>
        <source>The replay %1 is listed for %2 entries of the highscores, and is kept for none of them.</source>
        <translation>Die Aufzeichnung %1 ist für %2 Einträge der Bestenliste eingetragen und wird für keinen davon behalten.</translation>
    </message>
    <message>
        <source>the file %1</source>
        <translation>die Datei %1</translation>
    </message>
    <message>
        <source>it is a game of the %1 mode</source>
        <translation>es ist ein Spiel des Modus %1</translation>
    </message>
    <message>
        <source>it is a game of %1 points</source>
        <translation>es ist ein Spiel mit %1 Punkten</translation>
    </message>
    <message>
        <source>its moves do not give the game it names: %1</source>
        <translation>seine Züge ergeben nicht das Spiel, das sie nennt: %1</translation>
    </message>
    <message>
        <source>The replay %1 of %2 (%3 points) is not shown: %4.</source>
        <translation>Die Aufzeichnung %1 von %2 (%3 Punkte) wird nicht gezeigt: %4.</translation>
    </message>
</context>
<context>
    <name>HighscoresDialog</name>
    <message>
        <source>Local Highscores:</source>
        <translation>Lokale Bestenliste:</translation>
    </message>
    <message>
        <source>Internet Highscores:</source>
        <translation>Internet-Bestenliste:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Watch</source>
        <translation>Ansehen</translation>
    </message>
    <message>
        <source>Display the Website Highscores</source>
        <translation>Bestenliste der Website zeigen</translation>
    </message>
    <message>
        <source>You can load the highscores from the official
Orbeline Website into this window simply by
pressing the button below. </source>
        <translation>Mit dem Knopf unten laden Sie die Bestenliste
der offiziellen Orbeline-Website in dieses
Fenster. </translation>
    </message>
    <message>
        <source>Regular Game Mode Highscores</source>
        <translation>Bestenliste – normaler Spielmodus</translation>
    </message>
    <message>
        <source>Difficult Game mode highscores</source>
        <translation>Bestenliste – schwieriger Spielmodus</translation>
    </message>
    <message>
        <source>Post My Highscores To The Homepage!</source>
        <translation>Meine Punkte an die Website senden!</translation>
    </message>
    <message>
        <source>The website&apos;s highscore page could not be read:
it does not hold the whole highscore table,
please try again later.</source>
        <translation>Die Bestenliste der Website war unlesbar:
Sie enthält nicht die ganze Tabelle, bitte
versuchen Sie es später noch einmal.</translation>
    </message>
    <message>
        <source>Display The Website Highscores!</source>
        <translation>Bestenliste der Website zeigen!</translation>
    </message>
    <message>
        <source>The website refused to send its highscore page
(error %1), please try again later.</source>
        <translation>Die Website hat ihre Bestenliste verweigert
(Fehler %1), bitte später erneut versuchen.</translation>
    </message>
    <message>
        <source>The website did not answer in time, please try
again later.</source>
        <translation>Die Website hat nicht rechtzeitig geantwortet,
bitte später erneut versuchen.</translation>
    </message>
    <message>
        <source>The website sent a page too big to be its
highscore table, so it was not read.</source>
        <translation>Die Website schickte eine Seite, die für ihre
Bestenliste zu groß ist; sie wurde nicht
gelesen.</translation>
    </message>
    <message>
        <source>The highscore page did not arrive complete,
please try again later.</source>
        <translation>Die Bestenliste kam nicht vollständig an,
bitte später erneut versuchen.</translation>
    </message>
    <message>
        <source>The website&apos;s answer could not be read, please
try again later.</source>
        <translation>Die Antwort der Website war unlesbar,
bitte später erneut versuchen.</translation>
    </message>
    <message>
        <source>The website answered without its highscore
page, please try again later.</source>
        <translation>Die Website antwortete ohne ihre Bestenliste,
bitte später erneut versuchen.</translation>
    </message>
    <message>
        <source>The website sent the request on to another
host, which Orbeline does not follow:
%1</source>
        <translation>Die Website leitete die Anfrage an einen
anderen Server weiter, dem Orbeline nicht
folgt:
%1</translation>
    </message>
    <message>
        <source>The website sent the request on too many times,
so the page was not fetched.</source>
        <translation>Die Website leitete die Anfrage zu oft weiter,
daher wurde die Seite nicht geladen.</translation>
    </message>
    <message>
        <source>The address of the highscore pages is not a web
address, so no page could be fetched.</source>
        <translation>Die Adresse der Bestenlisten ist keine
Webadresse, daher konnte keine Seite
geladen werden.</translation>
    </message>
    <message>
        <source>Highscore retrieval failed, please check your
connection to the Internet and try again.
If that does not help, You might have to restart
Orbeline after getting online.</source>
        <translation>Die Bestenliste konnte nicht geladen werden.
Bitte prüfen Sie Ihre Internetverbindung und
versuchen Sie es erneut. Hilft das nicht,
starten Sie Orbeline neu, sobald Sie online
sind.</translation>
    </message>
    <message>
        <source>Error while posting highscores</source>
        <translation>Fehler beim Senden der Punkte</translation>
    </message>
    <message>
        <source>The mail server did not answer in time, please try again later.</source>
        <translation>Der Mailserver hat nicht rechtzeitig geantwortet, bitte versuchen Sie es später noch einmal.</translation>
    </message>
    <message>
        <source>The mail server closed the connection before your highscores were posted, please try again later.</source>
        <translation>Der Mailserver hat die Verbindung beendet, bevor Ihre Punkte gesendet waren, bitte versuchen Sie es später noch einmal.</translation>
    </message>
    <message>
        <source>The mail server refused your highscores, please try again later.</source>
        <translation>Der Mailserver hat Ihre Punkte abgelehnt, bitte versuchen Sie es später noch einmal.</translation>
    </message>
    <message>
        <source>The mail server did not follow the mail protocol, so your highscores were not posted.</source>
        <translation>Der Mailserver hat sich nicht an das Mailprotokoll gehalten, daher wurden Ihre Punkte nicht gesendet.</translation>
    </message>
    <message>
        <source>Your e-mail address cannot be used for posting, please check it.</source>
        <translation>Mit Ihrer E-Mail-Adresse kann nicht gesendet werden, bitte prüfen Sie sie.</translation>
    </message>
    <message>
        <source>Please check your internet connection</source>
        <translation>Bitte prüfen Sie Ihre Internetverbindung</translation>
    </message>
    <message>
        <source>The page could not be saved in the data folder.</source>
        <translation>Speichern im Datenordner fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Your score has been successfully posted</source>
        <translation>Ihre Punkte wurden erfolgreich gesendet</translation>
    </message>
    <message>
        <source>The score should be on the website within a few days, but it could not be recorded in %1, so it may be offered for posting again.</source>
        <translation>Die Punkte sollten in ein paar Tagen auf der Website stehen. Sie konnten aber nicht in %1 vermerkt werden und werden daher vielleicht noch einmal zum Senden angeboten.</translation>
    </message>
    <message>
        <source>The score should be on the website within a few days</source>
        <translation>Die Punkte sollten in ein paar Tagen auf der Website stehen</translation>
    </message>
    <message>
        <source>Watch the game of the entry the cursor is on, or of a verified website row</source>
        <translation>Das Spiel des Eintrags ansehen, auf dem der Cursor steht, oder einer bestätigten Zeile der Website</translation>
    </message>
    <message>
        <source>the website answered with error %1</source>
        <translation>die Website antwortete mit Fehler %1</translation>
    </message>
    <message>
        <source>the website did not answer in time</source>
        <translation>die Website antwortete nicht rechtzeitig</translation>
    </message>
    <message>
        <source>it is larger than a replay may be</source>
        <translation>sie ist größer, als eine Aufzeichnung sein darf</translation>
    </message>
    <message>
        <source>it did not arrive complete</source>
        <translation>sie kam nicht vollständig an</translation>
    </message>
    <message>
        <source>the website sent the request on elsewhere</source>
        <translation>die Website leitete die Anfrage anderswohin weiter</translation>
    </message>
    <message>
        <source>the connection to the website failed</source>
        <translation>die Verbindung zur Website schlug fehl</translation>
    </message>
    <message>
        <source>The replay of this row could not be fetched: %1.</source>
        <translation>Die Aufzeichnung dieser Zeile konnte nicht geholt werden: %1.</translation>
    </message>
    <message>
        <source>its address does not lie beside the page</source>
        <translation>ihre Adresse liegt nicht neben der Seite</translation>
    </message>
    <message>
        <source>The replay of this row does not check: %1.</source>
        <translation>Die Aufzeichnung dieser Zeile besteht die Prüfung nicht: %1.</translation>
    </message>
    <message>
        <source>it is a game of the other mode</source>
        <translation>es ist ein Spiel des anderen Modus</translation>
    </message>
    <message>
        <source>it ends with %1 points, the row has %2</source>
        <translation>es endet mit %1 Punkten, die Zeile hat %2</translation>
    </message>
    <message>
        <source>(new)</source>
        <translation>(neu)</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>Not offered: %1 points, a move was taken back</source>
        <translation>Nicht angeboten: %1 Punkte, Zug zurückgenommen</translation>
    </message>
    <message>
        <source>Not offered: %1 points, the game cannot be replayed</source>
        <translation>Nicht angeboten: %1 Punkte, nicht nachspielbar</translation>
    </message>
</context>
<context>
    <name>HowToPlayDialog</name>
    <message>
        <source>This is just a short manual to get you started. For a more comprehensive
introduction take a look at the Manual.htm in the main Orbeline directory or
simply press the button below.</source>
        <translation>Dies ist nur eine kurze Anleitung für den Einstieg. Eine ausführlichere
Einführung (auf Englisch) bietet die Datei Manual.htm im Orbeline-
Verzeichnis, oder drücken Sie einfach den Knopf unten.</translation>
    </message>
    <message>
        <source>RULES:</source>
        <translation>REGELN:</translation>
    </message>
    <message>
        <source>Orbeline is a single player, highscore-oriented boardgame for the Linux
desktop. </source>
        <translation>Orbeline ist ein Brettspiel für eine Person auf dem Linux-Desktop,
bei dem es um möglichst hohe Punktzahlen geht.</translation>
    </message>
    <message>
        <source>The aim is to align more than four balls of the same color into one
horizontal, vertical or diagonal row making them disappear and scoring
points. You can even post your Highscore to the Orbeline website.</source>
        <translation>Ziel ist es, mehr als vier Kugeln derselben Farbe in eine waagrechte,
senkrechte oder diagonale Reihe zu bringen. Dann verschwinden sie und
bringen Punkte. Ihre Punktzahl können Sie sogar auf der Orbeline-
Website veröffentlichen.</translation>
    </message>
    <message>
        <source>To move a ball, point to it and click, then point and click on the
destination square.</source>
        <translation>Um eine Kugel zu bewegen, klicken Sie erst die Kugel und dann das
Zielfeld an.</translation>
    </message>
    <message>
        <source>Three new balls appear every round that you don&apos;t manage to align more
than four balls, so the board fills up quickly. Aligning more than five
balls scores more points, but it is risky. You might not be able to
complete the row if (by bad luck) a new ball appears in an unsuitable
place.</source>
        <translation>In jeder Runde, in der Sie keine Reihe aus mehr als vier Kugeln bilden,
erscheinen drei neue Kugeln, das Brett füllt sich also schnell. Reihen
aus mehr als fünf Kugeln bringen mehr Punkte, sind aber riskant: Wenn
(mit etwas Pech) eine neue Kugel an einer ungünstigen Stelle erscheint,
lässt sich die Reihe vielleicht nicht mehr vollenden.</translation>
    </message>
    <message>
        <source>After some time (depending on your playing skill and luck) the board
fills up so that it is nearly impossible to make any useful moves. The
game is over when the board completely fills.</source>
        <translation>Nach einiger Zeit (je nach Können und Glück) ist das Brett so voll,
dass kaum noch sinnvolle Züge möglich sind. Das Spiel ist zu Ende,
wenn das Brett ganz voll ist.</translation>
    </message>
    <message>
        <source>In Regular mode, the number of balls added to the board varies. If the
board is almost full, only 2 balls are added, if it&apos;s nearly empty, 3
balls are added. The Difficult mode does not have this feature. </source>
        <translation>Im normalen Modus schwankt die Zahl der neuen Kugeln: Ist das Brett
fast voll, kommen nur 2 Kugeln hinzu, ist es fast leer, 3 Kugeln.
Der schwierige Modus kennt diese Erleichterung nicht.</translation>
    </message>
    <message>
        <source>At 50 points, 1 extra ball is added. At 100 points 2 extra balls appear, at 150
3 extra balls and so on. At 1000 points you would have to survive an extra
drop of 20 balls. However, these balls appear after your next move that does
not complete a row of five or more balls. 
This way the game becomes gradually harder when you get better.</source>
        <translation>Bei 50 Punkten kommt 1 Extrakugel hinzu, bei 100 Punkten kommen 2, bei
150 Punkten 3 und so weiter. Bei 1000 Punkten müssten Sie einen Schwung
von 20 Extrakugeln überstehen. Diese Kugeln erscheinen allerdings erst
nach Ihrem nächsten Zug, der keine Reihe aus fünf oder mehr Kugeln bildet.
So wird das Spiel allmählich schwerer, je besser Sie werden.</translation>
    </message>
    <message>
        <source>For further details (including the joker balls and dynamite bars) and some
strategy  hints, please read the HTML-manual that came with the game.</source>
        <translation>Mehr Einzelheiten (auch zu den Jokerkugeln und Dynamitstangen) und
einige Strategietipps finden Sie im HTML-Handbuch, das dem Spiel
beiliegt.</translation>
    </message>
    <message>
        <source>How to play Orbeline</source>
        <translation>So spielt man Orbeline</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Show me the HTML-manual</source>
        <translation>HTML-Handbuch anzeigen</translation>
    </message>
</context>
<context>
    <name>LibraryPictures</name>
    <message>
        <source>its picture &quot;%1&quot; is missing</source>
        <translation>ihr Bild „%1“ fehlt</translation>
    </message>
    <message>
        <source>its picture &quot;%1&quot; is damaged</source>
        <translation>ihr Bild „%1“ ist beschädigt</translation>
    </message>
    <message>
        <source>its sound &quot;%1&quot; is missing</source>
        <translation>ihr Ton „%1“ fehlt</translation>
    </message>
    <message>
        <source>its sound &quot;%1&quot; is damaged</source>
        <translation>ihr Ton „%1“ ist beschädigt</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Watch</source>
        <translation>Ansehen</translation>
    </message>
    <message>
        <source>This recorded game cannot be watched: %1.</source>
        <translation>Dieses aufgezeichnete Spiel kann nicht angesehen werden: %1.</translation>
    </message>
    <message>
        <source>%1 could not be saved.

File: %2
Reason: %3</source>
        <translation>Folgendes konnte nicht gespeichert werden: %1.

Datei: %2
Grund: %3</translation>
    </message>
    <message>
        <source>Your resource File &quot;oreslo.obr&quot; seems to be missing. 
 Please re-install Orbeline.</source>
        <translation>Ihre Ressourcendatei „oreslo.obr“ scheint zu fehlen. 
 Bitte installieren Sie Orbeline neu.</translation>
    </message>
    <message>
        <source>Your resource File &quot;%1&quot; seems to be missing. Please re-install Orbeline.</source>
        <translation>Ihre Ressourcendatei „%1“ scheint zu fehlen. Bitte installieren Sie Orbeline neu.</translation>
    </message>
    <message>
        <source>Error while loading resources</source>
        <translation>Fehler beim Laden der Ressourcen</translation>
    </message>
    <message>
        <source>Orbeline resource file (*.obr)</source>
        <translation>Orbeline-Ressourcendatei (*.obr)</translation>
    </message>
    <message>
        <source>Load Additional Graphics</source>
        <translation>Zusätzliche Grafiken laden</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be used as a graphics library: %2.</source>
        <translation>Die Datei „%1“ kann nicht als Grafikbibliothek verwendet werden: %2.</translation>
    </message>
    <message>
        <source>&amp;Game</source>
        <translation>&amp;Spiel</translation>
    </message>
    <message>
        <source>&amp;New Game</source>
        <translation>&amp;Neues Spiel</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>See &amp;Highscores</source>
        <translation>&amp;Bestenliste</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>B&amp;eenden</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Difficult Game Mode</source>
        <translation>&amp;Schwieriger Spielmodus</translation>
    </message>
    <message>
        <source>The game is harder when this field is checked</source>
        <translation>Das Spiel ist schwerer, wenn dieser Punkt angehakt ist</translation>
    </message>
    <message>
        <source>&amp;Animation Speed</source>
        <translation>&amp;Animationstempo</translation>
    </message>
    <message>
        <source>&amp;Normal</source>
        <translation>&amp;Normal</translation>
    </message>
    <message>
        <source>&amp;Fast</source>
        <translation>&amp;Schnell</translation>
    </message>
    <message>
        <source>L&amp;ightning</source>
        <translation>&amp;Blitzschnell</translation>
    </message>
    <message>
        <source>Use Standard Mouse Cursor</source>
        <translation>Standard-Mauszeiger verwenden</translation>
    </message>
    <message>
        <source>Autosave Game</source>
        <translation>Spiel automatisch speichern</translation>
    </message>
    <message>
        <source>Turn &amp;Sound Off</source>
        <translation>&amp;Ton aus</translation>
    </message>
    <message>
        <source>&amp;Load Additional Graphics</source>
        <translation>&amp;Zusätzliche Grafiken laden</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>How to &amp;play</source>
        <translation>&amp;Spielanleitung</translation>
    </message>
    <message>
        <source>&amp;About Orbeline</source>
        <translation>Ü&amp;ber Orbeline</translation>
    </message>
    <message>
        <source>About Orbeline</source>
        <translation>Über Orbeline</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>&amp;Statistics</source>
        <translation>&amp;Statistik</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Full Screen</source>
        <translation>&amp;Vollbild</translation>
    </message>
    <message>
        <source>Regular mode</source>
        <translation>Normaler Modus</translation>
    </message>
    <message>
        <source>Difficult mode</source>
        <translation>Schwieriger Modus</translation>
    </message>
</context>
<context>
    <name>ModeChangeDialog</name>
    <message>
        <source>Are you sure?</source>
        <translation>Sind Sie sicher?</translation>
    </message>
    <message>
        <source>In order to change the game mode, you have to restart the game.</source>
        <translation>Um den Spielmodus zu wechseln, müssen Sie neu beginnen.</translation>
    </message>
    <message>
        <source>Do you really want to do this?</source>
        <translation>Wollen Sie das wirklich?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
</context>
<context>
    <name>PlayerNameDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>This e-mail address cannot be used: please type it
in plain letters, digits and signs, without accents.</source>
        <translation>Diese E-Mail-Adresse ist unbrauchbar: Bitte nur
einfache Buchstaben, Ziffern und Zeichen verwenden.</translation>
    </message>
    <message>
        <source>Please enter your full name or a nickname</source>
        <translation>Bitte Namen oder Spitznamen eingeben</translation>
    </message>
    <message>
        <source>Congratulations! You made it into the hall of Fame!</source>
        <translation>Glückwunsch! Sie sind in der Bestenliste!</translation>
    </message>
    <message>
        <source>Please enter Your full name...</source>
        <translation>Bitte geben Sie Ihren Namen ein...</translation>
    </message>
    <message>
        <source>Posting Your Highscores To The Internet</source>
        <translation>Punkte im Internet veröffentlichen</translation>
    </message>
    <message>
        <source>Orbeline needs some additional information to post</source>
        <translation>Orbeline braucht noch einige Angaben, um Ihre</translation>
    </message>
    <message>
        <source>your highscores</source>
        <translation>Punkte zu senden</translation>
    </message>
    <message>
        <source>What&apos;s your e-mail adress?</source>
        <translation>Wie lautet Ihre E-Mail-Adresse?</translation>
    </message>
    <message>
        <source>Where are you from (Country)?</source>
        <translation>Woher kommen Sie (Land)?</translation>
    </message>
    <message>
        <source>Up to %1 characters</source>
        <translation>Bis zu %1 Zeichen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>ProgramTexts</name>
    <message>
        <source>Orbeline Website: </source>
        <translation>Orbeline-Website: </translation>
    </message>
    <message>
        <source>e-mail: </source>
        <translation>E-Mail: </translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>is a symbolic link, not a file of its own</source>
        <translation>ist eine symbolische Verknüpfung, keine eigene Datei</translation>
    </message>
    <message>
        <source>is not a regular file</source>
        <translation>ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>is larger than %1 bytes</source>
        <translation>ist größer als %1 Bytes</translation>
    </message>
    <message>
        <source>is missing</source>
        <translation>fehlt</translation>
    </message>
</context>
<context>
    <name>ReplayPlayer</name>
    <message>
        <source>This game was changed by other means than its moves and cannot be watched.</source>
        <translation>Dieses Spiel wurde nicht nur durch seine Züge verändert und kann nicht angesehen werden.</translation>
    </message>
    <message>
        <source>This game cannot be watched: %1.</source>
        <translation>Dieses Spiel kann nicht angesehen werden: %1.</translation>
    </message>
</context>
<context>
    <name>ReplayWindow</name>
    <message>
        <source>Fast</source>
        <comment>speed</comment>
        <translation>Schnell</translation>
    </message>
    <message>
        <source>Lightning</source>
        <comment>speed</comment>
        <translation>Blitzschnell</translation>
    </message>
    <message>
        <source>Normal</source>
        <comment>speed</comment>
        <translation>Normal</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; Zurück</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Forward &gt;</source>
        <translation>Vor &gt;</translation>
    </message>
    <message>
        <source>Slower</source>
        <translation>Langsamer</translation>
    </message>
    <message>
        <source>Faster</source>
        <translation>Schneller</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Watch: %1, %2 points</source>
        <translation>Ansehen: %1, %2 Punkte</translation>
    </message>
    <message>
        <source>Move %1 of %2</source>
        <translation>Zug %1 von %2</translation>
    </message>
    <message>
        <source>, the end</source>
        <translation>, Ende</translation>
    </message>
    <message>
        <source>, paused</source>
        <translation>, angehalten</translation>
    </message>
    <message>
        <source>Speed: </source>
        <translation>Tempo: </translation>
    </message>
    <message>
        <source>|&lt; Start</source>
        <translation>|&lt; Anfang</translation>
    </message>
    <message>
        <source>End &gt;|</source>
        <translation>Ende &gt;|</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Zug</translation>
    </message>
</context>
<context>
    <name>ResourceModule</name>
    <message>
        <source>there is no such file</source>
        <translation>es gibt keine solche Datei</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>sie ist leer</translation>
    </message>
    <message>
        <source>it is larger than %1 MiB, which no graphics library is</source>
        <translation>sie ist größer als %1 MiB, was keine Grafikbibliothek ist</translation>
    </message>
    <message>
        <source>it cannot be read: %1</source>
        <translation>sie kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>it is not a resource module (it has no PE header)</source>
        <translation>sie ist kein Ressourcenmodul (sie hat keinen PE-Header)</translation>
    </message>
    <message>
        <source>its PE headers are damaged</source>
        <translation>ihre PE-Header sind beschädigt</translation>
    </message>
    <message>
        <source>its resources are damaged or cut short</source>
        <translation>ihre Ressourcen sind beschädigt oder abgeschnitten</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>sie ist keine gewöhnliche Datei</translation>
    </message>
</context>
<context>
    <name>SaveJournal</name>
    <message>
        <source>the last save was cut short, and what it left to do cannot be done: the journal %1; it is removed</source>
        <translation>das letzte Speichern wurde unterbrochen, und was es noch zu tun hatte, lässt sich nicht tun: das Journal %1; es wird entfernt</translation>
    </message>
    <message>
        <source>is damaged</source>
        <translation>ist beschädigt</translation>
    </message>
</context>
<context>
    <name>StatisticsDialog</name>
    <message>
        <source>Games played</source>
        <translation>Gespielte Spiele</translation>
    </message>
    <message>
        <source>Games ended with a full board</source>
        <translation>Spiele bis zum vollen Brett</translation>
    </message>
    <message>
        <source>Best score</source>
        <translation>Beste Punktzahl</translation>
    </message>
    <message>
        <source>Average score</source>
        <translation>Durchschnittliche Punktzahl</translation>
    </message>
    <message>
        <source>Total score</source>
        <translation>Punkte insgesamt</translation>
    </message>
    <message>
        <source>Longest game (moves)</source>
        <translation>Längstes Spiel (Züge)</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>Regular mode</source>
        <translation>Normaler Modus</translation>
    </message>
    <message>
        <source>Difficult mode</source>
        <translation>Schwieriger Modus</translation>
    </message>
    <message>
        <source>Reset...</source>
        <translation>Zurücksetzen...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Reset Statistics</source>
        <translation>Statistik zurücksetzen</translation>
    </message>
    <message>
        <source>Reset the statistics of both game modes to zero? This cannot be undone.</source>
        <translation>Die Statistik beider Spielmodi auf null zurücksetzen? Das lässt sich nicht rückgängig machen.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Behalten</translation>
    </message>
</context>
<context>
    <name>Theme</name>
    <message>
        <source>Error... sorry...</source>
        <translation>Fehler... Entschuldigung...</translation>
    </message>
    <message>
        <source>Error #1 occured. Please inform the game&apos;s author.</source>
        <translation>Fehler Nr. 1 ist aufgetreten. Bitte benachrichtigen Sie den Autor des Spiels.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Orbeline is already running on this desktop.

Only one copy at a time can keep your game and your highscores: please go on playing in its window.</source>
        <translation>Orbeline läuft bereits auf diesem Desktop.

Nur ein Exemplar auf einmal kann Ihr Spiel und Ihre Bestenliste führen: Bitte spielen Sie in dessen Fenster weiter.</translation>
    </message>
</context>
</TS>
