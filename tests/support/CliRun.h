#pragma once
// velmora-cli run as a process of its own, as from a shell: its exit status and what it
// wrote on each stream. POSIX only.

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace velmora::testing {

struct CliRun {
    int status = -1;
    std::string out, err;
};

// An argument quoted for the shell, whatever it holds.
inline std::string shellQuoted(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs `cli --dir programDir args...`; its error stream passes through errFile.
inline CliRun runCli(const std::string& cli, const std::filesystem::path& programDir,
                     const std::vector<std::string>& args, const std::filesystem::path& errFile) {
    std::string command = shellQuoted(cli) + " --dir " + shellQuoted(programDir.string());
    for (const auto& a : args) command += " " + shellQuoted(a);
    command += " 2>" + shellQuoted(errFile.string());
    CliRun result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile, std::ios::binary);
    std::ostringstream err;
    err << in.rdbuf();
    result.err = err.str();
    return result;
}

} // namespace velmora::testing
