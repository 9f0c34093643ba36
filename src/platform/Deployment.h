#pragma once

#include <QString>

// Values that belong to an installation: the build gives the defaults and the
// environment variable ORBELINE_<NAME> (for example ORBELINE_SMTP_RELAY_HOST)
// overrides each at run time.
namespace Deployment {

QString contactEmail();
QString website();
QString highscoreSite();
QString smtpRelayHost();
QString highscoreMailbox();
QString secondMailbox();
QString smtpSignon();
QString downloadHost();

}  // namespace Deployment
