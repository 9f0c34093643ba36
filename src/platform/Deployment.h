#pragma once

#include <QString>

// Values that belong to an installation: the build gives the defaults and the
// environment variable ORBELINE_<NAME> (for example ORBELINE_SMTP_RELAY_HOST)
// overrides each at run time.
namespace deployment {

QString contact_email();
QString website();
QString highscore_site();
QString smtp_relay_host();
QString highscore_mailbox();
QString second_mailbox();
QString smtp_signon();
QString download_host();

}  // namespace deployment
