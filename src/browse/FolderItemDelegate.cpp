#include "FolderItemDelegate.h"

namespace tonelark {

int FolderItemDelegate::indentOf(const QStyleOptionViewItem& option, const QModelIndex& index) {
    const int step = option.fontMetrics.height() / 2 + 2;
    return index.data(LevelRole).toInt() * step;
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
