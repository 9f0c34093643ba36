#pragma once

#include <QUrl>
#include <functional>

namespace platform {

// Opens a file or web address with the desktop's program for it (the web
// browser for a page). A failure is not reported.
void open_with_desktop(const QUrl& url);

// Tests see the addresses instead of having them opened; an empty function
// opens them again.
using ShellOpenObserver = std::function<void(const QUrl& url)>;
void observe_shell_open(ShellOpenObserver observer);

}  // namespace platform
