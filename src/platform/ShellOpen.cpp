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

void openWithDesktop(const QUrl& url)
{
    if (observer()) {
        observer()(url);
        return;
    }
    QDesktopServices::openUrl(url);
}

void observeShellOpen(ShellOpenObserver new_observer)
{
    observer() = std::move(new_observer);
}

}  // namespace platform
