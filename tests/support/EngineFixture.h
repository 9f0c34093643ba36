#pragma once

#include "engine/Spielklasse.h"
#include "engine/TMyImage.h"
#include "media/Cursors.h"
#include "media/LibraryPictures.h"
#include "platform/MessageBox.h"
#include "support/FakeHost.h"

#include <QStringList>
#include <memory>

// A real engine on a bare window with the standard library; error boxes are
// recorded instead of shown.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        media::forgetReportedPictures();
        media::registerCursors();
        platform::observeErrorBoxes([this](const QString&, const QString& text) { error_boxes << text; });
        engine = std::make_unique<Spielklasse>(&host, 9, 9);
        for (int n = 0; n < 81; ++n)
            engine->create_board_square(n, host.boardWindow());
    }

    void TearDown() override { platform::observeErrorBoxes({}); }

    // True when the square shows exactly the library's picture of that name.
    bool shows(const platform::ImageControl* image, const QString& name) const
    {
        return image->picture() == libraryPicture(*host.library(), name);
    }
    bool shows(int field, const QString& name) const { return shows(engine->squares[field], name); }

    void put(int field, int code, int joker_type = 0)
    {
        engine->squares[field]->joker_type = joker_type;
        ASSERT_TRUE(engine->set_picture(field, code));
    }

    FakeHost host;
    std::unique_ptr<Spielklasse> engine;
    QStringList error_boxes;
};
