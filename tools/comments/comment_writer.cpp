// velmora-comment-writer: words race comments with the program's own comment writer, for
// the build-time generator of the shipped comments (generate_comments.py), so that the
// shipped races and the imported ones are worded by the same sentences.
//
// Reads from standard input: a first line with every driver who ever won, separated by
// tabs; then one line a race, its fields separated by tabs: race number, race record
// (fields 1 to 20), its facts ("; "-separated, in the fact tables' words), and for a race
// with its own wording: where it stands ("before", "after", "alone"), the fact kinds it
// covers (comma-separated, "-" for none), its text and the race's notable events (else
// four empty fields). Writes one comment a line; exits 1 with a message on bad input.

#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/import/CommentWriter.h"

namespace {

std::vector<std::string> fields(const std::string& line, char separator) {
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, separator)) out.push_back(field);
    if (!line.empty() && line.back() == separator) out.emplace_back();
    return out;
}

} // namespace

int main() {
    using namespace velmora::comments;
    std::string line;
    if (!std::getline(std::cin, line)) return 0;
    const auto winnerList = fields(line, '\t');
    const std::set<std::string> winners(winnerList.begin(), winnerList.end());
    int lineNumber = 1;
    try {
        while (std::getline(std::cin, line)) {
            ++lineNumber;
            auto f = fields(line, '\t');
            f.resize(7);
            RaceForComment race{std::stoi(f[0]), f[1], parseFacts(f[2])};
            OwnWording own;
            own.place = f[3];
            if (!f[4].empty() && f[4] != "-")
                for (const auto& kind : fields(f[4], ',')) own.covers.insert(kind);
            own.text = f[5];
            own.notableFacts = f[6];
            std::cout << comment(race, winners, own) << "\n";
        }
    } catch (const std::exception& e) {
        std::cerr << "velmora-comment-writer: line " << lineNumber << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
