#pragma once

#include "platform/InstallFolders.h"
#include "platform/ResourceModule.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

// The graphics libraries of this build, found beside the built program.
inline QString built_file(const QString& name)
{
    return QDir(QStringLiteral(ORBELINE_TEST_OUTPUT_DIR)).filePath(name);
}

inline std::shared_ptr<platform::ResourceModule> open_built_library(const QString& name = QStringLiteral("orestd.obr"))
{
    auto library = platform::ResourceModule::open(built_file(name));
    EXPECT_TRUE(library) << name.toStdString();
    return library;
}

inline QImage library_picture(const platform::ResourceModule& library, const QString& name)
{
    QImage picture;
    EXPECT_TRUE(library.load_bitmap(name, picture)) << name.toStdString();
    return picture;
}

// A library's picture in the pixel format a view is read back in.
inline QImage screen_picture(const platform::ResourceModule& library, const QString& name)
{
    return library_picture(library, name).convertToFormat(QImage::Format_RGB32);
}

// A real library that holds only a handful of small test pictures: every
// picture of the game is missing from it.
inline std::shared_ptr<platform::ResourceModule> open_sparse_library()
{
    auto library = platform::ResourceModule::open(built_file("tests/pe/pe_fixture64.obr"));
    EXPECT_TRUE(library);
    return library;
}
