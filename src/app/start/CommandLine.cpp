/*
 * Turns the words after the program name into one request: help, version, a windowless find or
 * favourites listing with its words, a window with at most one path, or a refusal with its reason.
 * Help and version are searched for first and win over everything else. A single pass then sorts
 * the rest into query modes, -0, unknown options and paths. Everything after the first "--" is a
 * path or word, never an option.
 */
#include "app/start/CommandLine.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <utility>

#include "Version.h"

namespace tonelark {

namespace {

const std::string kEndOfOptions = "--";

// A lone "-" is not an option, so it is taken as a path.
bool isOption(const std::string& argument) {
    return argument.size() > 1 && argument.front() == '-';
}

}  // namespace

// windowless tells main whether it may report the refusal before Qt starts; it defaults to false,
// for refusals of the window form.
CommandLine CommandLine::refused(std::string problem, bool windowless) {
    CommandLine line;
    line.request_ = Request::refuse;
    line.problem_ = std::move(problem);
    line.windowless_ = windowless;
    return line;
}

CommandLine CommandLine::parse(const std::vector<std::string>& arguments) {
    // Only arguments before the first "--" are searched for help and version, so "tonelark --
    // --help" asks to open a path named "--help".
    const auto optionsEnd = std::find(arguments.begin(), arguments.end(), kEndOfOptions);
    const auto given = [&](std::initializer_list<const char*> names) {
        return std::any_of(arguments.begin(), optionsEnd, [&](const std::string& argument) {
            return std::find(names.begin(), names.end(), argument) != names.end();
        });
    };
    CommandLine line;
    if (given({"--help", "-h"})) {
        line.request_ = Request::printHelp;
        return line;
    }
    if (given({"--version"})) {
        line.request_ = Request::printVersion;
        return line;
    }
    std::vector<std::string> paths;
    for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
        if (argument == optionsEnd) {
            paths.insert(paths.end(), std::next(argument), arguments.end());
            break;
        }
        const bool find = *argument == "--find";
        const bool favourites = *argument == "--favourites";
        // request_ starts as openWindow, so a second --find or --favourites, or one after the
        // other, is refused.
        if ((find || favourites) && line.request_ != Request::openWindow) {
            return refused("--find and --favourites are each given once, and not together", true);
        }
        if (find) {
            line.request_ = Request::printFound;
        } else if (favourites) {
            line.request_ = Request::printFavourites;
        } else if (*argument == "-0") {
            line.nulSeparated_ = true;
        } else if (isOption(*argument)) {
            // Whether the refusal is windowless depends on what came earlier: "--find --bad" is
            // refused at once, but "--bad --find" stops at --bad as a window-form refusal, so main
            // waits until QApplication has removed its own options and parses again.
            return refused("unknown option '" + *argument + "'",
                           line.request_ != Request::openWindow);
        } else {
            paths.push_back(*argument);
        }
    }
    // In the query modes the non-option arguments are the words. --favourites may have none;
    // --find needs at least one.
    if (line.request_ != Request::openWindow) {
        // What is not an option is a word of the query.
        line.words_ = std::move(paths);
        line.windowless_ = true;
        if (line.request_ == Request::printFound && line.words_.empty())
            return refused("--find needs at least one WORD", true);
        return line;
    }
    // Left as a window-form refusal, so main reports it only after Qt has taken its own options.
    if (line.nulSeparated_) return refused("-0 goes with --find or --favourites");
    // "a b" gives "not 2"; windowless stays false here as well.
    if (paths.size() > 1) {
        line.request_ = Request::refuse;
        line.problem_ = "one FOLDER or FILE.wav at most, not " + std::to_string(paths.size());
        return line;
    }
    if (!paths.empty()) {
        line.pathGiven_ = true;
        line.path_ = paths.front();
    }
    return line;
}

std::string CommandLine::helpText() {
    return "Usage: tonelark [FOLDER | FILE.wav]\n"
           "       tonelark --find [-0] WORD...\n"
           "       tonelark --favourites [-0] [WORD...]\n"
           "Browse folders of WAV files, hear them and see their waveform.\n"
           "\n"
           "  FOLDER          open the folder in the lists\n"
           "  FILE.wav        open the file's folder and select the file\n"
           "      --find      print the paths of the library's sounds that every WORD\n"
           "                  finds, best first, as Find Sounds lists them, once what\n"
           "                  changed in the library folders is scanned again\n"
           "      --favourites  print the paths of the starred sounds (those every\n"
           "                  WORD finds, when words are given)\n"
           "  -0              end each path with a NUL byte, not a newline\n"
           "  -h, --help      print this help and exit\n"
           "      --version   print the version and exit\n"
           "\n"
           "With no FOLDER or FILE.wav the window opens the default folder (Options >\n"
           "Default Folder); neither form changes it. Qt's own options (-platform,\n"
           "-style, ...) are taken too. --find and --favourites open no window and need\n"
           "no display; they exit with 0 when something is printed, 1 when nothing is\n"
           "found, 2 on an error.\n";
}

std::string CommandLine::versionText() {
    return "Tonelark " + std::to_string(version::Major) + "." + std::to_string(version::Minor) +
           "." + std::to_string(version::Revision);
}

}  // namespace tonelark
