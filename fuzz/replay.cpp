// Replays kept inputs through the fuzzing targets without a fuzzer: every file of
// <folder>/<target>/ for each target (text, settings, startup, editor). A broken rule
// aborts with its description; the name of the input is printed before it runs.
//
//   velmora_fuzz_replay <folder>... [--target NAME]

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzTargets.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    std::vector<fs::path> folders;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--target") == 0 && i + 1 < argc)
            only = argv[++i];
        else
            folders.emplace_back(argv[i]);
    }
    if (folders.empty()) {
        std::fprintf(stderr, "usage: %s <folder>... [--target NAME]\n", argv[0]);
        return 2;
    }
    int replayed = 0;
    for (const fs::path& folder : folders) {
        if (!fs::is_directory(folder)) {
            std::fprintf(stderr, "no folder %s\n", folder.string().c_str());
            return 2;
        }
        for (const auto& target : velmora::fuzz::kTargets) {
            if (!only.empty() && only != target.name) continue;
            const fs::path dir = folder / target.name;
            if (!fs::is_directory(dir)) continue;
            std::vector<fs::path> inputs;
            for (const auto& entry : fs::directory_iterator(dir))
                if (entry.is_regular_file()) inputs.push_back(entry.path());
            std::sort(inputs.begin(), inputs.end());
            for (const fs::path& input : inputs) {
                std::ifstream in(input, std::ios::binary);
                std::ostringstream bytes;
                bytes << in.rdbuf();
                std::printf("%s: %s\n", target.name, input.string().c_str());
                std::fflush(stdout);
                target.run(bytes.str());
                ++replayed;
            }
        }
    }
    std::printf("%d inputs replayed, every rule kept\n", replayed);
    return replayed > 0 ? 0 : 1;
}
