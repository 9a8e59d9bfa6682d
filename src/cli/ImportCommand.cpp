#include "cli/ImportCommand.h"

#include <iostream>

#include "core/data/Startup.h"
#include "core/data/UpdateFile.h"
#include "core/platform/Platform.h"

#ifdef VELMORA_HAVE_IMPORT
#include "core/import/Importer.h"
#include "core/import/Release.h"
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

} // namespace

int runImportCommand(const std::vector<std::string>& args, const std::string& dir, bool dryRun,
                     const std::string& url) {
    (void)url;
    if (args[0] == "import" && args.size() != 2) {
        std::cerr << "velmora-cli: import takes one file: an F1DB release (f1db-sqlite.zip or f1db.db) or an "
                     "update file\n";
        return 1;
    }
    if (args[0] == "update-online") {
        std::cerr << "velmora-cli: update-online is not available in this build\n";
        return 1;
    }
    LocalFileSystem files;
    const std::string sourcePath = args[1];
    std::string error;
    const auto source = files.readFile(sourcePath, &error);
    if (!source) {
        std::cerr << "velmora-cli: \"" << sourcePath << "\" cannot be read: " << error << "\n";
        return 1;
    }

    PreparedStartup prepared = prepareStartupData(files, dir);
    if (!prepared.usable || !prepared.db) {
        std::cerr << "velmora-cli: the program's data do not load as they stand (velmora-cli opening says why); "
                     "nothing was imported\n";
        return 2;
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
        plan = import::planImport(*prepared.db, updateBytes, *source, baseName(sourcePath));
    } catch (const import::ImportError& e) {
        std::cerr << "velmora-cli: " << baseName(sourcePath) << ": " << e.what() << "\n";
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
                      ? ""
                      : std::string(" (the file as it was is kept as ") + import::kBeforeImportFileName + ")")
              << ".\n";
    return 0;
}

#endif

} // namespace velmora::cli
