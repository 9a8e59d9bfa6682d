/*
 * Runs velmora-cli's race, standings and leaders pages from the local release copy. In a build
 * without VELMORA_HAVE_RELEASE_PAGES each of these commands fails with status 1. Otherwise the
 * options are checked against the command and the word count, and the local copy is opened and
 * given the program's names. The page is then built and returned as CSV, as JSON, as plain and
 * coloured lines, or as the print or copy text the views make from it. Each failure is a
 * ReleaseOutput with status 1 and an error text.
 */
#include "cli/ReleaseCommands.h"

#include "core/views/Views.h"

#ifdef VELMORA_HAVE_RELEASE_PAGES
#include "core/release/LocalCopy.h"
#include "core/release/ReleaseQueries.h"
#endif

namespace velmora::cli {

bool isReleaseCommand(const std::vector<std::string>& args) {
    // All three words count only as the first argument, and an empty list is never a release
    // command.
    return !args.empty() && (args[0] == "race" || args[0] == "standings" || args[0] == "leaders");
}

#ifndef VELMORA_HAVE_RELEASE_PAGES

ReleaseOutput runReleaseCommand(const std::vector<std::string>& args, const ReleaseArguments&, const std::string&,
                                const Database&, ReleaseForm) {
    ReleaseOutput out;
    out.status = 1;
    out.error = "velmora-cli: " + args[0] + " is not available in this build (it was built without SQLite)";
    return out;
}

#else

namespace {

// A whole number written in full, nothing else.
std::optional<int> wholeNumber(const std::string& text) {
    // Only up to six digits with nothing else get through, so stoi cannot throw or overflow int.
    // Example: "2021" gives 2021, while "-3", " 7" and "1234567" give nullopt.
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(text);
}

ReleaseOutput failure(const std::string& message) {
    ReleaseOutput out;
    out.status = 1;
    out.error = "velmora-cli: " + message;
    return out;
}

} // namespace

ReleaseOutput runReleaseCommand(const std::vector<std::string>& args, const ReleaseArguments& options,
                                const std::string& dir, const Database& db, ReleaseForm form) {
    const std::string& command = args[0];
    // Which options go with which page.
    const bool isRace = command == "race", isStandings = command == "standings", isLeaders = command == "leaders";
    // Options are checked before the argument count and before the copy is opened, so a misplaced
    // option is reported even when the arguments are also wrong.
    if (options.after && !isStandings) return failure("--after goes with standings");
    if (options.season && !isLeaders) return failure("--season goes with leaders");
    if (options.top && !isLeaders) return failure("--top goes with leaders");
    if (options.engines && !isLeaders) return failure("--engines goes with leaders");
    if (options.constructors && isRace) return failure("--constructors goes with standings or leaders");
    if (options.constructors && options.engines) return failure("give --constructors or --engines, not both");
    if (!options.format.empty() && options.format != "csv" && options.format != "json")
        return failure("--format takes csv or json, not \"" + options.format + "\"");
    if (!options.format.empty() && form != ReleaseForm::Page)
        return failure("--format goes with a page, not print or copy");

    // race needs a season and a round after the command word; standings and leaders need one word.
    const size_t words = isRace ? 3 : 2;
    if (args.size() != words) {
        if (isRace) return failure("race takes a season and a round: velmora-cli race 2021 22");
        if (isStandings) return failure("standings takes a season: velmora-cli standings 2021 [--after 10]");
        return failure("leaders takes one of wins, podiums, poles, fastest-laps, starts, points, win-rate, win-streak");
    }

    std::string reason;
    std::unique_ptr<release::LocalCopy> copy = release::openLocalCopy(dir, &reason);
    if (!copy) {
        ReleaseOutput out;
        out.status = 1;
        // An empty reason from openLocalCopy gives the general message with the import hint; any
        // other reason is shown as given.
        out.error = reason.empty() ? std::string(kNoLocalCopyMessage) +
                                         " From the command line: velmora-cli import f1db-sqlite.zip"
                                   : reason;
        return out;
    }
    // The names from db are applied to the copy before any page is made from it.
    release::useProgramNames(*copy, db);

    PageOrMessage result;
    if (isRace) {
        // Both numbers are parsed before either is checked, so one message covers a bad season or
        // a bad round.
        const auto year = wholeNumber(args[1]), round = wholeNumber(args[2]);
        if (!year || !round)
            return failure("race takes a season and a round as numbers, not \"" + args[1] + " " + args[2] + "\"");
        result = release::racePage(*copy, *year, *round);
    } else if (isStandings) {
        const auto year = wholeNumber(args[1]);
        if (!year) return failure("standings takes a season as a number, not \"" + args[1] + "\"");
        result = release::standingsPage(*copy, *year, options.after, options.constructors);
    } else {
        const auto board = release::leaderboardFromWord(args[1]);
        if (!board)
            return failure("no leaderboard \"" + args[1] +
                           "\"; try wins, podiums, poles, fastest-laps, starts, points, win-rate or win-streak");
        // Constructors is tested before engines, though both together were refused above; with
        // neither option the board ranks drivers.
        const release::Ranked ranked = options.constructors ? release::Ranked::Constructors
                                       : options.engines    ? release::Ranked::Engines
                                                            : release::Ranked::Drivers;
        // A missing --season or --top is passed as 0.
        result = release::leadersPage(*copy, *board, ranked, options.season.value_or(0), options.top.value_or(0));
    }
    // A page that cannot be built comes back as a message, which is returned as the error with
    // status 1.
    if (!result.page) {
        ReleaseOutput out;
        out.status = 1;
        out.error = result.message;
        return out;
    }

    ReleaseOutput out;
    // CSV and JSON return early with text only, so lines and coloured stay empty.
    if (options.format == "csv") {
        out.text = releasePageCsv(*result.page);
        return out;
    }
    if (options.format == "json") {
        out.text = releasePageJson(*result.page);
        return out;
    }
    Page page = releasePageText(*result.page);
    if (form == ReleaseForm::Page) {
        out.lines = std::move(page.plain);
        out.coloured = std::move(page.coloured);
        return out;
    }
    // Print and copy work on the plain lines presented as a results area; source.results points
    // into page, which lives until the function returns.
    OutputSource source;
    source.area = ShownArea::Results;
    source.results = &page.plain;
    out.lines = form == ReleaseForm::Print ? printText(db, source) : copyText(db, source);
    return out;
}

#endif

} // namespace velmora::cli
