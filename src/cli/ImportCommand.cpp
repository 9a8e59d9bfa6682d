/*
 * Runs velmora-cli's import and update-online commands. In a build without VELMORA_HAVE_IMPORT the
 * runner only reports that the command is unavailable. Otherwise it loads the program's data
 * through an ImportSession, takes the source bytes from a file or a download, asks the session for
 * a plan, and prints its preview or the nothing-to-add text. It then applies the plan unless
 * --dry-run is given. The exit status is 0 on success, 2 when the program's data do not load, and
 * 1 for every other failure.
 */
#include "cli/ImportCommand.h"

#include "cli/TerminalText.h"
#include "core/data/Startup.h"
#include "core/data/UpdateFile.h"
#include "core/platform/Platform.h"

#ifdef VELMORA_HAVE_IMPORT
#include <cstdio>

#include "core/import/Download.h"
#include "core/import/ImportSession.h"
#include "core/import/Importer.h"
#include "core/import/Release.h"
#endif

namespace velmora::cli {

bool isImportCommand(const std::vector<std::string>& args) {
    // Both words count only as the first argument, and an empty list is never an import command.
    return !args.empty() && (args[0] == "import" || args[0] == "update-online");
}

#ifndef VELMORA_HAVE_IMPORT

int runImportCommand(const std::vector<std::string>& args, const std::string&, bool, const std::string&) {
    ErrorText() << "velmora-cli: " << args[0]
                << " is not available in this build (it was built without SQLite and libzip)\n";
    return 1;
}

#else

namespace {

// Keeps the part after the last slash or backslash, so either separator works; a path that ends in
// a separator gives an empty name.
std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Progress on a terminal: one line, rewritten as the bytes arrive.
bool showProgress(std::uint64_t done, std::uint64_t total) {
    // With a known total it shows a percentage, e.g. 2500000 of 10000000 bytes gives 25% (2.5 of
    // 10.0 MB); with no total it shows only the megabytes done. The leading carriage return
    // rewrites the same line.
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
    // update-online takes only the command word; import takes exactly one path.
    if ((!online && args.size() != 2) || (online && args.size() != 1)) {
        ErrorText() << (online ? "velmora-cli: update-online takes no file; give another address with --url\n"
                               : "velmora-cli: import takes one file: an F1DB release (f1db-sqlite.zip or f1db.db) "
                                 "or an update file\n");
        return 1;
    }
    LocalFileSystem files;
    std::string error;
    // The program's data first: a download is not worth making when they do not load.
    import::ImportSession session(files);
    // Loading comes before any download or read of the source, and a failure here is the only path
    // that returns 2.
    if (!session.load(dir, error)) {
        ErrorText() << "velmora-cli: " << error << "\n";
        return 2;
    }
    std::string source, sourceName;
    if (online) {
        const std::string address = session.sourceUrl(url);
        // The progress callback is passed only when errorIsTerminal reports true; otherwise the
        // download gets an empty DownloadProgress.
        const bool terminal = errorIsTerminal();
        writeRaw("Downloading ");
        writeText(address);
        writeRaw("\n");
        std::fflush(stdout); // before the download's wait
        import::DownloadResult downloaded =
            import::download(address, terminal ? import::DownloadProgress(showProgress) : import::DownloadProgress());
        // Ends the progress line so later output starts on a fresh line.
        if (terminal) std::fprintf(stderr, "\n");
        if (!downloaded.ok) {
            ErrorText() << "velmora-cli: " << downloaded.error << "\n";
            return 1;
        }
        source = std::move(downloaded.bytes);
        sourceName = import::urlFileName(address);
    } else {
        const std::string& sourcePath = args[1];
        auto bytes = files.readFile(sourcePath, &error);
        if (!bytes) {
            ErrorText() << "velmora-cli: \"" << sourcePath << "\" cannot be read: " << error << "\n";
            return 1;
        }
        source = std::move(*bytes);
        sourceName = baseName(sourcePath);
    }

    import::ImportPlan plan;
    try {
        // plan reports a bad source by throwing ImportError, which becomes exit status 1 with the
        // source name in front.
        plan = session.plan(source, sourceName);
    } catch (const import::ImportError& e) {
        ErrorText() << "velmora-cli: " << sourceName << ": " << e.what() << "\n";
        return 1;
    }
    // The preview's names and venues come from the release or the other update file.
    if (plan.empty()) {
        writeText(import::nothingToAddText(plan));
        writeRaw("\n");
    } else {
        for (const auto& line : import::previewLines(plan)) {
            writeText(line);
            writeRaw("\n");
        }
    }
    // A dry run stops after the preview; its note appears only when there was something to add.
    if (dryRun) {
        if (!plan.empty()) writeRaw("Nothing was written (--dry-run).\n");
        return 0;
    }
    std::string copyProblem;
    // apply can succeed yet report a copy problem; the success message is printed first, and the
    // problem then gives status 1.
    if (!session.apply(plan, error, copyProblem)) {
        ErrorText() << "velmora-cli: " << error << "\n";
        return 1;
    }
    // The note about the earlier file being kept appears only when the session already had an
    // update file.
    if (!plan.empty())
        writeRaw(std::string("Added to ") + UpdateFile::kName +
                 (!session.hadUpdateFile()
                      ? std::string()
                      : std::string(" (the file as it was is kept as ") + import::kBeforeImportFileName + ")") +
                 ".\n");
    if (!copyProblem.empty()) {
        ErrorText() << "velmora-cli: " << copyProblem << "\n";
        return 1;
    }
    return 0;
}

#endif

} // namespace velmora::cli
