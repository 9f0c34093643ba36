#include "platform/UiFont.h"

namespace platform {

QFont ui_font()
{
    // Liberation Sans keeps the narrow widths the dialogs were laid out for;
    // a wider face would cut their fixed-width lines short.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

}  // namespace platform
