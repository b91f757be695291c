/*
 * Indents each row by its level times a step taken from the font height, moving the painted
 * rectangle's left edge and widening the size hint by the same amount so the text is not clipped.
 */
#include "browse/FolderItemDelegate.h"

namespace tonelark {

int FolderItemDelegate::indentFor(int level, const QFontMetrics& metrics) {
    // For a font 16 pixels high the step is 16 / 2 + 2 = 10, so level 3 is shifted 30 pixels.
    const int step = metrics.height() / 2 + 2;
    return level * step;
}

int FolderItemDelegate::indentOf(const QStyleOptionViewItem& option, const QModelIndex& index) {
    // A row without a LevelRole value reads as level 0 and is not indented.
    return indentFor(index.data(LevelRole).toInt(), option.fontMetrics);
}

void FolderItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    QStyleOptionViewItem shifted(option);
    shifted.rect.setLeft(shifted.rect.left() + indentOf(option, index));
    QStyledItemDelegate::paint(painter, shifted, index);
}

QSize FolderItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.rwidth() += indentOf(option, index);
    return size;
}

}  // namespace tonelark
