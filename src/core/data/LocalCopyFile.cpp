// Keeping the local copy of an F1DB release in the program directory.

#include "core/data/LocalCopyFile.h"

namespace velmora {

std::string localCopyPath(const std::string& programDir) {
    std::string path = programDir;
    if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
    return path + kLocalCopyName;
}

bool keepLocalCopy(FileSystem& files, const std::string& programDir, const std::string& bytes, std::string* error) {
    return files.writeFileAtomic(localCopyPath(programDir), bytes, error);
}

} // namespace velmora
