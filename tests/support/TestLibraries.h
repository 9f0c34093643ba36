#pragma once

#include "platform/InstallFolders.h"
#include "platform/ResourceModule.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

// The graphics libraries of this build, found beside the built program.
inline QString builtFile(const QString& name)
{
    return QDir(QStringLiteral(ORBELINE_TEST_OUTPUT_DIR)).filePath(name);
}

inline std::shared_ptr<platform::ResourceModule> openBuiltLibrary(const QString& name = QStringLiteral("orestd.obr"))
{
    auto library = platform::ResourceModule::open(builtFile(name));
    EXPECT_TRUE(library) << name.toStdString();
    return library;
}

inline QImage libraryPicture(const platform::ResourceModule& library, const QString& name)
{
    QImage picture;
    EXPECT_TRUE(library.loadBitmap(name, picture)) << name.toStdString();
    return picture;
}

// A library's picture in the pixel format a view is read back in.
inline QImage screenPicture(const platform::ResourceModule& library, const QString& name)
{
    return libraryPicture(library, name).convertToFormat(QImage::Format_RGB32);
}

// A real library that holds only a handful of small test pictures: every
// picture of the game is missing from it.
inline std::shared_ptr<platform::ResourceModule> openSparseLibrary()
{
    auto library = platform::ResourceModule::open(builtFile("tests/pe/pe_fixture64.obr"));
    EXPECT_TRUE(library);
    return library;
}
