#include "browse/DriveListBox.h"

#include <QScopedValueRollback>
#include <algorithm>

#include "browse/DisplayName.h"
#include "browse/FolderPath.h"
#include "browse/VolumeSource.h"

namespace tonelark {

namespace {

// The source's drives, plus the current one where it would sort if the source dropped it.
std::vector<std::string> drivesToShow(std::vector<std::string> listed, const std::string& current) {
    if (!current.empty() && std::find(listed.begin(), listed.end(), current) == listed.end()) {
        const auto at = std::find_if(listed.begin(), listed.end(),
                                     [&](const std::string& drive) { return current < drive; });
        listed.insert(at, current);
    }
    return listed;
}

}  // namespace

DriveListBox::DriveListBox(const VolumeSource& volumes, QWidget* parent)
    : QComboBox(parent), volumes_(volumes) {
    // Every change of the current item, by mouse, keys, wheel or code, goes through here.
    connect(this, &QComboBox::currentIndexChanged, this, &DriveListBox::followIndex);
    refresh();
}

std::string DriveListBox::driveAt(int row) const {
    return itemData(row, DriveRole).toByteArray().toStdString();
}

std::vector<std::string> DriveListBox::listedDrives() const {
    std::vector<std::string> drives;
    for (int row = 0; row < count(); ++row) drives.push_back(driveAt(row));
    return drives;
}

void DriveListBox::setDrive(const std::string& driveOrPath) {
    std::string drive = DriveOfPath(driveOrPath, listedDrives());
    if (drive.empty()) {
        refresh();
        drive = DriveOfPath(driveOrPath, listedDrives());
        if (drive.empty()) return;
    }
    const int row = findData(QByteArray::fromStdString(drive), DriveRole, Qt::MatchExactly);
    if (row >= 0) setCurrentIndex(row);
}

void DriveListBox::refresh() {
    const std::vector<std::string> drives = drivesToShow(volumes_.mountFolders(), drive_);
    {
        // Items are replaced around the current one rather than cleared, so the current
        // drive never leaves the box, even when refresh runs inside its own change().
        QScopedValueRollback<bool> quiet(refreshing_, true);
        for (int row = count() - 1; row >= 0; --row) {
            if (row != currentIndex()) removeItem(row);
        }
        int at = 0;
        for (const std::string& drive : drives) {
            if (count() > at && driveAt(at) == drive) {
                ++at;
                continue;
            }
            insertItem(at++, displayName(drive), QByteArray::fromStdString(drive));
        }
    }
    if (drive_.empty()) drive_ = driveAt(currentIndex());
    update();
}

// Opening the list is when a user expects to see the volumes mounted now.
void DriveListBox::showPopup() {
    refresh();
    QComboBox::showPopup();
}

void DriveListBox::followIndex(int index) {
    if (refreshing_ || index < 0) return;
    const std::string drive = driveAt(index);
    if (drive == drive_) return;
    drive_ = drive;
    emit change();
}

}  // namespace tonelark
