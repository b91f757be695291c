#pragma once

#include "app/find/FavouriteStarDelegate.h"

namespace tonelark {

// A result as Find shows it: its name, then its folder below the library folder in the
// greyed colour, elided in the middle when the row is too narrow; a favourite whose file
// is gone is greyed whole and says "missing".
class FoundSoundDelegate : public FavouriteStarDelegate {
    Q_OBJECT
  public:
    using FavouriteStarDelegate::FavouriteStarDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace tonelark
