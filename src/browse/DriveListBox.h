#pragma once

#include <QComboBox>
#include <QString>
#include <string>
#include <vector>

namespace tonelark {

class VolumeSource;

// The drive list: a combo box of the drives a volume source lists, each named by its
// mount folder (or letter and colon) as bytes and shown through displayName(). The list
// is read again each time the user opens it, so a volume mounted since shows up and one
// gone disappears; the current drive stays listed until another is chosen.
//
// change() is emitted whenever the current drive really changes, whether the user chose
// it or code set it, synchronously inside the call or event that changed it; never by
// reading the volumes again. `volumes` must outlive the control.
class DriveListBox : public QComboBox {
    Q_OBJECT
  public:
    // Each entry's drive name as a QByteArray.
    static constexpr int DriveRole = Qt::UserRole;

    explicit DriveListBox(const VolumeSource& volumes, QWidget* parent = nullptr);

    // The current drive's name; the first listed drive at construction; empty only when
    // the source lists no drive.
    const std::string& drive() const { return drive_; }

    // Makes the drive of `driveOrPath` (a drive name or any absolute path on it) current.
    // A text no listed drive holds is looked for again after a refresh(); if still no drive
    // holds it, nothing changes.
    void setDrive(const std::string& driveOrPath);

    // Reads the volume source again. The current drive stays current, and stays listed
    // even when the source no longer lists it, so a drive that just failed is still shown;
    // change() is not emitted.
    void refresh();

    // The drives listed now, in their order.
    std::vector<std::string> listedDrives() const;

    void showPopup() override;

  signals:
    void change();

  private:
    void followIndex(int index);
    std::string driveAt(int row) const;

    const VolumeSource& volumes_;
    std::string drive_;
    bool refreshing_ = false;
};

}  // namespace tonelark
