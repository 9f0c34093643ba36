/*
 * Splits wider integers into halves down to single bytes, low half first, so the result does not
 * depend on the machine's own byte order.
 */
#pragma once

#include <QByteArray>
#include <cstdint>

// Appends little-endian integers, as the Windows file formats store them.
class ByteWriter {
public:
    void u8(std::uint8_t v) { bytes_.append(char(v)); }
    void u16(std::uint16_t v)
    {
        u8(v & 0xff);
        u8(v >> 8);
    }
    void u32(std::uint32_t v)
    {
        u16(v & 0xffff);
        u16(v >> 16);
    }
    void i32(std::int32_t v) { u32(std::uint32_t(v)); }
    // Takes a literal of exactly four characters; its closing zero is not written.
    void tag(const char (&four_chars)[5]) { bytes_.append(four_chars, 4); }
    void raw(const QByteArray& data) { bytes_.append(data); }

    const QByteArray& bytes() const { return bytes_; }
    qsizetype size() const { return bytes_.size(); }

private:
    QByteArray bytes_;
};
