#pragma once

#include <string>
#include <vector>

namespace tonelark {

// What the command line asks of the program:
//   tonelark [FOLDER | FILE.wav]     the window, opening FOLDER, or FILE.wav's folder with
//                                    the file selected
//   tonelark --help | -h             a summary of these forms
//   tonelark --version               "Tonelark 1.0.9"
// "--" ends the options, so that a path may begin with "-". --help and --version win over
// anything else before "--"; an unknown option, or more than one path, is refused. Paths
// are the argument's exact bytes: any encoding, not checked here.
class CommandLine {
  public:
    enum class Request { openWindow, printHelp, printVersion, refuse };

    // `arguments` are those after the program's name.
    static CommandLine parse(const std::vector<std::string>& arguments);

    Request request() const { return request_; }
    // Whether a FOLDER or FILE.wav was given (an empty argument counts), and which.
    bool pathGiven() const { return pathGiven_; }
    const std::string& path() const { return path_; }
    // Why the line is refused, in a few words; empty unless refused.
    const std::string& problem() const { return problem_; }

    static std::string helpText();
    static std::string versionText();

  private:
    Request request_ = Request::openWindow;
    bool pathGiven_ = false;
    std::string path_;
    std::string problem_;
};

}  // namespace tonelark
