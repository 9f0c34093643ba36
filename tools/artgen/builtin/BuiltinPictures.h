#pragma once

#include <QStringList>

// Resource paths of the pictures compiled into the program; linking the
// orbeline_builtin library registers them, no initialisation call needed.
class BuiltinPictures {
public:
    static constexpr const char* kNextCaption = ":/builtin/next.png";
    static constexpr const char* kGameOverLogo = ":/builtin/go_logo.png";
    static constexpr const char* kTitle = ":/builtin/title.png";
    static constexpr const char* kPickHand = ":/builtin/pickhand.png";    // hot spot 3,3
    static constexpr const char* kPickHand2 = ":/builtin/pickhand2.png";  // hot spot 3,11
    static constexpr const char* kNoHand = ":/builtin/nohand.png";        // hot spot 3,3

    static QStringList all();
};
