/*
 * Checks CommandLine::parse, which turns the program's arguments into one request, an optional
 * path, search words and a problem text when it refuses. A table of cases fixes the precedence:
 * --help wins over a path, --version, --find and an unknown option, --version wins over an unknown
 * option, and after -- every argument is a path or a word. Further tests check the search words
 * and flags, the wording of refusals, and the help and version texts.
 */
#include "app/start/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tonelark {
namespace {

using Request = CommandLine::Request;

TEST(CommandLine, TellsWhatTheArgumentsAskFor) {
    // clang-format off
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        Request want;
        std::string path;
        // Left false by cases that give no path, so an empty path counts as given only where a
        // case says so.
        bool pathGiven = false;
    };
    const Case cases[] = {
        {"nothing: the window", {}, Request::openWindow, ""},
        {"a folder", {"/music/loops"}, Request::openWindow, "/music/loops", true},
        {"a relative file", {"take 1.wav"}, Request::openWindow, "take 1.wav", true},
        {"bytes that are not UTF-8", {"/music/caf\xe9.wav"}, Request::openWindow, "/music/caf\xe9.wav", true},
        {"a lone dash is a path", {"-"}, Request::openWindow, "-", true},
        {"an empty path is a path", {""}, Request::openWindow, "", true},
        {"--help", {"--help"}, Request::printHelp, ""},
        {"-h", {"-h"}, Request::printHelp, ""},
        {"--version", {"--version"}, Request::printVersion, ""},
        {"--help wins over a path", {"/music", "--help"}, Request::printHelp, ""},
        {"--help wins over --version", {"--version", "--help"}, Request::printHelp, ""},
        {"--help wins over an unknown option", {"--loud", "--help"}, Request::printHelp, ""},
        {"--version wins over an unknown option", {"--loud", "--version"}, Request::printVersion, ""},
        {"after -- a dash begins a path", {"--", "-take.wav"}, Request::openWindow, "-take.wav", true},
        {"after -- --help is a path", {"--", "--help"}, Request::openWindow, "--help", true},
        {"an unknown option", {"--loud"}, Request::refuse, ""},
        {"a short unknown option", {"-x", "/music"}, Request::refuse, ""},
        {"two paths", {"/a", "/b"}, Request::refuse, ""},
        {"two paths around --", {"/a", "--", "/b"}, Request::refuse, ""},
        {"--find with words", {"--find", "kick", "2"}, Request::printFound, ""},
        {"--find, -0 anywhere", {"kick", "-0", "--find"}, Request::printFound, ""},
        {"--favourites alone", {"--favourites"}, Request::printFavourites, ""},
        {"--help wins over --find", {"--find", "kick", "--help"}, Request::printHelp, ""},
        {"--find without a word", {"--find", "-0"}, Request::refuse, ""},
        {"--find with --favourites", {"--find", "kick", "--favourites"}, Request::refuse, ""},
        {"-0 without --find", {"-0", "/music"}, Request::refuse, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandLine line = CommandLine::parse(c.arguments);
        EXPECT_EQ(line.request(), c.want);
        EXPECT_EQ(line.path(), c.path);
        EXPECT_EQ(line.pathGiven(), c.pathGiven);
        // A problem text is present exactly when the request is a refusal.
        EXPECT_EQ(line.problem().empty(), c.want != Request::refuse);
    }
}

TEST(CommandLine, FindTakesEveryOtherArgumentAsAWord) {
    // --find, -0 and the first -- are not words; an argument after -- is one even with a leading
    // dash, so the words are hat, open and -x.
    const CommandLine find = CommandLine::parse({"--find", "hat", "-0", "open", "--", "-x"});
    EXPECT_EQ(find.words(), (std::vector<std::string>{"hat", "open", "-x"}));
    EXPECT_TRUE(find.nulSeparated());
    EXPECT_TRUE(find.windowless());
    EXPECT_FALSE(CommandLine::parse({"--favourites"}).nulSeparated());
    EXPECT_TRUE(CommandLine::parse({"--find"}).windowless()) << "its refusal needs no window";
    // A refusal for an unknown option is not windowless.
    EXPECT_FALSE(CommandLine::parse({"--loud"}).windowless());
}

TEST(CommandLine, RefusalsNameWhatIsWrong) {
    // The refusal quotes the unknown option.
    EXPECT_NE(CommandLine::parse({"--loud"}).problem().find("'--loud'"), std::string::npos);
    // Three paths are refused with their count in the text.
    EXPECT_NE(CommandLine::parse({"/a", "/b", "/c"}).problem().find("not 3"), std::string::npos);
}

TEST(CommandLine, VersionAndHelpTexts) {
    EXPECT_EQ(CommandLine::versionText(), "Tonelark 1.0.9");
    const std::string help = CommandLine::helpText();
    // rfind from position 0 matches only at the start, so this checks the help begins with the
    // usage line.
    EXPECT_EQ(help.rfind("Usage: tonelark [FOLDER | FILE.wav]\n", 0), 0u);
    for (const char* option : {"--help", "--version", "--find", "--favourites", "-0"}) {
        SCOPED_TRACE(option);
        EXPECT_NE(help.find(option), std::string::npos);
    }
    // The help text ends in a newline.
    EXPECT_EQ(help.back(), '\n');
}

}  // namespace
}  // namespace tonelark
