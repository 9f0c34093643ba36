/*
 * Answers each setting from its environment variable or else from a default compiled in as a
 * macro. The accessors share value_of, which reads the environment at each call, so nothing is
 * cached.
 */
#include "platform/Deployment.h"

#include <QtGlobal>

namespace {
QString value_of(const char* variable, const char* built_in)
{
    const QString overridden = qEnvironmentVariable(variable);
    // An empty variable counts as unset, so it cannot be used to blank a default.
    return overridden.isEmpty() ? QString::fromUtf8(built_in) : overridden;
}
}  // namespace

namespace deployment {

QString contact_email()
{
    // The build must define this macro, and those below, as string literals.
    return value_of("ORBELINE_CONTACT_EMAIL", ORBELINE_DEFAULT_CONTACT_EMAIL);
}
QString website()
{
    return value_of("ORBELINE_WEBSITE", ORBELINE_DEFAULT_WEBSITE);
}
QString highscore_site()
{
    return value_of("ORBELINE_HIGHSCORE_SITE", ORBELINE_DEFAULT_HIGHSCORE_SITE);
}
QString smtp_relay_host()
{
    return value_of("ORBELINE_SMTP_RELAY_HOST", ORBELINE_DEFAULT_SMTP_RELAY_HOST);
}
QString highscore_mailbox()
{
    return value_of("ORBELINE_HIGHSCORE_MAILBOX", ORBELINE_DEFAULT_HIGHSCORE_MAILBOX);
}
QString second_mailbox()
{
    return value_of("ORBELINE_SECOND_MAILBOX", ORBELINE_DEFAULT_SECOND_MAILBOX);
}
QString smtp_signon()
{
    return value_of("ORBELINE_SMTP_SIGNON", ORBELINE_DEFAULT_SMTP_SIGNON);
}
QString download_host()
{
    return value_of("ORBELINE_DOWNLOAD_HOST", ORBELINE_DEFAULT_DOWNLOAD_HOST);
}

}  // namespace deployment
