#pragma once

#include <QStyledItemDelegate>

#include <functional>

namespace tonelark {

// Draws an entry as the list always does, with a star at its right end when the entry's
// file is a favourite. Serves the file list and Find's results alike.
class FavouriteStarDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using Starred = std::function<bool(const QModelIndex& index)>;

    FavouriteStarDelegate(Starred starred, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

  protected:
    // The star's width, kept free at the right end of each entry for it.
    static int starWidth(const QStyleOptionViewItem& option);
    void paintStar(QPainter* painter, const QStyleOptionViewItem& option,
                   const QModelIndex& index) const;

  private:
    Starred starred_;
};

}  // namespace tonelark
