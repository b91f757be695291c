#pragma once

#include <QRect>
#include <QWidget>

#include "platform/Twips.h"

namespace tonelark {

// The pixel rectangle of a control placed in twips, at the density of `widget`'s screen.
inline QRect twipGeometry(const QWidget& widget, int left, int top, int width, int height) {
    const double tx = twipsPerPixel(widget.logicalDpiX());
    const double ty = twipsPerPixel(widget.logicalDpiY());
    return {twipsToPixels(left, tx), twipsToPixels(top, ty), twipsToPixels(width, tx),
            twipsToPixels(height, ty)};
}

}  // namespace tonelark
