#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <string>

namespace tonelark {

// Builds small folder trees inside a test's temporary folder. `base` is a path's bytes.
inline void MakeFolders(const std::string& base, const QStringList& folders) {
    for (const QString& folder : folders) QDir(QFile::decodeName(base.c_str())).mkpath(folder);
}

inline void MakeFiles(const std::string& base, const QStringList& files) {
    for (const QString& file : files) {
        QFile out(QFile::decodeName(base.c_str()) + "/" + file);
        if (out.open(QIODevice::WriteOnly)) out.write("x");
    }
}

}  // namespace tonelark
