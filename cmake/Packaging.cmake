# cpack -G DEB (from the build folder) makes the Debian packages. The game
# finds its files through share/orbeline beside its games folder, so the
# package installs under /usr whatever prefix the build was configured with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orbeline)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tundrasoft")
set(CPACK_PACKAGE_CONTACT "${ORBELINE_CONTACT_EMAIL}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ORBELINE_MAINTAINER}")
# Two packages from one run: orbeline, the game, and orbeline-scores, the
# program of the website's highscore tables. Each description starts with its
# summary line.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game scores)
set(CPACK_DEBIAN_GAME_PACKAGE_NAME orbeline)
set(CPACK_DEBIAN_GAME_DESCRIPTION
  "board game: line up five balls of one colour\n\
Orbeline is a single-player board game. Move coloured balls on a nine by\n\
nine board; five or more balls of one colour in a line vanish and score.\n\
Every move that scores nothing drops new balls, and the game ends when the\n\
board is full. Jokers, dynamite bars, two game modes, autosave and\n\
swappable graphics libraries.")
set(CPACK_DEBIAN_SCORES_PACKAGE_NAME orbeline-scores)
set(CPACK_DEBIAN_SCORES_DESCRIPTION
  "highscore tables of Orbeline's website, kept from posting mails\n\
The mail server hands each highscore mail of the game Orbeline to\n\
orbeline-scores, which checks it, records its entries in an SQLite file\n\
or a PostgreSQL database and writes the two pages of the best nine\n\
players that the game fetches.\n\
The keeper lists and removes entries with the same program.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
set(CPACK_DEBIAN_SCORES_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ORBELINE_WEBSITE}")
# The Qt libraries come from the program's own links; SDL2_mixer is opened at
# run time, the window system needs Qt's platform plugins, and the dialogs
# are set in Liberation Sans. The service opens its database through Qt's
# SQLite driver, a plugin.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0, qt6-qpa-plugins, fonts-liberation")
# On a Wayland desktop Qt takes its Wayland plugin when it is there, and
# otherwise the X11 one through the desktop's Xwayland by itself: the game
# runs either way, so the Wayland plugin is recommended, not required. Qt's
# own translations name the standard buttons of message boxes and of the
# file dialog in the player's language; without them those stay English.
set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
set(CPACK_DEBIAN_SCORES_PACKAGE_DEPENDS "libqt6sql6-sqlite")
# A keeper with several mail hosts points them at one PostgreSQL database,
# through Qt's PostgreSQL driver; with one host the SQLite file is enough.
set(CPACK_DEBIAN_SCORES_PACKAGE_RECOMMENDS "libqt6sql6-psql")
include(CPack)
