#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace tonelark {

// Stop and play from the keyboard: Escape stops the sound from anywhere in the window
// (while a menu or a dialog is open, they take it instead); Space in the file list plays
// the selected file when nothing is heard and stops the sound when something is.
class PlayKeys : public QObject {
    Q_OBJECT

  public:
    struct Actions {
        std::function<bool()> playing;
        std::function<void()> play;
        std::function<void()> stop;
    };
    PlayKeys(QWidget* window, QWidget* fileList, Actions actions);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* fileList_;
    Actions actions_;
};

}  // namespace tonelark
