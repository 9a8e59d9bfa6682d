#pragma once
// The folder the program keeps its files in when none is named on its command line.
//
// The program folder is the folder the program is started in, as it always was. An
// installed program, though, started in a folder that is no program folder (neither
// Velmora.INI nor update.txt there, whatever the case of their names), uses the user's
// own folder (fallbackDirectory(): ~/.local/share/Velmora) as its menu entry does, and
// writes nothing into the folder it was started in. A new user's folder gets the update
// file shipped with the program, so that the results run up to the latest season.
//
// A program is installed when its data folder lies beside the folder of its program file
// as an installation lays them out (<prefix>/bin and <prefix>/share/velmora) and holds
// the shipped update file. A program run from its build folder has no such folder.

#include <string>

#include "core/platform/Platform.h"

namespace velmora {

// The shipped update file of a program whose program file lies in `executableDir`: the
// last by name of the update-*.txt files of its data folder. Empty when the program is
// not installed (and always on Windows, whose program folder is the current one).
std::string shippedUpdateFile(const FileSystem& files, const std::string& executableDir);

// Does the folder hold Velmora.INI or update.txt (in any case)?
bool isProgramFolder(const FileSystem& files, const std::string& dir);

struct StartFolder {
    bool perUser = false; // the program is to keep its files in `dir`, not the current folder
    std::string dir;      // the user's folder, without a trailing separator
    std::string error;    // why the user's folder cannot be used; the program is not to start
    std::string warning;  // something to tell the user while starting all the same
};

// The folder for a program started in `currentDir` without a folder named on its command
// line. `userDir` is the user's own folder (fallbackDirectory()). For the user's folder
// it is created, and given the shipped update file when it holds no update.txt (a user's
// own update file, or a link to one, is never replaced).
StartFolder chooseStartFolder(FileSystem& files, const std::string& executableDir, const std::string& currentDir,
                              const std::string& userDir);

} // namespace velmora
