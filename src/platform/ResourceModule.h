#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace platform {

class PeResources;

// A graphics library file opened for its resources only: nothing in it runs.
// The file is mapped into memory, read-only, so that only the pictures the
// game shows are ever read (a library also holds every picture at two larger
// sizes); lookups are by name, without regard to letter case.
class ResourceModule {
public:
    // A bare file name is looked for in each of search_folders(); anything with
    // a folder part is opened as given. Null when no readable library is
    // found; `problem`, when given, then says why, for the player ("it is
    // empty", "its resources are damaged or cut short"; of a bare name, the
    // first file of that name found).
    static std::shared_ptr<ResourceModule> open(const QString& name_or_path, QString* problem = nullptr);

    // The program's own folder, then the installed data folder.
    static QStringList search_folders();

    ~ResourceModule();

    // The BITMAP resource of this name as an image; false when it is missing
    // or undecodable, and then `out` is left as it was.
    bool load_bitmap(const QString& name, QImage& out) const;

    // Whether the library holds a BITMAP resource of this name, decodable or not.
    bool has_bitmap(const QString& name) const;

    // A BITMAP resource (a DIB without its file header) as an image; false,
    // leaving `out` as it was, for headers this program does not decode or
    // that promise more pixels than the bytes hold. Only uncompressed and
    // bit-field pixels are decoded.
    static bool decode_bitmap(std::span<const std::uint8_t> dib, QImage& out);

    // The bytes of the WAVE resource of this name.
    std::optional<QByteArray> wave(const QString& name) const;

    QString file_path() const { return path_; }

private:
    ResourceModule(QString path, std::unique_ptr<QFile> file, std::span<const std::uint8_t> bytes);
    static std::shared_ptr<ResourceModule> open_file(const QString& path, QString& problem);

    QString path_;
    std::unique_ptr<QFile> file_;
    std::span<const std::uint8_t> bytes_;
    std::unique_ptr<PeResources> resources_;
};

}  // namespace platform
