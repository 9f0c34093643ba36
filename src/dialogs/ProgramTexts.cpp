#include "dialogs/ProgramTexts.h"

#include "platform/Deployment.h"
#include "platform/ProgramVersion.h"

ProgramTexts ProgramTexts::current()
{
    return {platform::program_version_text(), QStringLiteral("Orbeline Website: ") + deployment::website(),
            QStringLiteral("e-mail: ") + deployment::contact_email()};
}
