#pragma once

#include <QAccessibleWidget>

namespace tonelark {

// The waveform strip as assistive technology meets it: a picture (Qt would call the framed
// box a frame, which a screen reader takes for a window), read by its name and its
// description.
class StripAccessible : public QAccessibleWidget {
  public:
    // Takes the place of Qt's interface for `strip`; call it before any screen reader has
    // walked the tree.
    static void install(QWidget* strip);

  private:
    explicit StripAccessible(QWidget* strip);
};

}  // namespace tonelark
