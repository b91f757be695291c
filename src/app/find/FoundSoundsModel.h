#pragma once

#include <QAbstractListModel>

#include <string>
#include <vector>

#include "library/FoundSound.h"

namespace tonelark {

// The results Find shows, in rank order: each row's text is its name as the file list
// shows names in any bytes; the roles below give the rest.
class FoundSoundsModel : public QAbstractListModel {
    Q_OBJECT
  public:
    enum Role {
        FolderRole = Qt::UserRole + 1,  // its folder below the library folder, as shown
        PathRole,                       // its full path, the file system's bytes
        MissingRole,                    // a favourite whose file is gone
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Shows these sounds: the same ones again (more complete, say) update the rows in
    // place, others take the list's place.
    void show(std::vector<FoundSound> sounds);
    const FoundSound* soundAt(int row) const;
    // The row of the sound at `path`, -1 when none.
    int rowOf(const std::string& path) const;
    void removeRow(int row);

  private:
    std::vector<FoundSound> sounds_;
};

}  // namespace tonelark
