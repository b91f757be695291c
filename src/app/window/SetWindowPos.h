#pragma once

class QWidget;

namespace tonelark {

// Where the window goes in the stacking order; the values are those of the Win32 handles.
enum class InsertAfter : int {
    Topmost = -1,     // HWND_TOPMOST: above every window that is not topmost
    NotTopmost = -2,  // HWND_NOTOPMOST: an ordinary window again
};

// Stand-in for the Win32 call of the same name, for a top-level widget: makes it topmost
// or ordinary through Qt::WindowStaysOnTopHint.
//
// x, y, cx, cy are the window's outer place and size in pixels. The callers pass the
// window's own place and size, so the window keeps its current geometry instead of being
// moved to them: re-applying pixel values derived from twips would creep the window by
// a pixel at screen densities where the twips per pixel is not a whole number.
// flags is accepted for the same reason and not interpreted.
//
// Changing the hint makes Qt re-create the native window, which hides it; a window that
// was shown is shown again (and re-activated if it was active), in the same place.
// Returns false when `window` is null or not a top-level window; nothing is changed then.
bool SetWindowPos(QWidget* window, InsertAfter insertAfter, int x, int y, int cx, int cy,
                  unsigned flags);

}  // namespace tonelark
