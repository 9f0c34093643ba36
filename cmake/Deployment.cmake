# Values that belong to an installation rather than to the program. Every one
# can be overridden at run time by the environment variable ORBELINE_<NAME>.
set(ORBELINE_CONTACT_EMAIL "orbeline@tundrasoft.example" CACHE STRING "Contact e-mail shown in About and help")
set(ORBELINE_WEBSITE "http://www.tundrasoft.example/orbeline" CACHE STRING "Website shown in About and help")
set(ORBELINE_HIGHSCORE_SITE "www.tundrasoft.example/orbeline" CACHE STRING "Host and folder of the website highscore pages")
set(ORBELINE_SMTP_RELAY_HOST "mail.tundrasoft.example" CACHE STRING "SMTP relay, host[:port]")
set(ORBELINE_HIGHSCORE_MAILBOX "highscores@tundrasoft.example" CACHE STRING "Mailbox that receives posted highscores")
set(ORBELINE_SECOND_MAILBOX "archive@tundrasoft.example" CACHE STRING "Second recipient of posted highscores")
set(ORBELINE_SMTP_SIGNON "orbeline.player" CACHE STRING "Name sent with HELO")
set(ORBELINE_DOWNLOAD_HOST "www.tundrasoft.example" CACHE STRING "Host of the graphics download page")

# Who answers for the package: its Maintainer field and the copyright file.
set(ORBELINE_MAINTAINER "Orbeline developers <${ORBELINE_CONTACT_EMAIL}>")

set(ORBELINE_DATA_DIR "${CMAKE_INSTALL_FULL_DATADIR}/orbeline")
