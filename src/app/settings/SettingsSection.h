#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>

namespace tonelark {

// The section "Settings" of the program's one per-user store (organisation and application
// "Tonelark"), open for reading and writing. Every setting goes through it, so none can
// end up in a store or section of its own.
class SettingsSection {
  public:
    SettingsSection() : store_(QStringLiteral("Tonelark"), QStringLiteral("Tonelark")) {
        store_.beginGroup(QStringLiteral("Settings"));
    }

    QVariant value(const char* key, const QVariant& fallback = {}) const {
        return store_.value(QString::fromLatin1(key), fallback);
    }
    bool contains(const char* key) const { return store_.contains(QString::fromLatin1(key)); }
    // Written to disk at once: a crash later in the run must not lose it.
    void write(const char* key, const QVariant& value) {
        store_.setValue(QString::fromLatin1(key), value);
        store_.sync();
    }

  private:
    QSettings store_;
};

}  // namespace tonelark
