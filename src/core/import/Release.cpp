/*
 * Turns the bytes of an import source into an opened SQLite database. sourceKind tells a zip from
 * a bare database by the first bytes, and takes anything else for an update file. For a zip,
 * databaseFromZip looks for "f1db.db", checks its stated size and unpacks it into an
 * SQLite-allocated buffer. openRelease hands that buffer, or a copy of a bare database, to
 * sqlite::Database::fromImage. Every failure becomes an ImportError worded for the user.
 */
#include "core/import/Release.h"

#include <cstring>
#include <memory>
#include <vector>

#include <zip.h>

namespace velmora::import {

namespace {

// The zip local-file-header signature, which a zip with entries starts with; the next signature is
// the end-of-archive record, which is all an empty zip holds.
constexpr std::string_view kZipMagic{"PK\x03\x04", 4};
constexpr std::string_view kEmptyZipMagic{"PK\x05\x06", 4};
// The 16-byte SQLite header, whose last byte is the NUL.
constexpr std::string_view kSqliteMagic{"SQLite format 3\0", 16};

struct ZipCloser {
    // Discards rather than closes, so nothing is ever written back to the archive.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// Decimal megabytes, rounded down by integer division: 1,500,000,000 bytes gives "1500 MB".
std::string megabytes(zip_uint64_t bytes) { return std::to_string(bytes / 1000000) + " MB"; }

} // namespace

SourceKind sourceKind(std::string_view bytes) {
    if (bytes.substr(0, 4) == kZipMagic || bytes.substr(0, 4) == kEmptyZipMagic) return SourceKind::Zip;
    // Shorter or unknown input, even empty, falls through to UpdateFile.
    if (bytes.substr(0, kSqliteMagic.size()) == kSqliteMagic) return SourceKind::Database;
    return SourceKind::UpdateFile;
}

sqlite::Buffer databaseFromZip(const std::string& zipBytes) {
    zip_error_t error;
    zip_error_init(&error);
    // The last-but-one argument 0 means libzip never frees zipBytes' memory, which must stay alive
    // while the archive is read; here it outlives the whole function.
    zip_source_t* source = zip_source_buffer_create(zipBytes.data(), zipBytes.size(), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        throw ImportError("The zip file could not be read.");
    }
    std::unique_ptr<zip_t, ZipCloser> archive(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive) {
        // libzip takes ownership of the source only when opening succeeds, so on failure it is
        // freed here.
        zip_source_free(source);
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw ImportError("The zip file is damaged or incomplete (" + reason + "); download the release again.");
    }
    zip_error_fini(&error);

    // "f1db.db" at the root, or in the one folder every entry is in.
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    zip_int64_t found = -1;
    std::string topFolder;
    bool oneFolder = true;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), 0);
        if (!raw) continue;
        const std::string name = raw;
        const size_t slash = name.find('/');
        const std::string top = slash == std::string::npos ? std::string() : name.substr(0, slash);
        if (i == 0) topFolder = top;
        // One entry without a slash, or with a different first folder, rules out the single-folder
        // case: with "f1db/f1db.db" and "f1db/README" the folder is "f1db", but an extra
        // "notes.txt" at the root clears oneFolder.
        if (top != topFolder || top.empty()) oneFolder = false;
        if (name == kDatabaseName) found = i;
    }
    // A root "f1db.db" wins; the folder copy is looked up only when none is at the root.
    if (found < 0 && oneFolder && !topFolder.empty()) {
        const zip_int64_t inFolder = zip_name_locate(archive.get(), (topFolder + "/" + kDatabaseName).c_str(), 0);
        if (inFolder >= 0) found = inFolder;
    }
    if (found < 0)
        throw ImportError(std::string("The zip file holds no \"") + kDatabaseName +
                          "\": it is not an F1DB release (the one to use is \"f1db-sqlite.zip\").");

    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(found), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        throw ImportError("The zip file is damaged: the size of its database is not readable.");
    // Checked before allocating, so a forged size cannot make the program reserve gigabytes.
    if (stat.size > kMaxDatabaseBytes)
        throw ImportError(std::string("The zip file's \"") + kDatabaseName + "\" claims " + megabytes(stat.size) +
                          ", far more than any F1DB release; it is not unpacked.");

    sqlite::Buffer image(static_cast<size_t>(stat.size));
    std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(found), 0));
    if (!entry)
        throw ImportError("The zip file's database cannot be unpacked (" + std::string(zip_strerror(archive.get())) +
                          ").");
    size_t done = 0;
    // zip_fread may return fewer bytes than asked, so it is called until the buffer is full or it
    // returns 0.
    while (done < image.size) {
        const zip_int64_t n = zip_fread(entry.get(), image.data + done, image.size - done);
        if (n < 0)
            throw ImportError("The zip file is damaged: its database does not unpack (" +
                              std::string(zip_file_strerror(entry.get())) + "); download the release again.");
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    // A stream that ends early leaves done below the stated size.
    if (done != image.size)
        throw ImportError("The zip file is damaged: its database is shorter than the zip says; download the "
                          "release again.");
    return image;
}

std::string releaseDatabaseBytes(const std::string& bytes) {
    // Anything that is not a zip, an update file included, is returned unchanged.
    if (sourceKind(bytes) != SourceKind::Zip) return bytes;
    const sqlite::Buffer image = databaseFromZip(bytes);
    return std::string(reinterpret_cast<const char*>(image.data), image.size);
}

sqlite::Database openRelease(const std::string& bytes) {
    sqlite::Buffer image;
    if (sourceKind(bytes) == SourceKind::Zip) {
        image = databaseFromZip(bytes);
    } else {
        // The bytes are copied into SQLite-allocated memory because fromImage hands the buffer to
        // SQLite, which frees it itself.
        image = sqlite::Buffer(bytes.size());
        std::memcpy(image.data, bytes.data(), bytes.size());
    }
    // Buffer(0) still allocates one byte, so emptiness is judged by size.
    if (image.size == 0) throw ImportError("The database is empty: it holds no table at all.");
    try {
        return sqlite::Database::fromImage(std::move(image));
    } catch (const sqlite::Error& e) {
        throw ImportError(std::string("The database cannot be opened: ") + e.what() + ".");
    }
}

} // namespace velmora::import
