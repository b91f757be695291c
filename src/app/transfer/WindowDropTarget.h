#pragma once

#include <QByteArray>
#include <QObject>

class QMimeData;

namespace tonelark {

class frmPlay;
class ListedFileRule;

// Lets the user drop a folder, or a sound file the file list would list, on the main
// window. A folder opens in the lists as if the user had opened it: the folder list moves
// to it (its change events run as for any change of folder, clearing the strip), then the
// drive list follows to its drive without moving the folder list again. A file opens its
// folder so, then is selected as a click selects it (AutoPlay plays it, the graph loads
// it; the file drawn last, whose picture the change of folder cleared, is drawn again).
// Anything else, and more than one item, is refused. The default folder setting is
// left alone.
// Lives as a child of the window.
class WindowDropTarget : public QObject {
    Q_OBJECT
  public:
    enum class Kind { nothing, folder, waveFile };
    struct Dropped {
        Kind kind = Kind::nothing;
        QByteArray path;  // the exact bytes of the URL's path
    };

    explicit WindowDropTarget(frmPlay* window);

    // What `data` offers that the window takes: one local folder, or one regular file that
    // `listed` (the file list's rule) lists.
    static Dropped classify(const QMimeData& data, const ListedFileRule& listed);
    // The same for one absolute path (its exact bytes), as a drop of it is taken.
    static Dropped classifyPath(const QByteArray& path, const ListedFileRule& listed);

    // Opens what was dropped. Returns false when the folder cannot be listed (the user has
    // been told why) or nothing was dropped.
    bool open(const Dropped& dropped);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool openFolder(const QByteArray& folder);
    void selectFile(const QByteArray& name);

    frmPlay* window_;
    Dropped entered_;
};

}  // namespace tonelark
