// Keeping and opening the local copy of an F1DB release.

#include "core/release/LocalCopy.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace velmora::release {

std::unique_ptr<LocalCopy> openReleaseFile(const std::string& path, std::string* error) {
    if (error) error->clear();
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::path(std::u8string(path.begin(), path.end())), ec)) return nullptr;
    try {
        sqlite::Database db = sqlite::Database::openReadOnly(path);
        // The tables the pages read; a file without them is not a release they can use.
        const std::vector<std::string> tables = db.tables();
        for (const char* needed : {"race", "race_data", "driver", "constructor", "engine_manufacturer", "circuit",
                                   "grand_prix", "race_driver_standing", "race_constructor_standing"}) {
            if (std::find(tables.begin(), tables.end(), needed) == tables.end()) {
                if (error) *error = path + " is not an F1DB release: it has no table \"" + needed + "\"";
                return nullptr;
            }
        }
        return std::make_unique<LocalCopy>(std::move(db));
    } catch (const sqlite::Error& e) {
        if (error) *error = path + " cannot be read: " + e.what();
        return nullptr;
    }
}

std::unique_ptr<LocalCopy> openLocalCopy(const std::string& programDir, std::string* error) {
    return openReleaseFile(localCopyPath(programDir), error);
}

} // namespace velmora::release
