/*
 * NaturalOrder compares shown names with a numeric, case-sensitive QCollator, falling back to the
 * raw bytes on a tie.
 */
#include "browse/NaturalOrder.h"

#include <algorithm>
#include <numeric>

namespace tonelark {

namespace {

// Qt compares plainly, digits by digit, in the C locale; English stands in for it there,
// as the neutral order most people know.
QLocale collatingLocale(const QLocale& locale) {
    if (locale.language() == QLocale::C) return QLocale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

}  // namespace

NaturalOrder::NaturalOrder(const QLocale& locale) : collator_(collatingLocale(locale)) {
    // Digit runs compare by value, so "Hit 2" comes before "Hit 10".
    collator_.setNumericMode(true);
    // Case then still separates names the collator would otherwise call equal, before the byte
    // tie-break.
    collator_.setCaseSensitivity(Qt::CaseSensitive);
}

bool NaturalOrder::less(const ShownName& a, const ShownName& b) const {
    const int order = collator_.compare(a.text, b.text);
    if (order != 0) return order < 0;
    return a.bytes < b.bytes;
}

void NaturalOrder::sort(std::vector<ShownName>& names) const {
    std::vector<QCollatorSortKey> keys;
    keys.reserve(names.size());
    for (const ShownName& name : names) keys.push_back(collator_.sortKey(name.text));
    // Indices are sorted rather than the names themselves, so each name stays paired with its
    // precomputed key during the sort.
    std::vector<std::size_t> order(names.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int byKey = keys[a].compare(keys[b]);
        if (byKey != 0) return byKey < 0;
        return names[a].bytes < names[b].bytes;
    });
    std::vector<ShownName> sorted;
    sorted.reserve(names.size());
    // Each name is moved once into its sorted place, then the whole list is replaced.
    for (std::size_t index : order) sorted.push_back(std::move(names[index]));
    names = std::move(sorted);
}

}  // namespace tonelark
