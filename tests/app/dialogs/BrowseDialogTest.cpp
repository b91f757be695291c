/*
 * Tests a modal folder picker by building a small folder tree in a temporary directory and
 * answering each dialog from inside its own modal loop, where ModalAnswerer hands the open widget
 * to a callback. The callbacks find the tree and the button box by object name, expand items,
 * select one and press a button. After Browse() returns, the tests read the chosen path. They
 * check that a folder's subfolders are listed only when it is first expanded, that the full path
 * of the choice comes back, and that cancelling, closing or choosing nothing gives an empty
 * result.
 */
#include "app/dialogs/BrowseDialog.h"

#include "support/ModalAnswerer.h"
#include "support/TempFolder.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

namespace tonelark {
namespace {

// Looks the tree up by its object name, so renaming the widget in the dialog breaks every test
// here; findChild returns null when no child matches.
QTreeWidget* treeOf(QWidget* dialog) {
    return dialog->findChild<QTreeWidget*>(QStringLiteral("folderTree"));
}

// click() emits the button's signals as a user's press does, so the dialog's accept or reject
// handling runs.
void press(QWidget* dialog, QDialogButtonBox::StandardButton which) {
    dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttons"))->button(which)->click();
}

QStringList childCaptions(const QTreeWidgetItem* item) {
    QStringList captions;
    for (int i = 0; i < item->childCount(); ++i) captions << item->child(i)->text(0);
    return captions;
}

// Returns the first child whose caption matches exactly, or null; an item that has not been
// expanded yet has no children, so callers expand it first.
QTreeWidgetItem* childNamed(QTreeWidgetItem* item, const QString& caption) {
    for (int i = 0; i < item->childCount(); ++i)
        if (item->child(i)->text(0) == caption) return item->child(i);
    return nullptr;
}

// Sets both the current item and its selection, as a mouse click would.
void select(QTreeWidget* tree, QTreeWidgetItem* item) {
    tree->setCurrentItem(item);
    item->setSelected(true);
}

// A folder to browse, built in code:
//   music/ (Bach/, ambient/, Zappa/ with live/), .hidden/, notes.txt
class BrowseDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // decodeName turns the temporary path's bytes into a QString through the local 8-bit
        // encoding.
        const QString temp = QFile::decodeName(QByteArray::fromStdString(temp_.string()));
        root_ = temp + QStringLiteral("/volume");
        QDir dir(temp);
        // mkpath also creates the parent folders; .hidden gets a child so it would be expandable
        // if it were listed.
        for (const char* sub : {"volume/music/Bach", "volume/music/ambient",
                                "volume/music/Zappa/live", "volume/.hidden/inner"})
            ASSERT_TRUE(dir.mkpath(QString::fromLatin1(sub)));
        // Opening the file for writing creates it empty; it exists only to show that files are
        // never listed.
        QFile file(root_ + QStringLiteral("/notes.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // Runs Browse() on a dialog over the temp volume, handing the open dialog to `answer`.
    std::string browse(const ModalAnswerer::Answer& answer) {
        BrowseDialog dialog({root_.toStdString()});
        // Each browse() expects exactly one dialog to come up and be answered.
        ModalAnswerer answerer({answer});
        dialog.Browse();
        EXPECT_EQ(answerer.count(), 1);
        return dialog.selectedFolder();
    }

    TempFolder temp_;  // removed on bytes: one folder here is named in Latin-1
    QString root_;
};

TEST(BrowseDialogSettingsTest, StoredSettingsHoldTheirValues) {
    const BrowseDialog dialog({});
    EXPECT_EQ(dialog.prompt1(), QStringLiteral("Please select the default folder, which will be "
                                               "opened every time you start Tonelark."));
    EXPECT_EQ(dialog.rootfolder(), QStringLiteral("My Computer"));
    EXPECT_EQ(dialog.selectedFolder(), "");
}

TEST_F(BrowseDialogTest, ShowsThePromptAndMyComputerHoldingTheVolumes) {
    QString prompt;
    QStringList topLevel, volumes;
    browse([&](QWidget* w) {
        prompt = w->findChild<QLabel*>(QStringLiteral("prompt"))->text();
        QTreeWidget* tree = treeOf(w);
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            topLevel << tree->topLevelItem(i)->text(0);
        volumes = childCaptions(tree->topLevelItem(0));
        press(w, QDialogButtonBox::Cancel);
    });
    EXPECT_EQ(prompt, QStringLiteral("Please select the default folder, which will be opened "
                                     "every time you start Tonelark."));
    EXPECT_EQ(topLevel, QStringList{QStringLiteral("My Computer")});
    // The volume's caption is its path in native separators, for example with backslashes on
    // Windows.
    EXPECT_EQ(volumes, QStringList{QDir::toNativeSeparators(root_)});
}

TEST_F(BrowseDialogTest, SubfoldersAreListedOnFirstExpansionWithoutHiddenOnesOrFiles) {
    // Starts at -1 so the check fails if the answer never ran.
    int childrenBeforeExpanding = -1;
    QStringList inVolume, inMusic;
    bool volumeOffersToExpand = false;
    browse([&](QWidget* w) {
        QTreeWidget* tree = treeOf(w);
        QTreeWidgetItem* volume = tree->topLevelItem(0)->child(0);
        // Zero children with an expand indicator shown means the listing is deferred until the
        // first expansion.
        childrenBeforeExpanding = volume->childCount();
        volumeOffersToExpand = volume->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator;
        volume->setExpanded(true);
        inVolume = childCaptions(volume);
        QTreeWidgetItem* music = childNamed(volume, QStringLiteral("music"));
        if (music != nullptr) {
            music->setExpanded(true);
            inMusic = childCaptions(music);
        }
        press(w, QDialogButtonBox::Cancel);
    });
    EXPECT_EQ(childrenBeforeExpanding, 0);
    EXPECT_TRUE(volumeOffersToExpand);
    // Only music: .hidden and notes.txt are left out.
    EXPECT_EQ(inVolume, QStringList{QStringLiteral("music")});
    // The order ignores case: ambient, Bach, Zappa.
    EXPECT_EQ(inMusic, (QStringList{QStringLiteral("ambient"), QStringLiteral("Bach"),
                                    QStringLiteral("Zappa")}));
}

TEST_F(BrowseDialogTest, TheChosenFolderComesBackAsItsFullPath) {
    const struct {
        const char* name;
        QStringList steps;  // captions below the volume, expanded on the way down
        QString expected;   // relative to the volume
    } cases[] = {
        {"the-volume-itself", {}, QString()},
        {"a-folder", {QStringLiteral("music")}, QStringLiteral("/music")},
        {"two-levels-down",
         {QStringLiteral("music"), QStringLiteral("Zappa"), QStringLiteral("live")},
         QStringLiteral("/music/Zappa/live")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string chosen = browse([&](QWidget* w) {
            QTreeWidget* tree = treeOf(w);
            QTreeWidgetItem* item = tree->topLevelItem(0)->child(0);
            // Each step expands the current item so its children exist, then moves down; if a step
            // goes missing, nothing is selected and the path comparison fails.
            for (const QString& step : c.steps) {
                item->setExpanded(true);
                item = childNamed(item, step);
                if (item == nullptr) break;
            }
            if (item != nullptr) select(tree, item);
            press(w, QDialogButtonBox::Ok);
        });
        // For two-levels-down this is root_ + "/music/Zappa/live"; for the volume itself the
        // expected suffix is empty, so the result is root_ alone.
        EXPECT_EQ(chosen, (root_ + c.expected).toStdString());
    }
}

TEST_F(BrowseDialogTest, AFolderNamedInAnyEncodingComesBackAsItsBytes) {
    // The name holds a byte that is not valid UTF-8, and mkdir on raw bytes keeps it exactly as
    // written.
    const std::string folder = root_.toStdString() + "/caf\xe9";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    QString caption;
    const std::string chosen = browse([&](QWidget* w) {
        QTreeWidget* tree = treeOf(w);
        QTreeWidgetItem* volume = tree->topLevelItem(0)->child(0);
        volume->setExpanded(true);
        // The tree shows that byte as a backslash escape in the caption.
        QTreeWidgetItem* item = childNamed(volume, QStringLiteral("caf\\xE9"));
        if (item != nullptr) {
            caption = item->text(0);
            select(tree, item);
        }
        press(w, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(caption, QStringLiteral("caf\\xE9"));
    // The path that comes back holds the original bytes, not the escaped caption.
    EXPECT_EQ(chosen, folder);
}

TEST_F(BrowseDialogTest, NoFolderChosenGivesEmptyText) {
    const struct {
        const char* name;
        ModalAnswerer::Answer answer;
    } cases[] = {
        {"cancel-after-selecting",
         [](QWidget* w) {
             QTreeWidget* tree = treeOf(w);
             select(tree, tree->topLevelItem(0)->child(0));
             press(w, QDialogButtonBox::Cancel);
         }},
        {"window-closed-after-selecting",
         [](QWidget* w) {
             QTreeWidget* tree = treeOf(w);
             select(tree, tree->topLevelItem(0)->child(0));
             w->close();
         }},
        {"escape-after-selecting",
         [](QWidget* w) {
             QTreeWidget* tree = treeOf(w);
             select(tree, tree->topLevelItem(0)->child(0));
             QTest::keyClick(w, Qt::Key_Escape);
         }},
        {"ok-on-my-computer",
         [](QWidget* w) {
             QTreeWidget* tree = treeOf(w);
             select(tree, tree->topLevelItem(0));
             press(w, QDialogButtonBox::Ok);
         }},
        {"ok-with-nothing-selected",
         [](QWidget* w) {
             treeOf(w)->clearSelection();
             press(w, QDialogButtonBox::Ok);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Selecting My Computer, selecting nothing, or dismissing the dialog in any way all give
        // an empty string.
        EXPECT_EQ(browse(c.answer), "");
    }
}

TEST_F(BrowseDialogTest, EachBrowseStartsWithoutTheLastChoice) {
    BrowseDialog dialog({root_.toStdString()});
    {
        ModalAnswerer answerer({[](QWidget* w) {
            QTreeWidget* tree = treeOf(w);
            select(tree, tree->topLevelItem(0)->child(0));
            press(w, QDialogButtonBox::Ok);
        }});
        dialog.Browse();
        EXPECT_EQ(answerer.count(), 1);
    }
    // The first run, accepted on the volume, returns root_.
    EXPECT_EQ(dialog.selectedFolder(), root_.toStdString());
    // A fresh answerer: the same dialog comes up again at the same address.
    {
        ModalAnswerer answerer({[](QWidget* w) { press(w, QDialogButtonBox::Cancel); }});
        dialog.Browse();
        EXPECT_EQ(answerer.count(), 1);
    }
    // The second run is cancelled and returns empty, so the earlier choice does not carry over
    // into a later Browse().
    EXPECT_EQ(dialog.selectedFolder(), "");
}

}  // namespace
}  // namespace tonelark
