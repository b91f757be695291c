#pragma once

#include <QComboBox>
#include <QString>
#include <string>
#include <vector>

namespace tonelark {

class VolumeSource;

// The drive list: a combo box of the drives a volume source lists, each shown by its name
// (mount folder, or letter and colon). change() is emitted whenever the current drive
// really changes, whether the user chose it or code set it, synchronously inside the call
// or event that changed it. `volumes` must outlive the control.
class DriveListBox : public QComboBox {
    Q_OBJECT
  public:
    explicit DriveListBox(const VolumeSource& volumes, QWidget* parent = nullptr);

    // The current drive's name; the first listed drive at construction; empty only when
    // the source lists no drive.
    QString drive() const;

    // Makes the drive of `driveOrPath` (a drive name or any absolute path on it) current.
    // A text no listed drive holds is looked for again after a refresh(); if still no drive
    // holds it, nothing changes.
    void setDrive(const QString& driveOrPath);

    // Reads the volume source again. The current drive stays current, and stays listed
    // even when the source no longer lists it, so a drive that just failed is still shown;
    // change() is not emitted.
    void refresh();

  signals:
    void change();

  private:
    void followIndex(int index);
    std::vector<std::string> listedDrives() const;

    const VolumeSource& volumes_;
    QString drive_;
    bool refreshing_ = false;
};

}  // namespace tonelark
