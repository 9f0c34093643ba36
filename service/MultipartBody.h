#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace service {

// The body of a multipart mail (RFC 2046) cut at its boundary: the parts
// between the first delimiter line and the closing one, each without the
// line end before the next delimiter line. The preamble and the epilogue are
// dropped. Lines may end in CR LF or LF; blanks may follow a delimiter.
class MultipartBody {
public:
    struct Part {
        QByteArray bytes;
        qsizetype end = 0;  // where the part ends in the body
    };

    // Nothing when the boundary is not one RFC 2046 allows, or the body has
    // no delimiter line or no closing one; why then says what is wrong.
    static std::optional<MultipartBody> parse(const QByteArray& body, const QByteArray& boundary, QString* why);

    const std::vector<Part>& parts() const { return parts_; }

private:
    std::vector<Part> parts_;
};

}  // namespace service
