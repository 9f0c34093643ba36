/*
 * Gathers the pictures of the caption over the preview, its own size first and larger ones after
 * it, from a library or from the program's resources.
 */
#include "board/NextCaption.h"

#include "engine/LibraryNames.h"
#include "platform/ResourceModule.h"
#include "protocol/CoreText.h"

namespace {
// The program's own caption, for libraries without one.
std::vector<QImage> builtin_caption()
{
    return {QImage(QStringLiteral(":/builtin/next.png")), QImage(QStringLiteral(":/builtin/next_2x.png")),
            QImage(QStringLiteral(":/builtin/next_3x.png"))};
}
}  // namespace

std::vector<QImage> next_caption_sizes(const platform::ResourceModule* library)
{
    QImage caption;
    const QString name = core_text::to_qt(library_names::kNextCaption);
    // The library's own size decides: without it the built-in set is used whole, so the two
    // sources never mix. A missing larger size is merely skipped.
    if (!library || !library->load_bitmap(name, caption))
        return builtin_caption();
    std::vector<QImage> sizes{caption};
    for (const int factor : library_names::kLargerFactors)
        if (library->load_bitmap(core_text::to_qt(library_names::scaled(library_names::kNextCaption, factor)), caption))
            sizes.push_back(caption);
    return sizes;
}
