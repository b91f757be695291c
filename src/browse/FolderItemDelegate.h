#pragma once

#include <QStyledItemDelegate>

namespace tonelark {

// Draws each entry of the folder list shifted right by its depth, so the path reads as
// a tree from the root down. The depth is the entry's LevelRole value.
class FolderItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    static constexpr int LevelRole = Qt::UserRole + 1;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // How far an entry of `level` is shifted right, in pixels, for text of these metrics.
    static int indentFor(int level, const QFontMetrics& metrics);

  private:
    static int indentOf(const QStyleOptionViewItem& option, const QModelIndex& index);
};

}  // namespace tonelark
