/*
 * Decides where the program keeps its files when no folder is named. chooseStartFolder uses
 * shippedUpdateFile to tell an installed program, and isProgramFolder to keep a current folder
 * that already holds the program's files. Otherwise it creates the user's folder and copies the
 * shipped update file into it. Failures are reported through StartFolder's error and warning
 * texts.
 */
#include "core/settings/ProgramFolder.h"

#include <string_view>
#include <vector>

#include "core/data/UpdateFile.h"
#include "core/settings/Settings.h"

#ifndef VELMORA_BIN_TO_DATA
#define VELMORA_BIN_TO_DATA "../share/velmora"
#endif

namespace velmora {

namespace {

std::string withSeparator(const std::string& dir) {
    // An empty folder stays empty, so names joined to it stay relative.
    if (dir.empty() || dir.back() == '/' || dir.back() == '\\') return dir;
    return dir + "/";
}

// A lone "/" is kept, so the root folder is not emptied.
std::string withoutSeparator(std::string dir) {
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    return dir;
}

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

} // namespace

std::string shippedUpdateFile(const FileSystem& files, const std::string& executableDir) {
#ifdef _WIN32
    (void)files;
    (void)executableDir;
    return {};
#else
    if (executableDir.empty()) return {};
    // For example, executableDir "/usr/bin" gives "/usr/bin/../share/velmora/" with the default
    // VELMORA_BIN_TO_DATA.
    const std::string dataDir = withSeparator(withSeparator(executableDir) + VELMORA_BIN_TO_DATA);
    std::string last;
    // rfind at position 0 is a prefix test. Names compare as plain strings, so "update-9.txt" wins
    // over "update-10.txt".
    for (const auto& name : files.listFiles(dataDir))
        if (name.rfind("update-", 0) == 0 && endsWith(name, ".txt") && name > last) last = name;
    return last.empty() ? std::string() : dataDir + last;
#endif
}

bool isProgramFolder(const FileSystem& files, const std::string& dir) {
    const std::string base = withSeparator(dir);
    for (const char* name : {kSettingsFileName, UpdateFile::kName})
        if (files.exists(findFileIgnoringCase(files, base, name))) return true;
    return false;
}

StartFolder chooseStartFolder(FileSystem& files, const std::string& executableDir, const std::string& currentDir,
                              const std::string& userDir) {
    StartFolder start;
    const std::string shipped = shippedUpdateFile(files, executableDir);
    // Not installed: the default StartFolder, with perUser false, keeps the current folder.
    if (shipped.empty()) return start;
    if (!currentDir.empty() && isProgramFolder(files, currentDir)) return start;
    start.perUser = true;
    if (userDir.empty()) {
        start.error = "neither XDG_DATA_HOME nor HOME is set, so there is no folder for Velmora's files";
        return start;
    }
    start.dir = withoutSeparator(userDir);
    if (!files.createDirectories(start.dir)) {
        start.error = "cannot use " + start.dir + " for Velmora's files";
        return start;
    }
    const std::string update = findFileIgnoringCase(files, withSeparator(start.dir), UpdateFile::kName);
    // An existing update file, or a path that notAFile reports, is left alone and nothing is
    // copied.
    if (files.exists(update) || files.notAFile(update)) return start;
    std::string error;
    const std::optional<std::string> bytes = files.readFile(shipped, &error);
    // A failed read or write only sets a warning. dir and perUser stay set, so the program still
    // starts in the user's folder.
    if (!bytes || !files.writeFileAtomic(update, *bytes, &error))
        start.warning = "could not copy " + shipped + " into " + start.dir + " (" + error +
                        "); starting with the built-in results only";
    return start;
}

} // namespace velmora
