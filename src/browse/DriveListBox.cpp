#include "DriveListBox.h"

#include <QScopedValueRollback>
#include <algorithm>

#include "FolderPath.h"
#include "NativeText.h"
#include "VolumeSource.h"

namespace tonelark {

namespace {

// The source's drives, plus the current one where it would sort if the source dropped it.
QStringList DrivesToShow(const std::vector<std::string>& listed, const QString& current) {
    QStringList drives;
    for (const std::string& drive : listed) drives.append(FromNativeText(drive));
    if (!current.isEmpty() && !drives.contains(current)) {
        const auto at = std::find_if(drives.begin(), drives.end(),
                                     [&](const QString& drive) { return current < drive; });
        drives.insert(at, current);
    }
    return drives;
}

}  // namespace

DriveListBox::DriveListBox(const VolumeSource& volumes, QWidget* parent)
    : QComboBox(parent), volumes_(volumes) {
    // Every change of the current item, by mouse, keys, wheel or code, goes through here.
    connect(this, &QComboBox::currentIndexChanged, this, &DriveListBox::followIndex);
    refresh();
}

QString DriveListBox::drive() const {
    return drive_;
}

void DriveListBox::setDrive(const QString& driveOrPath) {
    const std::string wanted = ToNativeText(driveOrPath);
    std::string drive = DriveOfPath(wanted, listedDrives());
    if (drive.empty()) {
        refresh();
        drive = DriveOfPath(wanted, listedDrives());
        if (drive.empty()) return;
    }
    const int row = findText(FromNativeText(drive), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row >= 0) setCurrentIndex(row);
}

void DriveListBox::refresh() {
    const QStringList drives = DrivesToShow(volumes_.mountFolders(), drive_);
    {
        // Items are replaced around the current one rather than cleared, so the current
        // drive never leaves the box, even when Refresh runs inside its own change().
        QScopedValueRollback<bool> quiet(refreshing_, true);
        for (int row = count() - 1; row >= 0; --row) {
            if (row != currentIndex()) removeItem(row);
        }
        int at = 0;
        for (const QString& drive : drives) {
            if (count() > at && itemText(at) == drive) {
                ++at;
                continue;
            }
            insertItem(at++, drive);
        }
    }
    if (drive_.isEmpty()) drive_ = currentText();
    update();
}

void DriveListBox::followIndex(int index) {
    if (refreshing_ || index < 0) return;
    const QString drive = itemText(index);
    if (drive == drive_) return;
    drive_ = drive;
    emit change();
}

std::vector<std::string> DriveListBox::listedDrives() const {
    std::vector<std::string> drives;
    for (int row = 0; row < count(); ++row) drives.push_back(ToNativeText(itemText(row)));
    return drives;
}

}  // namespace tonelark
