#pragma once

#include <QProxyStyle>

namespace tonelark {

// The platform's style, except for the picture of the menu bar's overflow button. Every
// menu bar asks for that picture when it is made, and the platform's style reads it from
// a picture file, which loads the list of icon-engine and image-format plugins (and the
// plugins themselves) on the way to the first window. Drawn in code instead; the button
// only shows when the menu bar is too narrow for its titles, which ours never is.
class ProgramStyle : public QProxyStyle {
    Q_OBJECT
  public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace tonelark
