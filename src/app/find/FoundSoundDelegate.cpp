/*
 * Paints one Find result: the style draws the row's background, selection and focus, then the name
 * is drawn elided in the middle, then the folder (led by "missing" for a gone favourite) in the
 * grey colour, and the base class adds the star last.
 */
#include "app/find/FoundSoundDelegate.h"

#include <QApplication>
#include <QPainter>

#include "app/find/FoundSoundsModel.h"

namespace tonelark {

void FoundSoundDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    QStyleOptionViewItem entry = option;
    initStyleOption(&entry, index);
    const QString name = entry.text;
    // With the text cleared, drawControl paints only background, selection and focus, and the name
    // is drawn by hand below.
    entry.text.clear();
    // The entry's background, selection and focus as the style draws them.
    QStyle* style = entry.widget != nullptr ? entry.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &entry, painter, entry.widget);

    const bool selected = entry.state & QStyle::State_Selected;
    const bool missing = index.data(FoundSoundsModel::MissingRole).toBool();
    const QColor text = entry.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    // On a selected row the grey would fade into the highlight, so it takes the highlighted text
    // colour.
    const QColor grey = selected ? text : entry.palette.color(QPalette::Disabled, QPalette::Text);
    QRect place = style->subElementRect(QStyle::SE_ItemViewItemText, &entry, entry.widget);
    place.setRight(place.right() - starWidth(entry));
    const QFontMetrics& metrics = entry.fontMetrics;

    painter->save();
    painter->setFont(entry.font);
    const QString shownName = metrics.elidedText(name, Qt::ElideMiddle, place.width());
    painter->setPen(missing ? grey : text);
    painter->drawText(place, Qt::AlignLeft | Qt::AlignVCenter, shownName);
    const int gap = metrics.horizontalAdvance(QLatin1Char(' ')) * 2;
    QRect rest = place;
    // The folder starts two spaces after the name as drawn, not as stored. A long name that fills
    // the place leaves no width, and the folder is skipped.
    rest.setLeft(place.left() + metrics.horizontalAdvance(shownName) + gap);
    QString after = index.data(FoundSoundsModel::FolderRole).toString();
    if (missing) after = tr("missing") + QStringLiteral("  ") + after;
    if (rest.width() > 0 && !after.isEmpty()) {
        painter->setPen(grey);
        painter->drawText(rest, Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(after, Qt::ElideMiddle, rest.width()));
    }
    painter->restore();
    paintStar(painter, option, index);
}

}  // namespace tonelark
