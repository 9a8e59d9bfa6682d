#include "cli/ImportCommand.h"

#include <iostream>

#include "core/data/Startup.h"
#include "core/data/UpdateFile.h"
#include "core/platform/Platform.h"

#ifdef VELMORA_HAVE_IMPORT
#include <cstdio>
#include <unistd.h>

#include "core/import/Download.h"
#include "core/import/Importer.h"
#include "core/import/Release.h"
#include "core/settings/IniFile.h"
#endif

namespace velmora::cli {

bool isImportCommand(const std::vector<std::string>& args) {
    return !args.empty() && (args[0] == "import" || args[0] == "update-online");
}

#ifndef VELMORA_HAVE_IMPORT

int runImportCommand(const std::vector<std::string>& args, const std::string&, bool, const std::string&) {
    std::cerr << "velmora-cli: " << args[0]
              << " is not available in this build (it was built without SQLite and libzip)\n";
    return 1;
}

#else

namespace {

std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The release source: --url, else [IMPORT] Source= of the program directory's settings
// file, else F1DB's latest release.
std::string sourceUrl(LocalFileSystem& files, const std::string& dir, const std::string& url) {
    if (!url.empty()) return url;
    IniFileStore ini(files);
    if (ini.open(findFileIgnoringCase(files, dir, "Velmora.INI"))) {
        const std::string configured = ini.readString(import::kSourceSection, import::kSourceKey, "");
        ini.close();
        if (!configured.empty()) return configured;
    }
    return import::kDefaultSource;
}

// Progress on a terminal: one line, rewritten as the bytes arrive.
bool showProgress(std::uint64_t done, std::uint64_t total) {
    if (total > 0)
        std::fprintf(stderr, "\rDownloading: %3d%% (%.1f of %.1f MB)", static_cast<int>(done * 100 / total),
                     static_cast<double>(done) / 1e6, static_cast<double>(total) / 1e6);
    else
        std::fprintf(stderr, "\rDownloading: %.1f MB", static_cast<double>(done) / 1e6);
    return true;
}

} // namespace

int runImportCommand(const std::vector<std::string>& args, const std::string& dir, bool dryRun,
                     const std::string& url) {
    const bool online = args[0] == "update-online";
    if ((!online && args.size() != 2) || (online && args.size() != 1)) {
        std::cerr << (online ? "velmora-cli: update-online takes no file; give another address with --url\n"
                             : "velmora-cli: import takes one file: an F1DB release (f1db-sqlite.zip or f1db.db) "
                               "or an update file\n");
        return 1;
    }
    LocalFileSystem files;
    std::string error;
    std::string source, sourceName;
    // The program's data first: a download is not worth making when they do not load.
    PreparedStartup prepared = prepareStartupData(files, dir);
    if (!prepared.usable || !prepared.db) {
        std::cerr << "velmora-cli: the program's data do not load as they stand (velmora-cli opening says why); "
                     "nothing was imported\n";
        return 2;
    }
    if (online) {
        const std::string address = sourceUrl(files, prepared.programDir, url);
        const bool terminal = isatty(STDERR_FILENO) != 0;
        std::cout << "Downloading " << address << "\n" << std::flush;
        import::DownloadResult downloaded =
            import::download(address, terminal ? import::DownloadProgress(showProgress) : import::DownloadProgress());
        if (terminal) std::fprintf(stderr, "\n");
        if (!downloaded.ok) {
            std::cerr << "velmora-cli: " << downloaded.error << "\n";
            return 1;
        }
        source = std::move(downloaded.bytes);
        sourceName = import::urlFileName(address);
    } else {
        const std::string& sourcePath = args[1];
        auto bytes = files.readFile(sourcePath, &error);
        if (!bytes) {
            std::cerr << "velmora-cli: \"" << sourcePath << "\" cannot be read: " << error << "\n";
            return 1;
        }
        source = std::move(*bytes);
        sourceName = baseName(sourcePath);
    }

    std::string updateBytes;
    if (files.exists(prepared.updatePath)) {
        auto bytes = files.readFile(prepared.updatePath, &error);
        if (!bytes) {
            std::cerr << "velmora-cli: \"" << prepared.updatePath << "\" cannot be read: " << error << "\n";
            return 1;
        }
        updateBytes = std::move(*bytes);
    }

    import::ImportPlan plan;
    try {
        plan = import::planImport(*prepared.db, updateBytes, source, sourceName);
    } catch (const import::ImportError& e) {
        std::cerr << "velmora-cli: " << sourceName << ": " << e.what() << "\n";
        return 1;
    }
    if (plan.empty()) {
        std::cout << import::nothingToAddText(plan) << "\n";
        return 0;
    }
    for (const auto& line : import::previewLines(plan)) std::cout << line << "\n";
    if (dryRun) {
        std::cout << "Nothing was written (--dry-run).\n";
        return 0;
    }
    if (!import::applyImport(files, prepared.programDir, prepared.updatePath, updateBytes, plan, error)) {
        std::cerr << "velmora-cli: " << error << "\n";
        return 1;
    }
    std::cout << "Added to " << UpdateFile::kName
              << (updateBytes.empty()
                      ? std::string()
                      : std::string(" (the file as it was is kept as ") + import::kBeforeImportFileName + ")")
              << ".\n";
    return 0;
}

#endif

} // namespace velmora::cli
