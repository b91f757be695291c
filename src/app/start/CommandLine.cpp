#include "app/start/CommandLine.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "Version.h"

namespace tonelark {

namespace {

const std::string kEndOfOptions = "--";

bool isOption(const std::string& argument) {
    return argument.size() > 1 && argument.front() == '-';
}

}  // namespace

CommandLine CommandLine::parse(const std::vector<std::string>& arguments) {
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
        if (isOption(*argument)) {
            line.request_ = Request::refuse;
            line.problem_ = "unknown option '" + *argument + "'";
            return line;
        }
        paths.push_back(*argument);
    }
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
           "Browse folders of WAV files, hear them and see their waveform.\n"
           "\n"
           "  FOLDER          open the folder in the lists\n"
           "  FILE.wav        open the file's folder and select the file\n"
           "  -h, --help      print this help and exit\n"
           "      --version   print the version and exit\n"
           "\n"
           "With no FOLDER or FILE.wav the window opens the default folder (Options >\n"
           "Default Folder); neither form changes it. Qt's own options (-platform,\n"
           "-style, ...) are taken too.\n";
}

std::string CommandLine::versionText() {
    return "Tonelark " + std::to_string(version::Major) + "." + std::to_string(version::Minor) +
           "." + std::to_string(version::Revision);
}

}  // namespace tonelark
