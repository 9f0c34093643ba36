/*
 * Puts the version, website and e-mail lines together; the labels are translated, the addresses
 * appended as the deployment gives them.
 */
#include "dialogs/ProgramTexts.h"

#include "platform/Deployment.h"
#include "platform/ProgramVersion.h"

#include <QCoreApplication>

ProgramTexts ProgramTexts::current()
{
    return {platform::program_version_text(),
            QCoreApplication::translate("ProgramTexts", "Orbeline Website: ") + deployment::website(),
            QCoreApplication::translate("ProgramTexts", "e-mail: ") + deployment::contact_email()};
}
