/*
 * Keeps the Find results as a list of FoundSound values and serves them to views by role. show()
 * updates the rows in place when the new list matches the old one sound for sound, so the view
 * keeps its place, and resets the model otherwise. rowOf and removeRow let the window find a
 * result by path and drop it.
 */
#include "app/find/FoundSoundsModel.h"

#include <QByteArray>

#include <algorithm>

#include "browse/DisplayName.h"

namespace tonelark {

int FoundSoundsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(sounds_.size());
}

QVariant FoundSoundsModel::data(const QModelIndex& index, int role) const {
    const FoundSound* sound = soundAt(index.row());
    // soundAt gives null for a stale or out-of-range row, which yields an empty QVariant.
    if (sound == nullptr || index.parent().isValid()) return {};
    switch (role) {
        case Qt::DisplayRole:
            return displayName(sound->name);
        case FolderRole:
            return displayName(sound->folder);
        case PathRole:
            return QByteArray::fromStdString(sound->path);
        case MissingRole:
            return sound->missing;
        default:
            return {};
    }
}

namespace {

// The same sound, perhaps more complete: a list showing one need not start again.
bool sameSound(const FoundSound& a, const FoundSound& b) {
    // An empty path on either side still matches, so a list first shown without paths counts as
    // the same once they arrive.
    return a.id == b.id && a.name == b.name &&
           (a.path.empty() || b.path.empty() || a.path == b.path);
}

}  // namespace

void FoundSoundsModel::show(std::vector<FoundSound> sounds) {
    // With both ranges given, std::equal also needs equal lengths, so a longer or shorter answer
    // resets. An empty list always resets.
    if (!sounds_.empty() &&
        std::equal(sounds_.begin(), sounds_.end(), sounds.begin(), sounds.end(), sameSound)) {
        // The rest of an answer, or the same answer again: the list keeps its place.
        sounds_ = std::move(sounds);
        emit dataChanged(index(0), index(rowCount() - 1));
        return;
    }
    beginResetModel();
    sounds_ = std::move(sounds);
    endResetModel();
}

const FoundSound* FoundSoundsModel::soundAt(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= sounds_.size()) return nullptr;
    return &sounds_[static_cast<std::size_t>(row)];
}

int FoundSoundsModel::rowOf(const std::string& path) const {
    // A linear search where the first row with that exact path wins.
    for (std::size_t row = 0; row < sounds_.size(); ++row)
        if (sounds_[row].path == path) return static_cast<int>(row);
    return -1;
}

void FoundSoundsModel::removeRow(int row) {
    if (soundAt(row) == nullptr) return;
    beginRemoveRows({}, row, row);
    sounds_.erase(sounds_.begin() + row);
    endRemoveRows();
}

}  // namespace tonelark
