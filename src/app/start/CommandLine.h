#pragma once

#include <string>
#include <vector>

namespace tonelark {

// What the command line asks of the program:
//   tonelark [FOLDER | FILE.wav]     the window, opening FOLDER, or FILE.wav's folder with
//                                    the file selected
//   tonelark --find [-0] WORD...     the library's sounds every WORD finds, printed
//   tonelark --favourites [-0] [WORD...]  the starred sounds (those every WORD finds)
//   tonelark --help | -h             a summary of these forms
//   tonelark --version               "Tonelark 1.0.9"
// "--" ends the options, so that a path or a word may begin with "-". --help and --version
// win over anything else before "--"; an unknown option, more than one path, --find with
// no word or with --favourites, and -0 alone are refused. Paths and words are the
// arguments' exact bytes: any encoding, not checked here.
class CommandLine {
  public:
    enum class Request { openWindow, printHelp, printVersion, printFound, printFavourites, refuse };

    // `arguments` are those after the program's name.
    static CommandLine parse(const std::vector<std::string>& arguments);

    Request request() const { return request_; }
    // Whether a FOLDER or FILE.wav was given (an empty argument counts), and which.
    bool pathGiven() const { return pathGiven_; }
    const std::string& path() const { return path_; }
    // The words of --find or --favourites.
    const std::vector<std::string>& words() const { return words_; }
    // -0: each path printed ends in a NUL byte, not a newline.
    bool nulSeparated() const { return nulSeparated_; }
    // --find or --favourites was given: the answer needs no window, a refusal neither.
    bool windowless() const { return windowless_; }
    // Why the line is refused, in a few words; empty unless refused.
    const std::string& problem() const { return problem_; }

    static std::string helpText();
    static std::string versionText();

  private:
    static CommandLine refused(std::string problem, bool windowless = false);

    Request request_ = Request::openWindow;
    bool pathGiven_ = false;
    std::string path_;
    std::vector<std::string> words_;
    bool nulSeparated_ = false;
    bool windowless_ = false;
    std::string problem_;
};

}  // namespace tonelark
