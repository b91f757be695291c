/*
 * Paints each entry the standard way and then, when the Starred callback accepts its index, paints
 * a star over the entry's right end. starWidth sets the width of that strip: the star glyph's
 * advance in the entry's font plus 4 pixels.
 */
#include "app/find/FavouriteStarDelegate.h"

#include <QFontMetrics>
#include <QPainter>

#include <utility>

namespace tonelark {
namespace {

const QString kStar = QStringLiteral("\u2605");

}  // namespace

FavouriteStarDelegate::FavouriteStarDelegate(Starred starred, QObject* parent)
    : QStyledItemDelegate(parent), starred_(std::move(starred)) {}

int FavouriteStarDelegate::starWidth(const QStyleOptionViewItem& option) {
    // The 4 pixels keep the star from touching the entry's edge or its text.
    return option.fontMetrics.horizontalAdvance(kStar) + 4;
}

void FavouriteStarDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    paintStar(painter, option, index);
}

void FavouriteStarDelegate::paintStar(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
    // An empty callback means no entry is ever starred.
    if (!starred_ || !starred_(index)) return;
    QRect place = option.rect;
    // The strip is the rightmost starWidth pixels of the entry's rect.
    place.setLeft(place.right() - starWidth(option));
    // Over the entry's own background, so the star shows on a selected entry too.
    painter->save();
    painter->fillRect(place, option.state & QStyle::State_Selected
                                 ? option.palette.brush(QPalette::Highlight)
                                 : option.palette.brush(QPalette::Base));
    painter->setPen(option.palette.color(
        option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(place, Qt::AlignCenter, kStar);
    // Restores the pen and brush, so the next entry is painted without this star's colours.
    painter->restore();
}

}  // namespace tonelark
