/*
 * Turns a map of awkward values into settings text with ini_text, writes it to a temporary file
 * and reads it back with QSettings. Qt's own parser thus judges the escaping, and a mistake shared
 * by a writer and reader of the program's own could not hide here.
 */
#include "platform/IniText.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every value reads back through QSettings exactly as it was given: the
// settings file is written by the program and read by QSettings.
TEST(IniTextTest, QSettingsReadsBackEveryValue)
{
    QString every_printable;
    for (char c = '!'; c <= '~'; ++c)
        every_printable += QLatin1Char(c);
    QByteArray every_byte;
    for (int b = 0; b < 256; ++b)
        every_byte += static_cast<char>(b);
    // Two literals depend on how C++ reads them. "\x01" stands apart from "abc", which a hex
    // escape would otherwise swallow as further digits. The text with a nul needs its length of 10
    // (3 + 1 + 6), or it would end at "nul".
    const QMap<QString, QVariant> values{
        {"set/1", QString()},
        {"set/2", QStringLiteral(" space at both ends ")},
        {"set/3", QStringLiteral("a;b,c=d")},
        {"set/4", QStringLiteral("\"quoted\" and \\back\\slashes\\")},
        {"set/5", QStringLiteral("@starts with an at")},
        {"set/6", QStringLiteral("@@two")},
        {"set/7", QStringLiteral("tab\tnew\nline\rbell\a")},
        {"set/8",
         QStringLiteral("\x01"
                        "abc \x1f"
                        "9")},  // a control character before hex digits
        {"set/9", every_printable},
        {"set/10", QStringLiteral("Zoë Ångström 日本 😀")},
        {"set/11", QString::fromUtf16(u"nul\0inside", 10)},
        {"set/version", QByteArray::fromHex("000000a0d7140440")},
        {"hi/1", every_byte},
        {"hi/2", QByteArray()},
        {"hi/3", QStringList{"a", "b, c", "@d"}},
        {"General/x", QStringLiteral("a group called General")},
        {"plain", QStringLiteral("no group")},
        {"odd keys/ä ü%", QStringLiteral("escaped key")},
    };
    QTemporaryDir folder;
    const QString path = folder.filePath("test.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(platform::ini_text(values));
    // Closing flushes the buffered bytes; QSettings opens the path on its own and could otherwise
    // find a shorter file.
    file.close();

    const QSettings read(path, QSettings::IniFormat);
    ASSERT_EQ(read.status(), QSettings::NoError);
    // The loop below looks up the given keys alone, so the count is what reveals an extra key.
    EXPECT_EQ(read.allKeys().size(), values.size());
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        EXPECT_EQ(read.value(it.key()), it.value()) << it.key().toStdString();
}

}  // namespace
