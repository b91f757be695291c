/*
 * Parses text in the layout of /proc/self/mountinfo with MountTable::parse and checks both the raw
 * entries and the filtered list of user volumes. The fields before the lone "-" include a variable
 * number of optional tags, so the file system type and the source must be found after it. Mount
 * folders carry octal escapes such as \040 that must be decoded. Malformed lines are dropped, and
 * when one folder is mounted twice the later line decides.
 */
#include "browse/MountTable.h"

#include <gtest/gtest.h>

namespace tonelark {
namespace {

// A desktop's table, trimmed: pseudo file systems, system folders, snaps, a container's
// overlay, a bind-mounted file, and the volumes a user browses.
constexpr const char* kDesktop =
    "22 1 0:21 / /sys rw,nosuid - sysfs sysfs rw\n"
    "23 1 0:22 / /proc rw,nosuid - proc proc rw\n"
    "24 1 0:5 / /dev rw,nosuid shared:2 - devtmpfs udev rw,size=8000k\n"
    "25 24 0:23 / /dev/shm rw - tmpfs tmpfs rw\n"
    "26 1 0:24 / /run rw,nosuid shared:5 - tmpfs tmpfs rw,mode=755\n"
    "27 1 259:2 / / rw,relatime shared:1 - ext4 /dev/nvme0n1p2 rw\n"
    "28 22 0:26 / /sys/fs/cgroup rw shared:9 - cgroup2 cgroup2 rw\n"
    "30 27 259:1 / /boot/efi rw shared:30 - vfat /dev/nvme0n1p1 rw\n"
    "31 27 259:3 /@home /home rw,relatime shared:31 - btrfs /dev/nvme0n1p3 rw\n"
    "32 27 7:1 / /snap/core22/1380 ro shared:32 - squashfs /dev/loop1 ro\n"
    "33 26 0:50 / /run/user/1000 rw shared:600 - tmpfs tmpfs rw,size=1600k\n"
    "34 33 0:51 / /run/user/1000/gvfs rw shared:610 - fuse.gvfsd-fuse gvfsd-fuse rw\n"
    "35 26 8:17 / /run/media/u/STICK rw shared:700 - exfat /dev/sdb1 rw\n"
    "36 27 8:33 / /media/u/My\\040Disk rw shared:710 - ntfs3 /dev/sdc1 rw\n"
    "37 27 0:60 / /mnt/nas rw shared:720 - nfs4 nas:/export rw\n"
    "38 31 0:61 / /home/u/remote rw shared:730 - fuse.sshfs u@host: rw\n"
    "39 27 0:62 / /var/lib/docker/overlay2/abc/merged rw - overlay overlay rw\n"
    "40 27 259:2 /etc/hostname /etc/hostname rw - ext4 /dev/nvme0n1p2 rw\n"
    "41 27 0:63 / /mnt/ram rw - tmpfs tmpfs rw\n"
    "42 27 0:64 / /tmp rw - tmpfs tmpfs rw\n";

// Pseudo file systems, system folders, snaps, /boot/efi, the runtime folder under /run/user and
// its gvfs mount, the overlay and the bind-mounted file are all dropped. The tmpfs at /mnt/ram
// stays while /tmp and /dev/shm go, and the network and sshfs volumes stay. The result comes out
// in byte order of the folder, not in the table's order.
TEST(MountTable, KeepsOnlyTheVolumesAUserBrowses) {
    const std::vector<std::string> expected = {
        "/",        "/home",    "/home/u/remote",    "/media/u/My Disk",
        "/mnt/nas", "/mnt/ram", "/run/media/u/STICK"};
    EXPECT_EQ(MountTable::parse(kDesktop).userVolumes(), expected);
}

TEST(MountTable, ReadsTheFieldsAroundTheOptionalOnes) {
    const MountTable table = MountTable::parse(kDesktop);
    // All 20 lines parse, so the filtering happens in userVolumes and not in parse.
    ASSERT_EQ(table.entries().size(), 20u);
    // Entry 8 is the btrfs line: its root field names a subvolume, and the optional field
    // shared:31 sits before the separator.
    const MountTable::Entry& home = table.entries()[8];
    EXPECT_EQ(home.root, "/@home");
    EXPECT_EQ(home.mountFolder, "/home");
    EXPECT_EQ(home.fileSystem, "btrfs");
    EXPECT_EQ(home.source, "/dev/nvme0n1p3");
    // No optional field at all.
    EXPECT_EQ(table.entries()[0].fileSystem, "sysfs");
}

TEST(MountTable, DecodesEscapedCharacters) {
    struct Case {
        const char* name;
        const char* field;
        std::string decoded;
    };
    // Only a backslash followed by exactly three octal digits, with a value up to 377, is decoded.
    // Anything else, including a short escape at the end of the field, is kept as written.
    const Case cases[] = {
        {"space", "/media/My\\040Disk", "/media/My Disk"},
        {"tab", "/media/a\\011b", "/media/a\tb"},
        {"newline", "/media/a\\012b", "/media/a\nb"},
        {"backslash", "/media/a\\134b", "/media/a\\b"},
        {"escape at the very end", "/media/a\\040", "/media/a "},
        {"not octal stays", "/media/a\\9zz", "/media/a\\9zz"},
        {"beyond a byte stays", "/media/a\\477", "/media/a\\477"},
        {"highest byte", "/media/a\\377", "/media/a\xff"},
        {"cut short stays", "/media/a\\04", "/media/a\\04"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each field takes the mount-folder place in an otherwise valid line.
        const std::string line = std::string("50 1 8:1 / ") + c.field + " rw - ext4 /dev/sda1 rw";
        const MountTable table = MountTable::parse(line);
        ASSERT_EQ(table.entries().size(), 1u);
        EXPECT_EQ(table.entries()[0].mountFolder, c.decoded);
    }
}

TEST(MountTable, SkipsMalformedLines) {
    // Only the last line survives. The others are empty, have no fields to speak of, or lack the
    // separator, the source or the options. A final line without a newline still counts.
    const MountTable table = MountTable::parse(
        "\n"
        "garbage\n"
        "50 1 8:1 / /a rw ext4 /dev/sda1 rw\n"         // no separator
        "51 1 8:1 / /b rw - ext4\n"                    // no source
        "52 1 8:1 / /d - ext4 /dev/sda1\n"             // no options
        "53 1 8:1 / /c rw shared:1 - xfs /dev/sdb1");  // last line without newline
    ASSERT_EQ(table.entries().size(), 1u);
    EXPECT_EQ(table.entries()[0].mountFolder, "/c");
}

// On /mnt/x the proc mount on top hides the vfat volume, so /mnt/x is dropped. On /mnt/y the ext4
// mount on top of proc makes it a volume.
TEST(MountTable, TheLastMountOnAFolderDecides) {
    const char* text =
        "50 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
        "51 50 8:17 / /mnt/x rw - vfat /dev/sdb1 rw\n"
        "52 51 0:30 / /mnt/x rw - proc proc rw\n"
        "53 50 0:31 / /mnt/y rw - proc proc rw\n"
        "54 53 8:33 / /mnt/y rw - ext4 /dev/sdc1 rw\n";
    EXPECT_EQ(MountTable::parse(text).userVolumes(), (std::vector<std::string>{"/", "/mnt/y"}));
}

TEST(MountTable, AContainerRootOnAnOverlayIsStillTheRoot) {
    const char* text =
        "600 500 0:40 / / rw - overlay overlay rw,lowerdir=/x\n"
        "601 600 0:41 / /proc rw - proc proc rw\n";
    // An overlay mounted at / is kept as the root, even though the overlay elsewhere in the
    // desktop table is dropped.
    EXPECT_EQ(MountTable::parse(text).userVolumes(), std::vector<std::string>{"/"});
}

}  // namespace
}  // namespace tonelark
