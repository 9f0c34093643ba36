/*
 * Sends an address to the observer when one is set, otherwise to the desktop; both functions share
 * the one observer kept in observer().
 */
#include "platform/ShellOpen.h"

#include <QDesktopServices>

namespace platform {

namespace {
ShellOpenObserver& observer()
{
    static ShellOpenObserver instance;
    return instance;
}
}  // namespace

void open_with_desktop(const QUrl& url)
{
    if (observer()) {
        observer()(url);
        return;
    }
    QDesktopServices::openUrl(url);
}

void observe_shell_open(ShellOpenObserver new_observer)
{
    observer() = std::move(new_observer);
}

}  // namespace platform
