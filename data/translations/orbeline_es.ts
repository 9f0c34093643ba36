<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>AboutDialog</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>BoardNames</name>
    <message>
        <source>red ball</source>
        <translation>bola roja</translation>
    </message>
    <message>
        <source>green ball</source>
        <translation>bola verde</translation>
    </message>
    <message>
        <source>blue ball</source>
        <translation>bola azul</translation>
    </message>
    <message>
        <source>yellow ball</source>
        <translation>bola amarilla</translation>
    </message>
    <message>
        <source>light blue ball</source>
        <translation>bola azul claro</translation>
    </message>
    <message>
        <source>black ball</source>
        <translation>bola negra</translation>
    </message>
    <message>
        <source>purple ball</source>
        <translation>bola morada</translation>
    </message>
    <message>
        <source>red</source>
        <translation>roja</translation>
    </message>
    <message>
        <source>green</source>
        <translation>verde</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>azul</translation>
    </message>
    <message>
        <source>yellow</source>
        <translation>amarilla</translation>
    </message>
    <message>
        <source>light blue</source>
        <translation>azul claro</translation>
    </message>
    <message>
        <source>black</source>
        <translation>negra</translation>
    </message>
    <message>
        <source>purple</source>
        <translation>morada</translation>
    </message>
    <message>
        <source>dynamite bar</source>
        <translation>cartucho de dinamita</translation>
    </message>
    <message>
        <source>question ball</source>
        <translation>bola de interrogación</translation>
    </message>
    <message>
        <source>exploding ball</source>
        <translation>bola que explota</translation>
    </message>
    <message>
        <source>joker</source>
        <translation>comodín</translation>
    </message>
    <message>
        <source>row %1, column %2</source>
        <translation>fila %1, columna %2</translation>
    </message>
    <message>
        <source>%1 balls removed: %2 points.</source>
        <translation>%1 bolas retiradas: %2 puntos.</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%1 en %2</translation>
    </message>
    <message>
        <source>New balls: %1.</source>
        <translation>Bolas nuevas: %1.</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>vacía</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Score: %1</source>
        <translation>Puntos: %1</translation>
    </message>
    <message>
        <source>Next: %1</source>
        <translation>Siguientes: %1</translation>
    </message>
    <message>
        <source>Game over.</source>
        <translation>Fin de la partida.</translation>
    </message>
    <message>
        <source>No route to %1.</source>
        <translation>No hay camino hasta %1.</translation>
    </message>
    <message>
        <source>Board</source>
        <translation>Tablero</translation>
    </message>
</context>
<context>
    <name>ColourDepthWarning</name>
    <message>
        <source>You are currently running the desktop at 256 Colors or less.</source>
        <translation>Tu escritorio funciona ahora mismo con 256 colores o menos.</translation>
    </message>
    <message>
        <source>Orbeline will run at this color resolution, but it would look MUCH BETTER</source>
        <translation>Orbeline funciona con esta resolución de color, pero se vería MUCHO MEJOR</translation>
    </message>
    <message>
        <source>with a higher color depth. It is HIGHLY RECOMMENDED that you</source>
        <translation>con más profundidad de color. Te RECOMENDAMOS ENCARECIDAMENTE que</translation>
    </message>
    <message>
        <source>switch to High or True Color and restart Orbeline. If you play in 256-color</source>
        <translation>cambies a High Color o True Color y reinicies Orbeline. Si juegas con 256</translation>
    </message>
    <message>
        <source>mode, the screen will be flashing from time to time.</source>
        <translation>colores, la pantalla parpadeará de vez en cuando.</translation>
    </message>
    <message>
        <source>Warning! Please read closely!</source>
        <translation>¡Atención! Léelo con cuidado</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Never warn me again</source>
        <translation>No volver a avisarme</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Orbeline, a board game: line up five balls of one colour.
It takes Qt&apos;s standard options as well, such as -platform NAME,
-display DISPLAY and -style STYLE.</source>
        <translation>Orbeline, un juego de tablero: alinee cinco bolas de un mismo color.
También acepta las opciones habituales de Qt, como -platform NOMBRE,
-display PANTALLA y -style ESTILO.</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>Muestra esta ayuda.</translation>
    </message>
    <message>
        <source>Show the version.</source>
        <translation>Muestra la versión.</translation>
    </message>
    <message>
        <source>Play the recorded game in &lt;file&gt; again with the game&apos;s rules and print its mode, moves, score and board (exit status 0), or name the first problem (exit status 65).</source>
        <translation>Vuelve a jugar la partida grabada en &lt;file&gt; con las reglas del juego y muestra su modo, sus movimientos, su puntuación y su tablero (código de salida 0), o nombra el primer problema (código de salida 65).</translation>
    </message>
    <message>
        <source>--check-replay takes one file.</source>
        <translation>--check-replay admite un solo archivo.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Argumento inesperado «%1».</translation>
    </message>
    <message>
        <source>Show the developer controls below the board. A game they change cannot be watched and is never offered to the website.</source>
        <translation>Muestra los controles de desarrollo bajo el tablero. Una partida que cambien no se puede ver y nunca se ofrece al sitio web.</translation>
    </message>
    <message>
        <source>With --check-replay: print the board, preview and score after move &lt;n&gt; instead of the end (0 is the start).</source>
        <translation>Con --check-replay: mostrar el tablero, la vista previa y la puntuación tras la jugada &lt;n&gt; en lugar del final (0 es el comienzo).</translation>
    </message>
    <message>
        <source>--at takes one move.</source>
        <translation>--at admite una sola jugada.</translation>
    </message>
    <message>
        <source>--at takes a move number, not &apos;%1&apos;.</source>
        <translation>--at admite un número de jugada, no &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--at goes with --check-replay.</source>
        <translation>--at va con --check-replay.</translation>
    </message>
</context>
<context>
    <name>GameOverDialog</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Your score: %1</source>
        <translation>Tu puntuación: %1</translation>
    </message>
</context>
<context>
    <name>GameRestoredNotice</name>
    <message>
        <source>The game goes on...</source>
        <translation>La partida continúa...</translation>
    </message>
    <message>
        <source>Your last game has automatically been loaded. You can turn off this</source>
        <translation>Tu última partida se ha cargado automáticamente. Puedes desactivar esta</translation>
    </message>
    <message>
        <source>feature by clicking on &quot;Settings&quot; and &quot;Autosave Game&quot;</source>
        <translation>función en «Ajustes» y «Guardar la partida automáticamente».</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>don&apos;t tell me again</source>
        <translation>No volver a decírmelo</translation>
    </message>
</context>
<context>
    <name>GameSession</name>
    <message>
        <source>The highscores</source>
        <translation>las mejores puntuaciones</translation>
    </message>
    <message>
        <source>The settings, the game in progress and the highscores</source>
        <translation>los ajustes, la partida en curso y las mejores puntuaciones</translation>
    </message>
    <message>
        <source>The settings and the highscores</source>
        <translation>los ajustes y las mejores puntuaciones</translation>
    </message>
    <message>
        <source>The settings and the game in progress</source>
        <translation>los ajustes y la partida en curso</translation>
    </message>
    <message>
        <source>The settings</source>
        <translation>los ajustes</translation>
    </message>
    <message>
        <source>The record of the game in progress</source>
        <translation>la grabación de la partida en curso</translation>
    </message>
    <message>
        <source>The replays of the highscores</source>
        <translation>las grabaciones de los récords</translation>
    </message>
    <message>
        <source>The last save</source>
        <translation>el último guardado</translation>
    </message>
    <message>
        <source>The statistics</source>
        <translation>las estadísticas</translation>
    </message>
</context>
<context>
    <name>GameStatistics</name>
    <message>
        <source>The statistics file %1 %2: the statistics start again from zero, and the end of the next game writes the file anew.</source>
        <translation>El archivo de estadísticas %1 %2: las estadísticas vuelven a empezar desde cero, y el final de la próxima partida escribe el archivo de nuevo.</translation>
    </message>
    <message>
        <source>is of a version this program does not know</source>
        <translation>es de una versión que este programa no conoce</translation>
    </message>
    <message>
        <source>is not a file of statistics</source>
        <translation>no es un archivo de estadísticas</translation>
    </message>
    <message>
        <source>is damaged in line %1</source>
        <translation>está dañado en la línea %1</translation>
    </message>
    <message>
        <source>is incomplete</source>
        <translation>está incompleto</translation>
    </message>
</context>
<context>
    <name>GraphicsLibraryDialog</name>
    <message>
        <source>Orbeline comes with two graphic libraries by default: Colored balls for true color </source>
        <translation>Orbeline trae de serie dos bibliotecas gráficas: bolas de colores para los </translation>
    </message>
    <message>
        <source>and 256-color modes. If you are running the desktop with more than 256 colors,</source>
        <translation>modos True Color y 256 colores. Si tu escritorio usa más de 256 colores,</translation>
    </message>
    <message>
        <source>you can also download some additional Graphic and sound libraries from</source>
        <translation>también puedes descargar otras bibliotecas de gráficos y sonidos desde</translation>
    </message>
    <message>
        <source>the game&apos;s website. If you have already downloaded a library, simply proceed.</source>
        <translation>la web del juego. Si ya has descargado una biblioteca, simplemente continúa.</translation>
    </message>
    <message>
        <source>Loading additional graphic libraries</source>
        <translation>Cargar bibliotecas gráficas adicionales</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>go to the game&apos;s website</source>
        <translation>Ir a la web del juego</translation>
    </message>
    <message>
        <source>I have my graphic library- go on</source>
        <translation>Ya tengo la biblioteca: seguir</translation>
    </message>
    <message>
        <source>Color Depth is too low!</source>
        <translation>¡Profundidad de color insuficiente!</translation>
    </message>
    <message>
        <source>You are currently running the desktop with only 256 colors or less. Please switch to a higher color depth before loading an graphic addon.</source>
        <translation>Tu escritorio funciona ahora mismo con solo 256 colores o menos. Cambia a una profundidad de color mayor antes de cargar un complemento gráfico.</translation>
    </message>
</context>
<context>
    <name>HallOfFameReplays</name>
    <message>
        <source>is of a version this program does not know</source>
        <translation>es de una versión que este programa no conoce</translation>
    </message>
    <message>
        <source>is not an index of replays</source>
        <translation>no es un índice de grabaciones</translation>
    </message>
    <message>
        <source>is damaged in line %1</source>
        <translation>está dañado en la línea %1</translation>
    </message>
    <message>
        <source>The index of the highscores&apos; replays, %1, %2: each entry is given the replay of its game where that can be told.</source>
        <translation>El índice de las grabaciones de los récords, %1, %2: cada entrada recibe la grabación de su partida cuando se puede reconocer.</translation>
    </message>
    <message>
        <source>The replay %1 is listed for %2 entries of the highscores, and is kept for none of them.</source>
        <translation>La grabación %1 figura para %2 entradas de los récords y no se guarda para ninguna.</translation>
    </message>
    <message>
        <source>the file %1</source>
        <translation>el archivo %1</translation>
    </message>
    <message>
        <source>it is a game of the %1 mode</source>
        <translation>es una partida del modo %1</translation>
    </message>
    <message>
        <source>it is a game of %1 points</source>
        <translation>es una partida de %1 puntos</translation>
    </message>
    <message>
        <source>its moves do not give the game it names: %1</source>
        <translation>sus jugadas no dan la partida que nombra: %1</translation>
    </message>
    <message>
        <source>The replay %1 of %2 (%3 points) is not shown: %4.</source>
        <translation>La grabación %1 de %2 (%3 puntos) no se muestra: %4.</translation>
    </message>
</context>
<context>
    <name>HighscoresDialog</name>
    <message>
        <source>Local Highscores:</source>
        <translation>Puntuaciones locales:</translation>
    </message>
    <message>
        <source>Internet Highscores:</source>
        <translation>Puntuaciones en Internet:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Watch</source>
        <translation>Ver</translation>
    </message>
    <message>
        <source>Display the Website Highscores</source>
        <translation>Ver las puntuaciones de la web</translation>
    </message>
    <message>
        <source>You can load the highscores from the official
Orbeline Website into this window simply by
pressing the button below. </source>
        <translation>Con el botón de abajo puedes cargar en esta
ventana las mejores puntuaciones de la web
oficial de Orbeline.</translation>
    </message>
    <message>
        <source>Regular Game Mode Highscores</source>
        <translation>Mejores puntuaciones – modo normal</translation>
    </message>
    <message>
        <source>Difficult Game mode highscores</source>
        <translation>Mejores puntuaciones – modo difícil</translation>
    </message>
    <message>
        <source>Post My Highscores To The Homepage!</source>
        <translation>¡Enviar mis puntuaciones a la web!</translation>
    </message>
    <message>
        <source>The website&apos;s highscore page could not be read:
it does not hold the whole highscore table,
please try again later.</source>
        <translation>No se ha podido leer la página de la web:
no contiene la tabla de puntuaciones
completa; inténtalo de nuevo más tarde.</translation>
    </message>
    <message>
        <source>Display The Website Highscores!</source>
        <translation>¡Ver las puntuaciones de la web!</translation>
    </message>
    <message>
        <source>The website refused to send its highscore page
(error %1), please try again later.</source>
        <translation>La web se ha negado a enviar su página de
puntuaciones (error %1); inténtalo más tarde.</translation>
    </message>
    <message>
        <source>The website did not answer in time, please try
again later.</source>
        <translation>La web no ha respondido a tiempo; inténtalo
de nuevo más tarde.</translation>
    </message>
    <message>
        <source>The website sent a page too big to be its
highscore table, so it was not read.</source>
        <translation>La web ha enviado una página demasiado grande
para ser su tabla de puntuaciones, así que
no se ha leído.</translation>
    </message>
    <message>
        <source>The highscore page did not arrive complete,
please try again later.</source>
        <translation>La página de puntuaciones no ha llegado
completa; inténtalo de nuevo más tarde.</translation>
    </message>
    <message>
        <source>The website&apos;s answer could not be read, please
try again later.</source>
        <translation>No se ha podido leer la respuesta de la web;
inténtalo de nuevo más tarde.</translation>
    </message>
    <message>
        <source>The website answered without its highscore
page, please try again later.</source>
        <translation>La web ha respondido sin su página de
puntuaciones; inténtalo de nuevo más tarde.</translation>
    </message>
    <message>
        <source>The website sent the request on to another
host, which Orbeline does not follow:
%1</source>
        <translation>La web ha redirigido la petición a otro
servidor, al que Orbeline no sigue:
%1</translation>
    </message>
    <message>
        <source>The website sent the request on too many times,
so the page was not fetched.</source>
        <translation>La web ha redirigido la petición demasiadas
veces, así que no se ha descargado la página.</translation>
    </message>
    <message>
        <source>The address of the highscore pages is not a web
address, so no page could be fetched.</source>
        <translation>La dirección de las páginas de puntuaciones
no es una dirección web, así que no se ha
podido descargar ninguna página.</translation>
    </message>
    <message>
        <source>Highscore retrieval failed, please check your
connection to the Internet and try again.
If that does not help, You might have to restart
Orbeline after getting online.</source>
        <translation>No se han podido cargar las puntuaciones.
Comprueba tu conexión a Internet y vuelve a
intentarlo. Si no funciona, quizá tengas que
reiniciar Orbeline tras conectarte.</translation>
    </message>
    <message>
        <source>Error while posting highscores</source>
        <translation>Error al enviar las puntuaciones</translation>
    </message>
    <message>
        <source>The mail server did not answer in time, please try again later.</source>
        <translation>El servidor de correo no ha respondido a tiempo; inténtalo de nuevo más tarde.</translation>
    </message>
    <message>
        <source>The mail server closed the connection before your highscores were posted, please try again later.</source>
        <translation>El servidor de correo ha cerrado la conexión antes de enviar tus puntuaciones; inténtalo de nuevo más tarde.</translation>
    </message>
    <message>
        <source>The mail server refused your highscores, please try again later.</source>
        <translation>El servidor de correo ha rechazado tus puntuaciones; inténtalo de nuevo más tarde.</translation>
    </message>
    <message>
        <source>The mail server did not follow the mail protocol, so your highscores were not posted.</source>
        <translation>El servidor de correo no ha respetado el protocolo de correo, así que no se han enviado tus puntuaciones.</translation>
    </message>
    <message>
        <source>Your e-mail address cannot be used for posting, please check it.</source>
        <translation>Tu dirección de correo no sirve para el envío; compruébala.</translation>
    </message>
    <message>
        <source>Please check your internet connection</source>
        <translation>Comprueba tu conexión a Internet</translation>
    </message>
    <message>
        <source>The page could not be saved in the data folder.</source>
        <translation>No se pudo guardar la página en local.</translation>
    </message>
    <message>
        <source>Your score has been successfully posted</source>
        <translation>Tu puntuación se ha enviado correctamente</translation>
    </message>
    <message>
        <source>The score should be on the website within a few days, but it could not be recorded in %1, so it may be offered for posting again.</source>
        <translation>La puntuación debería aparecer en la web en unos días, pero no se ha podido anotar en %1, así que puede que se te vuelva a ofrecer para enviarla.</translation>
    </message>
    <message>
        <source>The score should be on the website within a few days</source>
        <translation>La puntuación debería aparecer en la web en unos días</translation>
    </message>
    <message>
        <source>Watch the game of the entry the cursor is on, or of a verified website row</source>
        <translation>Ver la partida de la entrada donde está el cursor, o de una fila verificada del sitio web</translation>
    </message>
    <message>
        <source>the website answered with error %1</source>
        <translation>el sitio web respondió con el error %1</translation>
    </message>
    <message>
        <source>the website did not answer in time</source>
        <translation>el sitio web no respondió a tiempo</translation>
    </message>
    <message>
        <source>it is larger than a replay may be</source>
        <translation>es más grande de lo que puede ser una grabación</translation>
    </message>
    <message>
        <source>it did not arrive complete</source>
        <translation>no llegó completa</translation>
    </message>
    <message>
        <source>the website sent the request on elsewhere</source>
        <translation>el sitio web envió la petición a otro lugar</translation>
    </message>
    <message>
        <source>the connection to the website failed</source>
        <translation>falló la conexión con el sitio web</translation>
    </message>
    <message>
        <source>The replay of this row could not be fetched: %1.</source>
        <translation>No se pudo obtener la grabación de esta fila: %1.</translation>
    </message>
    <message>
        <source>its address does not lie beside the page</source>
        <translation>su dirección no está junto a la página</translation>
    </message>
    <message>
        <source>The replay of this row does not check: %1.</source>
        <translation>La grabación de esta fila no se verifica: %1.</translation>
    </message>
    <message>
        <source>it is a game of the other mode</source>
        <translation>es una partida del otro modo</translation>
    </message>
    <message>
        <source>it ends with %1 points, the row has %2</source>
        <translation>termina con %1 puntos, la fila tiene %2</translation>
    </message>
    <message>
        <source>(new)</source>
        <translation>(nuevo)</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Puntos</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>País</translation>
    </message>
    <message>
        <source>Not offered: %1 points, a move was taken back</source>
        <translation>No se ofrece: %1 puntos, se deshizo una jugada</translation>
    </message>
    <message>
        <source>Not offered: %1 points, the game cannot be replayed</source>
        <translation>No se ofrece: %1 puntos, partida no reproducible</translation>
    </message>
</context>
<context>
    <name>HowToPlayDialog</name>
    <message>
        <source>This is just a short manual to get you started. For a more comprehensive
introduction take a look at the Manual.htm in the main Orbeline directory or
simply press the button below.</source>
        <translation>Esto es solo un breve manual para empezar. Para una introducción más
completa, consulta el archivo Manual.htm (en inglés) en la carpeta de
Orbeline o pulsa el botón de abajo.</translation>
    </message>
    <message>
        <source>RULES:</source>
        <translation>REGLAS:</translation>
    </message>
    <message>
        <source>Orbeline is a single player, highscore-oriented boardgame for the Linux
desktop. </source>
        <translation>Orbeline es un juego de tablero para un jugador en el escritorio Linux,
en el que se trata de conseguir la máxima puntuación.</translation>
    </message>
    <message>
        <source>The aim is to align more than four balls of the same color into one
horizontal, vertical or diagonal row making them disappear and scoring
points. You can even post your Highscore to the Orbeline website.</source>
        <translation>El objetivo es alinear más de cuatro bolas del mismo color en una fila
horizontal, vertical o diagonal: así desaparecen y suman puntos.
Incluso puedes publicar tu puntuación en la web de Orbeline.</translation>
    </message>
    <message>
        <source>To move a ball, point to it and click, then point and click on the
destination square.</source>
        <translation>Para mover una bola, haz clic en ella y luego en la casilla de
destino.</translation>
    </message>
    <message>
        <source>Three new balls appear every round that you don&apos;t manage to align more
than four balls, so the board fills up quickly. Aligning more than five
balls scores more points, but it is risky. You might not be able to
complete the row if (by bad luck) a new ball appears in an unsuitable
place.</source>
        <translation>En cada ronda en la que no consigas alinear más de cuatro bolas
aparecen tres bolas nuevas, así que el tablero se llena deprisa.
Alinear más de cinco bolas da más puntos, pero es arriesgado: quizá
no puedas completar la fila si (por mala suerte) aparece una bola
nueva en un sitio poco oportuno.</translation>
    </message>
    <message>
        <source>After some time (depending on your playing skill and luck) the board
fills up so that it is nearly impossible to make any useful moves. The
game is over when the board completely fills.</source>
        <translation>Al cabo de un tiempo (según tu habilidad y tu suerte) el tablero se
llena tanto que casi no quedan movimientos útiles. La partida termina
cuando el tablero está completamente lleno.</translation>
    </message>
    <message>
        <source>In Regular mode, the number of balls added to the board varies. If the
board is almost full, only 2 balls are added, if it&apos;s nearly empty, 3
balls are added. The Difficult mode does not have this feature. </source>
        <translation>En el modo normal, el número de bolas nuevas varía: si el tablero está
casi lleno, solo se añaden 2 bolas; si está casi vacío, 3. El modo
difícil no tiene esta ventaja.</translation>
    </message>
    <message>
        <source>At 50 points, 1 extra ball is added. At 100 points 2 extra balls appear, at 150
3 extra balls and so on. At 1000 points you would have to survive an extra
drop of 20 balls. However, these balls appear after your next move that does
not complete a row of five or more balls. 
This way the game becomes gradually harder when you get better.</source>
        <translation>Con 50 puntos se añade 1 bola extra; con 100 puntos aparecen 2, con
150 puntos 3, y así sucesivamente. Con 1000 puntos tendrías que
sobrevivir a una lluvia de 20 bolas. Eso sí, estas bolas aparecen tras
tu próximo movimiento que no complete una fila de cinco o más bolas.
Así el juego se vuelve más difícil a medida que mejoras.</translation>
    </message>
    <message>
        <source>For further details (including the joker balls and dynamite bars) and some
strategy  hints, please read the HTML-manual that came with the game.</source>
        <translation>Para más detalles (incluidas las bolas comodín y los cartuchos de
dinamita) y algunos consejos de estrategia, lee el manual HTML que
acompaña al juego.</translation>
    </message>
    <message>
        <source>How to play Orbeline</source>
        <translation>Cómo jugar a Orbeline</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Show me the HTML-manual</source>
        <translation>Ver el manual HTML</translation>
    </message>
</context>
<context>
    <name>LibraryPictures</name>
    <message>
        <source>its picture &quot;%1&quot; is missing</source>
        <translation>le falta la imagen «%1»</translation>
    </message>
    <message>
        <source>its picture &quot;%1&quot; is damaged</source>
        <translation>su imagen «%1» está dañada</translation>
    </message>
    <message>
        <source>its sound &quot;%1&quot; is missing</source>
        <translation>le falta el sonido «%1»</translation>
    </message>
    <message>
        <source>its sound &quot;%1&quot; is damaged</source>
        <translation>su sonido «%1» está dañado</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Watch</source>
        <translation>Ver</translation>
    </message>
    <message>
        <source>This recorded game cannot be watched: %1.</source>
        <translation>No se puede ver esta partida grabada: %1.</translation>
    </message>
    <message>
        <source>%1 could not be saved.

File: %2
Reason: %3</source>
        <translation>Error al guardar %1.

Archivo: %2
Motivo: %3</translation>
    </message>
    <message>
        <source>Your resource File &quot;oreslo.obr&quot; seems to be missing. 
 Please re-install Orbeline.</source>
        <translation>Parece que falta tu archivo de recursos «oreslo.obr». 
 Vuelve a instalar Orbeline.</translation>
    </message>
    <message>
        <source>Your resource File &quot;%1&quot; seems to be missing. Please re-install Orbeline.</source>
        <translation>Parece que falta tu archivo de recursos «%1». Vuelve a instalar Orbeline.</translation>
    </message>
    <message>
        <source>Error while loading resources</source>
        <translation>Error al cargar los recursos</translation>
    </message>
    <message>
        <source>Orbeline resource file (*.obr)</source>
        <translation>Archivo de recursos de Orbeline (*.obr)</translation>
    </message>
    <message>
        <source>Load Additional Graphics</source>
        <translation>Cargar gráficos adicionales</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be used as a graphics library: %2.</source>
        <translation>El archivo «%1» no se puede usar como biblioteca gráfica: %2.</translation>
    </message>
    <message>
        <source>&amp;Game</source>
        <translation>&amp;Juego</translation>
    </message>
    <message>
        <source>&amp;New Game</source>
        <translation>&amp;Nueva partida</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Deshacer</translation>
    </message>
    <message>
        <source>See &amp;Highscores</source>
        <translation>Ver &amp;puntuaciones</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Ajustes</translation>
    </message>
    <message>
        <source>&amp;Difficult Game Mode</source>
        <translation>Modo de juego &amp;difícil</translation>
    </message>
    <message>
        <source>The game is harder when this field is checked</source>
        <translation>El juego es más difícil si esta opción está marcada</translation>
    </message>
    <message>
        <source>&amp;Animation Speed</source>
        <translation>&amp;Velocidad de animación</translation>
    </message>
    <message>
        <source>&amp;Normal</source>
        <translation>&amp;Normal</translation>
    </message>
    <message>
        <source>&amp;Fast</source>
        <translation>&amp;Rápida</translation>
    </message>
    <message>
        <source>L&amp;ightning</source>
        <translation>Re&amp;lámpago</translation>
    </message>
    <message>
        <source>Use Standard Mouse Cursor</source>
        <translation>Usar el cursor normal del ratón</translation>
    </message>
    <message>
        <source>Autosave Game</source>
        <translation>Guardar la partida automáticamente</translation>
    </message>
    <message>
        <source>Turn &amp;Sound Off</source>
        <translation>Desactivar el &amp;sonido</translation>
    </message>
    <message>
        <source>&amp;Load Additional Graphics</source>
        <translation>&amp;Cargar gráficos adicionales</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ay&amp;uda</translation>
    </message>
    <message>
        <source>How to &amp;play</source>
        <translation>Cómo &amp;jugar</translation>
    </message>
    <message>
        <source>&amp;About Orbeline</source>
        <translation>&amp;Acerca de Orbeline</translation>
    </message>
    <message>
        <source>About Orbeline</source>
        <translation>Acerca de Orbeline</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rehacer</translation>
    </message>
    <message>
        <source>&amp;Statistics</source>
        <translation>&amp;Estadísticas</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>&amp;Full Screen</source>
        <translation>&amp;Pantalla completa</translation>
    </message>
    <message>
        <source>Regular mode</source>
        <translation>Modo normal</translation>
    </message>
    <message>
        <source>Difficult mode</source>
        <translation>Modo difícil</translation>
    </message>
</context>
<context>
    <name>ModeChangeDialog</name>
    <message>
        <source>Are you sure?</source>
        <translation>¿Estás seguro?</translation>
    </message>
    <message>
        <source>In order to change the game mode, you have to restart the game.</source>
        <translation>Para cambiar el modo de juego tienes que empezar de nuevo.</translation>
    </message>
    <message>
        <source>Do you really want to do this?</source>
        <translation>¿Seguro que quieres hacerlo?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>PlayerNameDialog</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>This e-mail address cannot be used: please type it
in plain letters, digits and signs, without accents.</source>
        <translation>Esta dirección de correo no sirve: escríbela con
letras, cifras y signos sencillos, sin acentos.</translation>
    </message>
    <message>
        <source>Please enter your full name or a nickname</source>
        <translation>Escribe tu nombre completo o un apodo</translation>
    </message>
    <message>
        <source>Congratulations! You made it into the hall of Fame!</source>
        <translation>¡Enhorabuena! ¡Entras en el salón de la fama!</translation>
    </message>
    <message>
        <source>Please enter Your full name...</source>
        <translation>Escribe tu nombre completo...</translation>
    </message>
    <message>
        <source>Posting Your Highscores To The Internet</source>
        <translation>Publicar tus puntuaciones en Internet</translation>
    </message>
    <message>
        <source>Orbeline needs some additional information to post</source>
        <translation>Orbeline necesita algunos datos más para enviar</translation>
    </message>
    <message>
        <source>your highscores</source>
        <translation>tus puntuaciones</translation>
    </message>
    <message>
        <source>What&apos;s your e-mail adress?</source>
        <translation>¿Cuál es tu dirección de correo?</translation>
    </message>
    <message>
        <source>Where are you from (Country)?</source>
        <translation>¿De dónde eres (país)?</translation>
    </message>
    <message>
        <source>Up to %1 characters</source>
        <translation>Hasta %1 caracteres</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>ProgramTexts</name>
    <message>
        <source>Orbeline Website: </source>
        <translation>Web de Orbeline: </translation>
    </message>
    <message>
        <source>e-mail: </source>
        <translation>Correo: </translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>is a symbolic link, not a file of its own</source>
        <translation>es un enlace simbólico, no un archivo propio</translation>
    </message>
    <message>
        <source>is not a regular file</source>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <source>is larger than %1 bytes</source>
        <translation>ocupa más de %1 bytes</translation>
    </message>
    <message>
        <source>is missing</source>
        <translation>falta</translation>
    </message>
</context>
<context>
    <name>ReplayPlayer</name>
    <message>
        <source>This game was changed by other means than its moves and cannot be watched.</source>
        <translation>Esta partida se ha modificado por otros medios que sus movimientos y no se puede ver.</translation>
    </message>
    <message>
        <source>This game cannot be watched: %1.</source>
        <translation>No se puede ver esta partida: %1.</translation>
    </message>
</context>
<context>
    <name>ReplayWindow</name>
    <message>
        <source>Fast</source>
        <comment>speed</comment>
        <translation>Rápida</translation>
    </message>
    <message>
        <source>Lightning</source>
        <comment>speed</comment>
        <translation>Relámpago</translation>
    </message>
    <message>
        <source>Normal</source>
        <comment>speed</comment>
        <translation>Normal</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; Atrás</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Forward &gt;</source>
        <translation>Adelante &gt;</translation>
    </message>
    <message>
        <source>Slower</source>
        <translation>Más lento</translation>
    </message>
    <message>
        <source>Faster</source>
        <translation>Más rápido</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>Watch: %1, %2 points</source>
        <translation>Ver: %1, %2 puntos</translation>
    </message>
    <message>
        <source>Move %1 of %2</source>
        <translation>Movimiento %1 de %2</translation>
    </message>
    <message>
        <source>, the end</source>
        <translation>, final</translation>
    </message>
    <message>
        <source>, paused</source>
        <translation>, en pausa</translation>
    </message>
    <message>
        <source>Speed: </source>
        <translation>Velocidad: </translation>
    </message>
    <message>
        <source>|&lt; Start</source>
        <translation>|&lt; Inicio</translation>
    </message>
    <message>
        <source>End &gt;|</source>
        <translation>Final &gt;|</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Movimiento</translation>
    </message>
</context>
<context>
    <name>ResourceModule</name>
    <message>
        <source>there is no such file</source>
        <translation>ese archivo no existe</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>está vacío</translation>
    </message>
    <message>
        <source>it is larger than %1 MiB, which no graphics library is</source>
        <translation>ocupa más de %1 MiB, y ninguna biblioteca gráfica es tan grande</translation>
    </message>
    <message>
        <source>it cannot be read: %1</source>
        <translation>no se puede leer: %1</translation>
    </message>
    <message>
        <source>it is not a resource module (it has no PE header)</source>
        <translation>no es un módulo de recursos (no tiene cabecera PE)</translation>
    </message>
    <message>
        <source>its PE headers are damaged</source>
        <translation>sus cabeceras PE están dañadas</translation>
    </message>
    <message>
        <source>its resources are damaged or cut short</source>
        <translation>sus recursos están dañados o incompletos</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>no es un archivo normal</translation>
    </message>
</context>
<context>
    <name>SaveJournal</name>
    <message>
        <source>the last save was cut short, and what it left to do cannot be done: the journal %1; it is removed</source>
        <translation>el último guardado se interrumpió y lo que le quedaba por hacer no puede hacerse: el diario %1; se elimina</translation>
    </message>
    <message>
        <source>is damaged</source>
        <translation>está dañado</translation>
    </message>
</context>
<context>
    <name>StatisticsDialog</name>
    <message>
        <source>Games played</source>
        <translation>Partidas jugadas</translation>
    </message>
    <message>
        <source>Games ended with a full board</source>
        <translation>Partidas terminadas con el tablero lleno</translation>
    </message>
    <message>
        <source>Best score</source>
        <translation>Mejor puntuación</translation>
    </message>
    <message>
        <source>Average score</source>
        <translation>Puntuación media</translation>
    </message>
    <message>
        <source>Total score</source>
        <translation>Puntuación total</translation>
    </message>
    <message>
        <source>Longest game (moves)</source>
        <translation>Partida más larga (movimientos)</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Estadísticas</translation>
    </message>
    <message>
        <source>Regular mode</source>
        <translation>Modo normal</translation>
    </message>
    <message>
        <source>Difficult mode</source>
        <translation>Modo difícil</translation>
    </message>
    <message>
        <source>Reset...</source>
        <translation>Restablecer...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Reset Statistics</source>
        <translation>Restablecer las estadísticas</translation>
    </message>
    <message>
        <source>Reset the statistics of both game modes to zero? This cannot be undone.</source>
        <translation>¿Restablecer a cero las estadísticas de ambos modos de juego? Esto no se puede deshacer.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Conservar</translation>
    </message>
</context>
<context>
    <name>Theme</name>
    <message>
        <source>Error... sorry...</source>
        <translation>Error... lo sentimos...</translation>
    </message>
    <message>
        <source>Error #1 occured. Please inform the game&apos;s author.</source>
        <translation>Se ha producido el error n.º 1. Avisa al autor del juego.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Orbeline is already running on this desktop.

Only one copy at a time can keep your game and your highscores: please go on playing in its window.</source>
        <translation>Orbeline ya se está ejecutando en este escritorio.

Solo una copia a la vez puede llevar tu partida y tus puntuaciones: sigue jugando en su ventana.</translation>
    </message>
</context>
</TS>
