#pragma once

#include <QCollator>
#include <QLocale>

#include <vector>

#include "browse/DisplayName.h"

namespace tonelark {

// The order people and file managers give names: runs of digits by their value ("Hit 2"
// before "Hit 10"), letters as the locale orders them, accents and then letter case as
// lesser differences ("Bässe" among the B's), and ties broken by the names' bytes, so the
// order is total and never depends on how the system listed them.
class NaturalOrder {
  public:
    explicit NaturalOrder(const QLocale& locale = QLocale());

    bool less(const ShownName& a, const ShownName& b) const;

    // Sorts a whole list at once: each name's collation key is worked out once, so a
    // folder of ten thousand names costs ten thousand keys and cheap comparisons.
    void sort(std::vector<ShownName>& names) const;

  private:
    QCollator collator_;
};

}  // namespace tonelark
