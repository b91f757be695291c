#pragma once

#include <QString>
#include <string>
#include <system_error>
#include <vector>

namespace tonelark {

// The text a list shows for a name or path given as the file system's bytes. Valid UTF-8
// is shown as it is; every byte that is not part of valid UTF-8, and every control
// character (a newline in a name, say), is shown as a visible escape such as "\xE9", so
// that two names differing only in such bytes look different too. For display only: the
// bytes, never this text, go back to the file system.
QString displayName(const std::string& bytes);

// The system's description of a failure, as the drive recovery shows it.
QString describeError(std::error_code error);

// A name as a list holds it: its bytes, and the text shown for them.
struct ShownName {
    std::string bytes;
    QString text;
};

// The names in the order the lists show them, NaturalOrder's in the user's locale.
std::vector<ShownName> sortedForDisplay(const std::vector<std::string>& names);

}  // namespace tonelark
