#pragma once

#include "dialogs/ProgramTexts.h"

#include <QDialog>
#include <functional>

class QLabel;
namespace platform {
class ImageControl;
class ResourceModule;
}  // namespace platform

// The About window: the library's title picture beside the version, the
// contact address and the website.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    // The graphics library in use when the window shows, for its title picture.
    using Library = std::function<const platform::ResourceModule*()>;

    AboutDialog(QWidget* owner, const ProgramTexts& texts, Library library);

protected:
    void showEvent(QShowEvent* event) override;

private:
    Library library_;
    platform::ImageControl* title_picture_ = nullptr;
    QLabel* version_label_ = nullptr;
    QLabel* email_label_ = nullptr;
    QLabel* website_label_ = nullptr;
};
