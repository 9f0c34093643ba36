#include "platform/Deployment.h"

#include <QtGlobal>

namespace {
QString valueOf(const char* variable, const char* builtIn)
{
    const QString overridden = qEnvironmentVariable(variable);
    return overridden.isEmpty() ? QString::fromUtf8(builtIn) : overridden;
}
}  // namespace

namespace Deployment {

QString contactEmail()
{
    return valueOf("ORBELINE_CONTACT_EMAIL", ORBELINE_DEFAULT_CONTACT_EMAIL);
}
QString website()
{
    return valueOf("ORBELINE_WEBSITE", ORBELINE_DEFAULT_WEBSITE);
}
QString highscoreSite()
{
    return valueOf("ORBELINE_HIGHSCORE_SITE", ORBELINE_DEFAULT_HIGHSCORE_SITE);
}
QString smtpRelayHost()
{
    return valueOf("ORBELINE_SMTP_RELAY_HOST", ORBELINE_DEFAULT_SMTP_RELAY_HOST);
}
QString highscoreMailbox()
{
    return valueOf("ORBELINE_HIGHSCORE_MAILBOX", ORBELINE_DEFAULT_HIGHSCORE_MAILBOX);
}
QString secondMailbox()
{
    return valueOf("ORBELINE_SECOND_MAILBOX", ORBELINE_DEFAULT_SECOND_MAILBOX);
}
QString smtpSignon()
{
    return valueOf("ORBELINE_SMTP_SIGNON", ORBELINE_DEFAULT_SMTP_SIGNON);
}
QString downloadHost()
{
    return valueOf("ORBELINE_DOWNLOAD_HOST", ORBELINE_DEFAULT_DOWNLOAD_HOST);
}

}  // namespace Deployment
