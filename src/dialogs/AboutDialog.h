#pragma once

#include <QDialog>
#include <functional>

class QFrame;
class QLabel;
class QPushButton;
namespace platform {
class ImageControl;
class ResourceModule;
}  // namespace platform

// The About window: the library's title picture beside the version, the
// contact address and the website.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    struct Texts {
        QString version_text;
        QString website_text;
        QString email_text;
    };
    // The graphics library in use when the window shows, for its title picture.
    using Library = std::function<const platform::ResourceModule*()>;

    AboutDialog(QWidget* owner, const Texts& texts, Library library);

    QFrame* Panel1 = nullptr;
    platform::ImageControl* Image1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* BitBtn1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rewrite_captions();

    Texts texts_;
    Library library_;
};
