#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace tonelark {

// Builds small folder trees inside a test's temporary folder.
inline void MakeFolders(const QString& base, const QStringList& folders) {
    for (const QString& folder : folders) QDir(base).mkpath(folder);
}

inline void MakeFiles(const QString& base, const QStringList& files) {
    for (const QString& file : files) {
        QFile out(base + "/" + file);
        if (out.open(QIODevice::WriteOnly)) out.write("x");
    }
}

}  // namespace tonelark
