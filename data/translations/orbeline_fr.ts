<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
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
        <translation>boule rouge</translation>
    </message>
    <message>
        <source>green ball</source>
        <translation>boule verte</translation>
    </message>
    <message>
        <source>blue ball</source>
        <translation>boule bleue</translation>
    </message>
    <message>
        <source>yellow ball</source>
        <translation>boule jaune</translation>
    </message>
    <message>
        <source>light blue ball</source>
        <translation>boule bleu clair</translation>
    </message>
    <message>
        <source>black ball</source>
        <translation>boule noire</translation>
    </message>
    <message>
        <source>purple ball</source>
        <translation>boule violette</translation>
    </message>
    <message>
        <source>red</source>
        <translation>rouge</translation>
    </message>
    <message>
        <source>green</source>
        <translation>verte</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>bleue</translation>
    </message>
    <message>
        <source>yellow</source>
        <translation>jaune</translation>
    </message>
    <message>
        <source>light blue</source>
        <translation>bleu clair</translation>
    </message>
    <message>
        <source>black</source>
        <translation>noire</translation>
    </message>
    <message>
        <source>purple</source>
        <translation>violette</translation>
    </message>
    <message>
        <source>dynamite bar</source>
        <translation>bâton de dynamite</translation>
    </message>
    <message>
        <source>question ball</source>
        <translation>boule point d&apos;interrogation</translation>
    </message>
    <message>
        <source>exploding ball</source>
        <translation>boule qui explose</translation>
    </message>
    <message>
        <source>joker</source>
        <translation>joker</translation>
    </message>
    <message>
        <source>row %1, column %2</source>
        <translation>ligne %1, colonne %2</translation>
    </message>
    <message>
        <source>%1 balls removed: %2 points.</source>
        <translation>%1 boules retirées&#xa0;: %2 points.</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%1 en %2</translation>
    </message>
    <message>
        <source>New balls: %1.</source>
        <translation>Nouvelles boules&#xa0;: %1.</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>vide</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Score: %1</source>
        <translation>Score&#xa0;: %1</translation>
    </message>
    <message>
        <source>Next: %1</source>
        <translation>Ensuite&#xa0;: %1</translation>
    </message>
    <message>
        <source>Game over.</source>
        <translation>Partie terminée.</translation>
    </message>
    <message>
        <source>No route to %1.</source>
        <translation>Aucun chemin vers %1.</translation>
    </message>
    <message>
        <source>Board</source>
        <translation>Plateau</translation>
    </message>
</context>
<context>
    <name>ColourDepthWarning</name>
    <message>
        <source>You are currently running the desktop at 256 Colors or less.</source>
        <translation>Votre bureau fonctionne actuellement en 256 couleurs ou moins.</translation>
    </message>
    <message>
        <source>Orbeline will run at this color resolution, but it would look MUCH BETTER</source>
        <translation>Orbeline fonctionne dans ce mode, mais il serait BIEN PLUS BEAU</translation>
    </message>
    <message>
        <source>with a higher color depth. It is HIGHLY RECOMMENDED that you</source>
        <translation>avec davantage de couleurs. Il est VIVEMENT RECOMMANDÉ de passer</translation>
    </message>
    <message>
        <source>switch to High or True Color and restart Orbeline. If you play in 256-color</source>
        <translation>en High Color ou True Color et de relancer Orbeline. En mode 256 couleurs,</translation>
    </message>
    <message>
        <source>mode, the screen will be flashing from time to time.</source>
        <translation>l&apos;écran clignotera de temps en temps.</translation>
    </message>
    <message>
        <source>Warning! Please read closely!</source>
        <translation>Attention&#xa0;! À lire attentivement&#xa0;!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Never warn me again</source>
        <translation>Ne plus m&apos;avertir</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Orbeline, a board game: line up five balls of one colour.
It takes Qt&apos;s standard options as well, such as -platform NAME,
-display DISPLAY and -style STYLE.</source>
        <translation>Orbeline, un jeu de plateau&#xa0;: alignez cinq boules d&apos;une même couleur.
Il accepte aussi les options habituelles de Qt, comme -platform NOM,
-display AFFICHAGE et -style STYLE.</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>Affiche cette aide.</translation>
    </message>
    <message>
        <source>Show the version.</source>
        <translation>Affiche la version.</translation>
    </message>
    <message>
        <source>Play the recorded game in &lt;file&gt; again with the game&apos;s rules and print its mode, moves, score and board (exit status 0), or name the first problem (exit status 65).</source>
        <translation>Rejoue la partie enregistrée dans &lt;file&gt; avec les règles du jeu et affiche son mode, ses coups, son score et son plateau (code de sortie 0), ou nomme le premier problème (code de sortie 65).</translation>
    </message>
    <message>
        <source>--check-replay takes one file.</source>
        <translation>--check-replay prend un seul fichier.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Argument inattendu «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Show the developer controls below the board. A game they change cannot be watched and is never offered to the website.</source>
        <translation>Affiche les commandes de développement sous le plateau. Une partie qu&apos;elles modifient ne peut pas être regardée et n&apos;est jamais proposée au site.</translation>
    </message>
    <message>
        <source>With --check-replay: print the board, preview and score after move &lt;n&gt; instead of the end (0 is the start).</source>
        <translation>Avec --check-replay : afficher le plateau, l&apos;aperçu et le score après le coup &lt;n&gt; au lieu de la fin (0 est le début).</translation>
    </message>
    <message>
        <source>--at takes one move.</source>
        <translation>--at prend un seul coup.</translation>
    </message>
    <message>
        <source>--at takes a move number, not &apos;%1&apos;.</source>
        <translation>--at prend un numéro de coup, pas &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--at goes with --check-replay.</source>
        <translation>--at va avec --check-replay.</translation>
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
        <translation>Votre score&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>GameRestoredNotice</name>
    <message>
        <source>The game goes on...</source>
        <translation>La partie continue...</translation>
    </message>
    <message>
        <source>Your last game has automatically been loaded. You can turn off this</source>
        <translation>Votre dernière partie a été chargée automatiquement. Désactivez cette</translation>
    </message>
    <message>
        <source>feature by clicking on &quot;Settings&quot; and &quot;Autosave Game&quot;</source>
        <translation>fonction avec «&#xa0;Paramètres&#xa0;» puis «&#xa0;Sauvegarde automatique&#xa0;».</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>don&apos;t tell me again</source>
        <translation>Ne plus me le dire</translation>
    </message>
</context>
<context>
    <name>GameSession</name>
    <message>
        <source>The highscores</source>
        <translation>les meilleurs scores</translation>
    </message>
    <message>
        <source>The settings, the game in progress and the highscores</source>
        <translation>les paramètres, la partie en cours et les meilleurs scores</translation>
    </message>
    <message>
        <source>The settings and the highscores</source>
        <translation>les paramètres et les meilleurs scores</translation>
    </message>
    <message>
        <source>The settings and the game in progress</source>
        <translation>les paramètres et la partie en cours</translation>
    </message>
    <message>
        <source>The settings</source>
        <translation>les paramètres</translation>
    </message>
    <message>
        <source>The record of the game in progress</source>
        <translation>l&apos;enregistrement de la partie en cours</translation>
    </message>
    <message>
        <source>The replays of the highscores</source>
        <translation>les enregistrements des meilleurs scores</translation>
    </message>
    <message>
        <source>The last save</source>
        <translation>la dernière sauvegarde</translation>
    </message>
    <message>
        <source>The statistics</source>
        <translation>les statistiques</translation>
    </message>
</context>
<context>
    <name>GameStatistics</name>
    <message>
        <source>The statistics file %1 %2: the statistics start again from zero, and the end of the next game writes the file anew.</source>
        <translation>Le fichier de statistiques %1 %2 : les statistiques repartent de zéro, et la fin de la prochaine partie réécrit le fichier.</translation>
    </message>
    <message>
        <source>is of a version this program does not know</source>
        <translation>est d&apos;une version que ce programme ne connaît pas</translation>
    </message>
    <message>
        <source>is not a file of statistics</source>
        <translation>n&apos;est pas un fichier de statistiques</translation>
    </message>
    <message>
        <source>is damaged in line %1</source>
        <translation>est endommagé à la ligne %1</translation>
    </message>
    <message>
        <source>is incomplete</source>
        <translation>est incomplet</translation>
    </message>
</context>
<context>
    <name>GraphicsLibraryDialog</name>
    <message>
        <source>Orbeline comes with two graphic libraries by default: Colored balls for true color </source>
        <translation>Orbeline est livré avec deux bibliothèques graphiques&#xa0;: des boules colorées </translation>
    </message>
    <message>
        <source>and 256-color modes. If you are running the desktop with more than 256 colors,</source>
        <translation>pour True Color et pour 256 couleurs. Si votre bureau a plus de 256 couleurs,</translation>
    </message>
    <message>
        <source>you can also download some additional Graphic and sound libraries from</source>
        <translation>vous pouvez aussi télécharger d&apos;autres bibliothèques graphiques et sonores</translation>
    </message>
    <message>
        <source>the game&apos;s website. If you have already downloaded a library, simply proceed.</source>
        <translation>sur le site du jeu. Si vous avez déjà une bibliothèque, continuez simplement.</translation>
    </message>
    <message>
        <source>Loading additional graphic libraries</source>
        <translation>Charger d&apos;autres bibliothèques graphiques</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>go to the game&apos;s website</source>
        <translation>Aller sur le site du jeu</translation>
    </message>
    <message>
        <source>I have my graphic library- go on</source>
        <translation>J&apos;ai ma bibliothèque&#xa0;: continuer</translation>
    </message>
    <message>
        <source>Color Depth is too low!</source>
        <translation>Trop peu de couleurs&#xa0;!</translation>
    </message>
    <message>
        <source>You are currently running the desktop with only 256 colors or less. Please switch to a higher color depth before loading an graphic addon.</source>
        <translation>Votre bureau n&apos;affiche actuellement que 256 couleurs ou moins. Veuillez passer à une profondeur de couleur supérieure avant de charger une extension graphique.</translation>
    </message>
</context>
<context>
    <name>HallOfFameReplays</name>
    <message>
        <source>is of a version this program does not know</source>
        <translation>est d&apos;une version que ce programme ne connaît pas</translation>
    </message>
    <message>
        <source>is not an index of replays</source>
        <translation>n&apos;est pas un index de enregistrements</translation>
    </message>
    <message>
        <source>is damaged in line %1</source>
        <translation>est endommagé à la ligne %1</translation>
    </message>
    <message>
        <source>The index of the highscores&apos; replays, %1, %2: each entry is given the replay of its game where that can be told.</source>
        <translation>L&apos;index des enregistrements des meilleurs scores, %1, %2 : chaque entrée reçoit l&apos;enregistrement de sa partie quand on peut la reconnaître.</translation>
    </message>
    <message>
        <source>The replay %1 is listed for %2 entries of the highscores, and is kept for none of them.</source>
        <translation>L&apos;enregistrement %1 est inscrite pour %2 entrées des meilleurs scores et n&apos;est gardée pour aucune d&apos;elles.</translation>
    </message>
    <message>
        <source>the file %1</source>
        <translation>le fichier %1</translation>
    </message>
    <message>
        <source>it is a game of the %1 mode</source>
        <translation>c&apos;est une partie du mode %1</translation>
    </message>
    <message>
        <source>it is a game of %1 points</source>
        <translation>c&apos;est une partie de %1 points</translation>
    </message>
    <message>
        <source>its moves do not give the game it names: %1</source>
        <translation>ses coups ne donnent pas la partie qu&apos;elle nomme : %1</translation>
    </message>
    <message>
        <source>The replay %1 of %2 (%3 points) is not shown: %4.</source>
        <translation>L&apos;enregistrement %1 de %2 (%3 points) n&apos;est pas montrée : %4.</translation>
    </message>
</context>
<context>
    <name>HighscoresDialog</name>
    <message>
        <source>Local Highscores:</source>
        <translation>Meilleurs scores locaux&#xa0;:</translation>
    </message>
    <message>
        <source>Internet Highscores:</source>
        <translation>Meilleurs scores Internet&#xa0;:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Watch</source>
        <translation>Regarder</translation>
    </message>
    <message>
        <source>Display the Website Highscores</source>
        <translation>Afficher les scores du site</translation>
    </message>
    <message>
        <source>You can load the highscores from the official
Orbeline Website into this window simply by
pressing the button below. </source>
        <translation>Le bouton ci-dessous charge dans cette
fenêtre les meilleurs scores du site officiel
d&apos;Orbeline.</translation>
    </message>
    <message>
        <source>Regular Game Mode Highscores</source>
        <translation>Meilleurs scores – mode normal</translation>
    </message>
    <message>
        <source>Difficult Game mode highscores</source>
        <translation>Meilleurs scores – mode difficile</translation>
    </message>
    <message>
        <source>Post My Highscores To The Homepage!</source>
        <translation>Envoyer mes scores au site&#xa0;!</translation>
    </message>
    <message>
        <source>The website&apos;s highscore page could not be read:
it does not hold the whole highscore table,
please try again later.</source>
        <translation>La page des scores du site est illisible&#xa0;:
elle ne contient pas tout le tableau,
veuillez réessayer plus tard.</translation>
    </message>
    <message>
        <source>Display The Website Highscores!</source>
        <translation>Afficher les scores du site&#xa0;!</translation>
    </message>
    <message>
        <source>The website refused to send its highscore page
(error %1), please try again later.</source>
        <translation>Le site a refusé d&apos;envoyer sa page des scores
(erreur %1), veuillez réessayer plus tard.</translation>
    </message>
    <message>
        <source>The website did not answer in time, please try
again later.</source>
        <translation>Le site n&apos;a pas répondu à temps, veuillez
réessayer plus tard.</translation>
    </message>
    <message>
        <source>The website sent a page too big to be its
highscore table, so it was not read.</source>
        <translation>Le site a envoyé une page trop grande pour
être son tableau des scores&#xa0;: elle n&apos;a pas
été lue.</translation>
    </message>
    <message>
        <source>The highscore page did not arrive complete,
please try again later.</source>
        <translation>La page des scores est arrivée incomplète,
veuillez réessayer plus tard.</translation>
    </message>
    <message>
        <source>The website&apos;s answer could not be read, please
try again later.</source>
        <translation>La réponse du site est illisible, veuillez
réessayer plus tard.</translation>
    </message>
    <message>
        <source>The website answered without its highscore
page, please try again later.</source>
        <translation>Le site a répondu sans sa page des scores,
veuillez réessayer plus tard.</translation>
    </message>
    <message>
        <source>The website sent the request on to another
host, which Orbeline does not follow:
%1</source>
        <translation>Le site a renvoyé la demande vers un autre
serveur, qu&apos;Orbeline ne suit pas&#xa0;:
%1</translation>
    </message>
    <message>
        <source>The website sent the request on too many times,
so the page was not fetched.</source>
        <translation>Le site a renvoyé la demande trop de fois,
la page n&apos;a donc pas été récupérée.</translation>
    </message>
    <message>
        <source>The address of the highscore pages is not a web
address, so no page could be fetched.</source>
        <translation>L&apos;adresse des pages de scores n&apos;est pas une
adresse web&#xa0;: aucune page n&apos;a pu être
récupérée.</translation>
    </message>
    <message>
        <source>Highscore retrieval failed, please check your
connection to the Internet and try again.
If that does not help, You might have to restart
Orbeline after getting online.</source>
        <translation>Les scores n&apos;ont pas pu être chargés. Vérifiez
votre connexion à Internet et réessayez.
Si cela ne suffit pas, relancez Orbeline
une fois connecté.</translation>
    </message>
    <message>
        <source>Error while posting highscores</source>
        <translation>Erreur lors de l&apos;envoi des scores</translation>
    </message>
    <message>
        <source>The mail server did not answer in time, please try again later.</source>
        <translation>Le serveur de messagerie n&apos;a pas répondu à temps, veuillez réessayer plus tard.</translation>
    </message>
    <message>
        <source>The mail server closed the connection before your highscores were posted, please try again later.</source>
        <translation>Le serveur de messagerie a fermé la connexion avant l&apos;envoi de vos scores, veuillez réessayer plus tard.</translation>
    </message>
    <message>
        <source>The mail server refused your highscores, please try again later.</source>
        <translation>Le serveur de messagerie a refusé vos scores, veuillez réessayer plus tard.</translation>
    </message>
    <message>
        <source>The mail server did not follow the mail protocol, so your highscores were not posted.</source>
        <translation>Le serveur de messagerie n&apos;a pas respecté le protocole de courrier&#xa0;: vos scores n&apos;ont pas été envoyés.</translation>
    </message>
    <message>
        <source>Your e-mail address cannot be used for posting, please check it.</source>
        <translation>Votre adresse e-mail ne peut pas servir à l&apos;envoi, veuillez la vérifier.</translation>
    </message>
    <message>
        <source>Please check your internet connection</source>
        <translation>Veuillez vérifier votre connexion à Internet</translation>
    </message>
    <message>
        <source>The page could not be saved in the data folder.</source>
        <translation>Page non enregistrée dans le dossier local.</translation>
    </message>
    <message>
        <source>Your score has been successfully posted</source>
        <translation>Votre score a bien été envoyé</translation>
    </message>
    <message>
        <source>The score should be on the website within a few days, but it could not be recorded in %1, so it may be offered for posting again.</source>
        <translation>Le score devrait apparaître sur le site d&apos;ici quelques jours, mais il n&apos;a pas pu être noté dans %1&#xa0;: il pourrait donc vous être proposé de nouveau pour l&apos;envoi.</translation>
    </message>
    <message>
        <source>The score should be on the website within a few days</source>
        <translation>Le score devrait apparaître sur le site d&apos;ici quelques jours</translation>
    </message>
    <message>
        <source>Watch the game of the entry the cursor is on, or of a verified website row</source>
        <translation>Regarder la partie de l&apos;entrée où se trouve le curseur, ou d&apos;une ligne vérifiée du site</translation>
    </message>
    <message>
        <source>the website answered with error %1</source>
        <translation>le site a répondu par l&apos;erreur %1</translation>
    </message>
    <message>
        <source>the website did not answer in time</source>
        <translation>le site n&apos;a pas répondu à temps</translation>
    </message>
    <message>
        <source>it is larger than a replay may be</source>
        <translation>elle est plus grande qu&apos;un enregistrement ne peut l&apos;être</translation>
    </message>
    <message>
        <source>it did not arrive complete</source>
        <translation>elle n&apos;est pas arrivée complète</translation>
    </message>
    <message>
        <source>the website sent the request on elsewhere</source>
        <translation>le site a renvoyé la demande ailleurs</translation>
    </message>
    <message>
        <source>the connection to the website failed</source>
        <translation>la connexion au site a échoué</translation>
    </message>
    <message>
        <source>The replay of this row could not be fetched: %1.</source>
        <translation>L&apos;enregistrement de cette ligne n&apos;a pas pu être récupéré : %1.</translation>
    </message>
    <message>
        <source>its address does not lie beside the page</source>
        <translation>son adresse n&apos;est pas à côté de la page</translation>
    </message>
    <message>
        <source>The replay of this row does not check: %1.</source>
        <translation>L&apos;enregistrement de cette ligne ne se vérifie pas : %1.</translation>
    </message>
    <message>
        <source>it is a game of the other mode</source>
        <translation>c&apos;est une partie de l&apos;autre mode</translation>
    </message>
    <message>
        <source>it ends with %1 points, the row has %2</source>
        <translation>elle finit avec %1 points, la ligne en a %2</translation>
    </message>
    <message>
        <source>(new)</source>
        <translation>(nouveau)</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Pays</translation>
    </message>
    <message>
        <source>Not offered: %1 points, a move was taken back</source>
        <translation>Non proposé&#xa0;: %1 points, un coup a été annulé</translation>
    </message>
    <message>
        <source>Not offered: %1 points, the game cannot be replayed</source>
        <translation>Non proposé&#xa0;: %1 points, partie non rejouable</translation>
    </message>
</context>
<context>
    <name>HowToPlayDialog</name>
    <message>
        <source>This is just a short manual to get you started. For a more comprehensive
introduction take a look at the Manual.htm in the main Orbeline directory or
simply press the button below.</source>
        <translation>Ceci n&apos;est qu&apos;un court guide pour bien démarrer. Pour une présentation
plus complète, consultez le fichier Manual.htm (en anglais) dans le
dossier d&apos;Orbeline, ou cliquez simplement sur le bouton ci-dessous.</translation>
    </message>
    <message>
        <source>RULES:</source>
        <translation>RÈGLES&#xa0;:</translation>
    </message>
    <message>
        <source>Orbeline is a single player, highscore-oriented boardgame for the Linux
desktop. </source>
        <translation>Orbeline est un jeu de plateau en solitaire pour le bureau Linux, où
l&apos;on cherche à faire le meilleur score.</translation>
    </message>
    <message>
        <source>The aim is to align more than four balls of the same color into one
horizontal, vertical or diagonal row making them disappear and scoring
points. You can even post your Highscore to the Orbeline website.</source>
        <translation>Le but est d&apos;aligner plus de quatre boules de la même couleur sur une
ligne horizontale, verticale ou diagonale&#xa0;: elles disparaissent et
rapportent des points. Vous pouvez même publier votre score sur le site
d&apos;Orbeline.</translation>
    </message>
    <message>
        <source>To move a ball, point to it and click, then point and click on the
destination square.</source>
        <translation>Pour déplacer une boule, cliquez dessus, puis cliquez sur la case
d&apos;arrivée.</translation>
    </message>
    <message>
        <source>Three new balls appear every round that you don&apos;t manage to align more
than four balls, so the board fills up quickly. Aligning more than five
balls scores more points, but it is risky. You might not be able to
complete the row if (by bad luck) a new ball appears in an unsuitable
place.</source>
        <translation>À chaque tour où vous n&apos;alignez pas plus de quatre boules, trois
nouvelles boules apparaissent&#xa0;: le plateau se remplit donc vite.
Aligner plus de cinq boules rapporte plus de points, mais c&apos;est risqué&#xa0;:
si (par malchance) une nouvelle boule apparaît au mauvais endroit,
vous ne pourrez peut-être plus compléter la ligne.</translation>
    </message>
    <message>
        <source>After some time (depending on your playing skill and luck) the board
fills up so that it is nearly impossible to make any useful moves. The
game is over when the board completely fills.</source>
        <translation>Au bout d&apos;un moment (selon votre adresse et votre chance), le plateau
est si rempli qu&apos;il devient presque impossible de jouer un coup utile.
La partie est finie quand le plateau est entièrement plein.</translation>
    </message>
    <message>
        <source>In Regular mode, the number of balls added to the board varies. If the
board is almost full, only 2 balls are added, if it&apos;s nearly empty, 3
balls are added. The Difficult mode does not have this feature. </source>
        <translation>En mode normal, le nombre de boules ajoutées varie&#xa0;: si le plateau est
presque plein, seules 2 boules sont ajoutées&#xa0;; s&apos;il est presque vide,
3 boules. Le mode difficile n&apos;offre pas cet avantage.</translation>
    </message>
    <message>
        <source>At 50 points, 1 extra ball is added. At 100 points 2 extra balls appear, at 150
3 extra balls and so on. At 1000 points you would have to survive an extra
drop of 20 balls. However, these balls appear after your next move that does
not complete a row of five or more balls. 
This way the game becomes gradually harder when you get better.</source>
        <translation>À 50 points, 1 boule supplémentaire est ajoutée, à 100 points 2, à
150 points 3, et ainsi de suite. À 1000 points, il faudrait survivre à
une pluie de 20 boules. Ces boules n&apos;apparaissent toutefois qu&apos;après
votre prochain coup qui ne forme pas de ligne de cinq boules ou plus.
Ainsi, le jeu devient plus difficile à mesure que vous progressez.</translation>
    </message>
    <message>
        <source>For further details (including the joker balls and dynamite bars) and some
strategy  hints, please read the HTML-manual that came with the game.</source>
        <translation>Pour plus de détails (notamment sur les boules joker et les bâtons de
dynamite) et quelques conseils de stratégie, lisez le manuel HTML
fourni avec le jeu.</translation>
    </message>
    <message>
        <source>How to play Orbeline</source>
        <translation>Comment jouer à Orbeline</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Show me the HTML-manual</source>
        <translation>Afficher le manuel HTML</translation>
    </message>
</context>
<context>
    <name>LibraryPictures</name>
    <message>
        <source>its picture &quot;%1&quot; is missing</source>
        <translation>l&apos;image «&#xa0;%1&#xa0;» est absente</translation>
    </message>
    <message>
        <source>its picture &quot;%1&quot; is damaged</source>
        <translation>l&apos;image «&#xa0;%1&#xa0;» est endommagée</translation>
    </message>
    <message>
        <source>its sound &quot;%1&quot; is missing</source>
        <translation>le son «&#xa0;%1&#xa0;» est absent</translation>
    </message>
    <message>
        <source>its sound &quot;%1&quot; is damaged</source>
        <translation>le son «&#xa0;%1&#xa0;» est endommagé</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Watch</source>
        <translation>Regarder</translation>
    </message>
    <message>
        <source>This recorded game cannot be watched: %1.</source>
        <translation>Impossible de regarder cette partie enregistrée&#xa0;: %1.</translation>
    </message>
    <message>
        <source>%1 could not be saved.

File: %2
Reason: %3</source>
        <translation>Impossible d&apos;enregistrer %1.

Fichier&#xa0;: %2
Raison&#xa0;: %3</translation>
    </message>
    <message>
        <source>Your resource File &quot;oreslo.obr&quot; seems to be missing. 
 Please re-install Orbeline.</source>
        <translation>Votre fichier de ressources «&#xa0;oreslo.obr&#xa0;» semble manquer. 
 Veuillez réinstaller Orbeline.</translation>
    </message>
    <message>
        <source>Your resource File &quot;%1&quot; seems to be missing. Please re-install Orbeline.</source>
        <translation>Votre fichier de ressources «&#xa0;%1&#xa0;» semble manquer. Veuillez réinstaller Orbeline.</translation>
    </message>
    <message>
        <source>Error while loading resources</source>
        <translation>Erreur lors du chargement des ressources</translation>
    </message>
    <message>
        <source>Orbeline resource file (*.obr)</source>
        <translation>Fichier de ressources Orbeline (*.obr)</translation>
    </message>
    <message>
        <source>Load Additional Graphics</source>
        <translation>Charger d&apos;autres graphismes</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be used as a graphics library: %2.</source>
        <translation>Le fichier «&#xa0;%1&#xa0;» ne peut pas servir de bibliothèque graphique&#xa0;: %2.</translation>
    </message>
    <message>
        <source>&amp;Game</source>
        <translation>&amp;Jeu</translation>
    </message>
    <message>
        <source>&amp;New Game</source>
        <translation>&amp;Nouvelle partie</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler le coup</translation>
    </message>
    <message>
        <source>See &amp;Highscores</source>
        <translation>&amp;Meilleurs scores</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Paramètres</translation>
    </message>
    <message>
        <source>&amp;Difficult Game Mode</source>
        <translation>Mode de jeu &amp;difficile</translation>
    </message>
    <message>
        <source>The game is harder when this field is checked</source>
        <translation>Le jeu est plus difficile quand cette case est cochée</translation>
    </message>
    <message>
        <source>&amp;Animation Speed</source>
        <translation>&amp;Vitesse d&apos;animation</translation>
    </message>
    <message>
        <source>&amp;Normal</source>
        <translation>&amp;Normale</translation>
    </message>
    <message>
        <source>&amp;Fast</source>
        <translation>&amp;Rapide</translation>
    </message>
    <message>
        <source>L&amp;ightning</source>
        <translation>É&amp;clair</translation>
    </message>
    <message>
        <source>Use Standard Mouse Cursor</source>
        <translation>Curseur de souris standard</translation>
    </message>
    <message>
        <source>Autosave Game</source>
        <translation>Sauvegarde automatique</translation>
    </message>
    <message>
        <source>Turn &amp;Sound Off</source>
        <translation>&amp;Couper le son</translation>
    </message>
    <message>
        <source>&amp;Load Additional Graphics</source>
        <translation>Charger d&apos;autres &amp;graphismes</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>How to &amp;play</source>
        <translation>Comment &amp;jouer</translation>
    </message>
    <message>
        <source>&amp;About Orbeline</source>
        <translation>À &amp;propos d&apos;Orbeline</translation>
    </message>
    <message>
        <source>About Orbeline</source>
        <translation>À propos d&apos;Orbeline</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rejouer le coup</translation>
    </message>
    <message>
        <source>&amp;Statistics</source>
        <translation>&amp;Statistiques</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>A&amp;ffichage</translation>
    </message>
    <message>
        <source>&amp;Full Screen</source>
        <translation>&amp;Plein écran</translation>
    </message>
    <message>
        <source>Regular mode</source>
        <translation>Mode normal</translation>
    </message>
    <message>
        <source>Difficult mode</source>
        <translation>Mode difficile</translation>
    </message>
</context>
<context>
    <name>ModeChangeDialog</name>
    <message>
        <source>Are you sure?</source>
        <translation>Êtes-vous sûr&#xa0;?</translation>
    </message>
    <message>
        <source>In order to change the game mode, you have to restart the game.</source>
        <translation>Pour changer de mode de jeu, vous devez recommencer la partie.</translation>
    </message>
    <message>
        <source>Do you really want to do this?</source>
        <translation>Voulez-vous vraiment le faire&#xa0;?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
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
        <translation>Cette adresse e-mail est inutilisable&#xa0;: tapez-la
en lettres, chiffres et signes simples, sans accents.</translation>
    </message>
    <message>
        <source>Please enter your full name or a nickname</source>
        <translation>Entrez votre nom complet ou un pseudo</translation>
    </message>
    <message>
        <source>Congratulations! You made it into the hall of Fame!</source>
        <translation>Bravo&#xa0;! Vous entrez au tableau d&apos;honneur&#xa0;!</translation>
    </message>
    <message>
        <source>Please enter Your full name...</source>
        <translation>Veuillez entrer votre nom complet...</translation>
    </message>
    <message>
        <source>Posting Your Highscores To The Internet</source>
        <translation>Publier vos scores sur Internet</translation>
    </message>
    <message>
        <source>Orbeline needs some additional information to post</source>
        <translation>Orbeline a besoin de quelques informations pour</translation>
    </message>
    <message>
        <source>your highscores</source>
        <translation>envoyer vos scores</translation>
    </message>
    <message>
        <source>What&apos;s your e-mail adress?</source>
        <translation>Quelle est votre adresse e-mail&#xa0;?</translation>
    </message>
    <message>
        <source>Where are you from (Country)?</source>
        <translation>D&apos;où venez-vous (pays)&#xa0;?</translation>
    </message>
    <message>
        <source>Up to %1 characters</source>
        <translation>Jusqu&apos;à %1 caractères</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>ProgramTexts</name>
    <message>
        <source>Orbeline Website: </source>
        <translation>Site d&apos;Orbeline&#xa0;: </translation>
    </message>
    <message>
        <source>e-mail: </source>
        <translation>e-mail&#xa0;: </translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>is a symbolic link, not a file of its own</source>
        <translation>est un lien symbolique, pas un fichier à part entière</translation>
    </message>
    <message>
        <source>is not a regular file</source>
        <translation>n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>is larger than %1 bytes</source>
        <translation>fait plus de %1 octets</translation>
    </message>
    <message>
        <source>is missing</source>
        <translation>est absent</translation>
    </message>
</context>
<context>
    <name>ReplayPlayer</name>
    <message>
        <source>This game was changed by other means than its moves and cannot be watched.</source>
        <translation>Cette partie a été modifiée autrement que par ses coups et ne peut pas être regardée.</translation>
    </message>
    <message>
        <source>This game cannot be watched: %1.</source>
        <translation>Impossible de regarder cette partie&#xa0;: %1.</translation>
    </message>
</context>
<context>
    <name>ReplayWindow</name>
    <message>
        <source>Fast</source>
        <comment>speed</comment>
        <translation>Rapide</translation>
    </message>
    <message>
        <source>Lightning</source>
        <comment>speed</comment>
        <translation>Éclair</translation>
    </message>
    <message>
        <source>Normal</source>
        <comment>speed</comment>
        <translation>Normale</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; Reculer</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Forward &gt;</source>
        <translation>Avancer &gt;</translation>
    </message>
    <message>
        <source>Slower</source>
        <translation>Plus lent</translation>
    </message>
    <message>
        <source>Faster</source>
        <translation>Plus vite</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Watch: %1, %2 points</source>
        <translation>Regarder&#xa0;: %1, %2 points</translation>
    </message>
    <message>
        <source>Move %1 of %2</source>
        <translation>Coup %1 sur %2</translation>
    </message>
    <message>
        <source>, the end</source>
        <translation>, fin</translation>
    </message>
    <message>
        <source>, paused</source>
        <translation>, en pause</translation>
    </message>
    <message>
        <source>Speed: </source>
        <translation>Vitesse&#xa0;: </translation>
    </message>
    <message>
        <source>|&lt; Start</source>
        <translation>|&lt; Début</translation>
    </message>
    <message>
        <source>End &gt;|</source>
        <translation>Fin &gt;|</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Coup</translation>
    </message>
</context>
<context>
    <name>ResourceModule</name>
    <message>
        <source>there is no such file</source>
        <translation>ce fichier n&apos;existe pas</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>il est vide</translation>
    </message>
    <message>
        <source>it is larger than %1 MiB, which no graphics library is</source>
        <translation>il dépasse %1 Mio, ce qu&apos;aucune bibliothèque graphique ne fait</translation>
    </message>
    <message>
        <source>it cannot be read: %1</source>
        <translation>il ne peut pas être lu&#xa0;: %1</translation>
    </message>
    <message>
        <source>it is not a resource module (it has no PE header)</source>
        <translation>ce n&apos;est pas un module de ressources (il n&apos;a pas d&apos;en-tête PE)</translation>
    </message>
    <message>
        <source>its PE headers are damaged</source>
        <translation>ses en-têtes PE sont endommagés</translation>
    </message>
    <message>
        <source>its resources are damaged or cut short</source>
        <translation>ses ressources sont endommagées ou tronquées</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n&apos;est pas un fichier ordinaire</translation>
    </message>
</context>
<context>
    <name>SaveJournal</name>
    <message>
        <source>the last save was cut short, and what it left to do cannot be done: the journal %1; it is removed</source>
        <translation>la dernière sauvegarde a été interrompue, et ce qu&apos;il lui restait à faire ne peut pas être fait : le journal %1 ; il est supprimé</translation>
    </message>
    <message>
        <source>is damaged</source>
        <translation>est endommagé</translation>
    </message>
</context>
<context>
    <name>StatisticsDialog</name>
    <message>
        <source>Games played</source>
        <translation>Parties jouées</translation>
    </message>
    <message>
        <source>Games ended with a full board</source>
        <translation>Parties finies sur un plateau plein</translation>
    </message>
    <message>
        <source>Best score</source>
        <translation>Meilleur score</translation>
    </message>
    <message>
        <source>Average score</source>
        <translation>Score moyen</translation>
    </message>
    <message>
        <source>Total score</source>
        <translation>Score total</translation>
    </message>
    <message>
        <source>Longest game (moves)</source>
        <translation>Partie la plus longue (coups)</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistiques</translation>
    </message>
    <message>
        <source>Regular mode</source>
        <translation>Mode normal</translation>
    </message>
    <message>
        <source>Difficult mode</source>
        <translation>Mode difficile</translation>
    </message>
    <message>
        <source>Reset...</source>
        <translation>Remettre à zéro...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Reset Statistics</source>
        <translation>Remettre les statistiques à zéro</translation>
    </message>
    <message>
        <source>Reset the statistics of both game modes to zero? This cannot be undone.</source>
        <translation>Remettre à zéro les statistiques des deux modes de jeu ? Cela ne peut pas être annulé.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Remettre à zéro</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Conserver</translation>
    </message>
</context>
<context>
    <name>Theme</name>
    <message>
        <source>Error... sorry...</source>
        <translation>Erreur... désolé...</translation>
    </message>
    <message>
        <source>Error #1 occured. Please inform the game&apos;s author.</source>
        <translation>L&apos;erreur n° 1 s&apos;est produite. Veuillez prévenir l&apos;auteur du jeu.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Orbeline is already running on this desktop.

Only one copy at a time can keep your game and your highscores: please go on playing in its window.</source>
        <translation>Orbeline est déjà lancé sur ce bureau.

Une seule copie à la fois peut garder votre partie et vos meilleurs scores&#xa0;: continuez à jouer dans sa fenêtre.</translation>
    </message>
</context>
</TS>
