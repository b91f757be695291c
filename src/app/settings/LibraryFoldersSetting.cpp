/*
 * Keeps the library's folder list under one key as a list of byte arrays, passing each folder's
 * bytes to and from std::string without decoding them.
 */
#include "app/settings/LibraryFoldersSetting.h"

#include <QByteArray>
#include <QVariantList>

#include "app/settings/SettingsSection.h"

namespace tonelark {
namespace {

constexpr auto kLibraryFoldersKey = "Library Folders";

}  // namespace

// Kept as byte arrays, not text: a folder's name may be in any bytes.
std::vector<std::string> LibraryFoldersSetting::read() {
    SettingsSection settings;
    std::vector<std::string> folders;
    // A missing key gives an empty list. Entries that convert to no bytes are skipped, so none
    // comes back as an empty folder.
    for (const QVariant& folder : settings.value(kLibraryFoldersKey).toList()) {
        const QByteArray bytes = folder.toByteArray();
        if (!bytes.isEmpty()) folders.push_back(bytes.toStdString());
    }
    return folders;
}

void LibraryFoldersSetting::write(const std::vector<std::string>& folders) {
    QVariantList list;
    // The order is kept as given; nothing here removes duplicates.
    for (const std::string& folder : folders) list.append(QByteArray::fromStdString(folder));
    SettingsSection settings;
    settings.write(kLibraryFoldersKey, list);
}

}  // namespace tonelark
