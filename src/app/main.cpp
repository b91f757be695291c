#include <QApplication>
#include <QTimer>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "AppId.h"
#include "app/language/LanguageChoice.h"
#include "app/language/Translations.h"
#include "app/start/CommandLine.h"
#include "app/start/FindCommand.h"
#include "app/start/PathArgument.h"
#include "app/transfer/WindowDropTarget.h"
#include "app/window/ProgramStyle.h"
#include "app/window/frmPlay.h"
#include "browse/FileListBox.h"
#include "browse/FolderReader.h"
#include "library/LibraryPaths.h"

namespace {

std::vector<std::string> argumentsAfterName(int argc, char** argv) {
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{};
}

// Opens the command line's FOLDER or FILE.wav once the window is up, through the same
// code as a drop of it; a path that cannot be opened is one line on standard error, and
// the window stays as start-up left it.
void openPathArgument(tonelark::frmPlay& window, const std::string& argument) {
    tonelark::FolderReader reader;
    const tonelark::PathArgument path(argument, window.File1->rule(), reader);
    if (!path.problem().empty()) {
        std::cerr << "tonelark: " << path.problem() << '\n';
        return;
    }
    auto* target = window.findChild<tonelark::WindowDropTarget*>();
    const tonelark::WindowDropTarget::Dropped dropped = path.dropped();
    QTimer::singleShot(0, target, [target, dropped] { target->open(dropped); });
}

}  // namespace

int main(int argc, char** argv) {
    // --help and --version answer before anything else: no display, no settings.
    const tonelark::CommandLine asked =
        tonelark::CommandLine::parse(argumentsAfterName(argc, argv));
    if (asked.request() == tonelark::CommandLine::Request::printHelp) {
        std::cout << tonelark::CommandLine::helpText();
        return 0;
    }
    if (asked.request() == tonelark::CommandLine::Request::printVersion) {
        std::cout << tonelark::CommandLine::versionText() << '\n';
        return 0;
    }
    // --find and --favourites answer from the index alone: no display, no window.
    if (asked.request() == tonelark::CommandLine::Request::printFound ||
        asked.request() == tonelark::CommandLine::Request::printFavourites) {
        return tonelark::FindCommand::run(
            asked, {tonelark::indexFolder(), tonelark::favouritesFolder()}, std::cout, std::cerr);
    }
    if (asked.request() == tonelark::CommandLine::Request::refuse && asked.windowless()) {
        std::cerr << "tonelark: " << asked.problem() << " (tonelark --help lists the forms)\n";
        return 2;
    }

    QApplication app(argc, argv);  // takes Qt's own options out of argv
    // The user's language, before the first text is made; English loads nothing.
    const tonelark::Translations translations(tonelark::LanguageChoice::fromEnvironment(
        [](const char* name) { return std::getenv(name); }, tonelark::Translations::catalogs()));
    const tonelark::CommandLine command =
        tonelark::CommandLine::parse(argumentsAfterName(argc, argv));
    if (command.request() == tonelark::CommandLine::Request::refuse) {
        std::cerr << "tonelark: " << command.problem() << " (tonelark --help lists the forms)\n";
        return 2;
    }
    // Before any widget. Over the style the application chose (the platform's, or the one
    // the user asked for with -style or QT_STYLE_OVERRIDE), which the proxy then owns.
    QApplication::setStyle(new tonelark::ProgramStyle(QApplication::style()));
    QApplication::setOrganizationName(QStringLiteral("Tonelark"));
    QApplication::setApplicationName(QStringLiteral("Tonelark"));
    // Lets the desktop match the window to its entry, and so to the entry's name and icon.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(tonelark::kAppId));
    tonelark::frmPlay window;
    window.Form_Load();
    window.show();
    if (command.pathGiven()) openPathArgument(window, command.path());
    return QApplication::exec();
}
