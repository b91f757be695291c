#pragma once

#include "sound/WaveLoader.h"

class QWidget;

namespace tonelark {

// Shows the loader's failures: the text alone in a modal box with OK, no icon and the
// application's title.
class LoadMessageBox : public LoadMessages {
  public:
    explicit LoadMessageBox(QWidget* parent) : parent_(parent) {}
    void showMessage(const std::string& text) override;

  private:
    QWidget* parent_;
};

}  // namespace tonelark
