#pragma once
// What an import reads: an F1DB release as downloaded (a zip holding "f1db.db" at its
// root or in one top folder), the database "f1db.db" itself, or a Velmora update file.
// The kind is told from the file's first bytes, not its name.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/import/Sqlite.h"

namespace velmora::import {

// A source that cannot be imported; the message says what is wrong with it, in words
// for the user.
class ImportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class SourceKind { Zip, Database, UpdateFile };
SourceKind sourceKind(std::string_view bytes);

// The largest database a release may unpack to. F1DB's whole database is under 100 MB;
// a zip entry claiming more is refused before anything is unpacked.
inline constexpr std::size_t kMaxDatabaseBytes = std::size_t{1} << 30;
inline constexpr const char* kDatabaseName = "f1db.db";

// The database of a release zip (its bytes in memory), unpacked into memory.
sqlite::Buffer databaseFromZip(const std::string& zipBytes);
// The database file of a release: a zip's "f1db.db" unpacked, or the database's own bytes.
std::string releaseDatabaseBytes(const std::string& bytes);
// The database of a release: a zip or the database file's own bytes, opened read-only.
sqlite::Database openRelease(const std::string& bytes);

} // namespace velmora::import
