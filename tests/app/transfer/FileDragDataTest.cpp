/*
 * Checks makeFileDragData and the FileUrl helpers, which turn a path's raw bytes into a file URL
 * and back. Each path is given as bytes, so names that are not UTF-8 or that contain URL syntax
 * must come back unchanged through pathOfFileUrl. Meanwhile the QMimeData text holds the path as
 * QFile::decodeName reads it.
 */
#include "app/transfer/FileDragData.h"

#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

#include "app/transfer/FileUrl.h"

namespace tonelark {
namespace {

TEST(FileDragData, OffersTheExactPathBytesAsAFileUrlAndThePathAsText) {
    struct Case {
        const char* name;
        QByteArray path;
        QByteArray url;
    };
    const Case cases[] = {
        {"plain", "/music/a.wav", "file:///music/a.wav"},
        {"spaces", "/my music/a b.wav", "file:///my%20music/a%20b.wav"},
        {"non-ASCII", "/m\xc3\xbasica/t\xc3\xb6n.wav", "file:///m%C3%BAsica/t%C3%B6n.wav"},
        {"not UTF-8", "/music/b\xff\xfe.wav", "file:///music/b%FF%FE.wav"},
        {"URL syntax in the name", "/music/100%#?;.wav", "file:///music/100%25%23%3F%3B.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QMimeData> data = makeFileDragData(c.path);
        // The uri-list holds a single line ending in CRLF.
        EXPECT_EQ(data->data(QStringLiteral("text/uri-list")), c.url + "\r\n");
        // The URL leads back to the very bytes of the name.
        EXPECT_EQ(pathOfFileUrl(c.url), c.path);
        EXPECT_EQ(data->text(), QFile::decodeName(c.path));
    }
}

TEST(FileDragData, QtReadsTheUrlBackAsTheSameFile) {
    const QByteArray path = "/my music/t\xc3\xb6n #1.wav";
    const std::unique_ptr<QMimeData> data = makeFileDragData(path);
    ASSERT_EQ(data->urls().size(), 1);
    EXPECT_TRUE(data->urls().front().isLocalFile());
    // The path here is UTF-8, so Qt's own URL parsing must give the same string as decoding the
    // bytes.
    EXPECT_EQ(data->urls().front().toLocalFile(), QString::fromUtf8(path));
    EXPECT_EQ(data->text(), QString::fromUtf8(path));
}

TEST(FileUrl, TakesLocalFileUrlsOnly) {
    struct Case {
        const char* url;
        // nullopt where the URL is refused: another host, an empty or relative form, a query, an
        // encoded NUL byte, or another scheme.
        std::optional<QByteArray> path;
    };
    const Case cases[] = {
        {"file:///a/b.wav", QByteArray("/a/b.wav")},
        {"file://localhost/a%20b", QByteArray("/a b")},
        {"FILE://LocalHost/a", QByteArray("/a")},
        {"file:/a", QByteArray("/a")},
        {"file:///%FF", QByteArray("/\xff")},
        {"file://elsewhere/a", std::nullopt},
        {"file://", std::nullopt},
        {"file:a", std::nullopt},
        {"file:///a?b", std::nullopt},
        {"file:///tmp%00/a.wav", std::nullopt},
        {"http://host/a.wav", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(pathOfFileUrl(c.url), c.path);
    }
}

TEST(FileUrl, ReadsAUriListLineByLine) {
    // Lines starting with # and empty lines are dropped. Both CRLF and a bare LF end a line, and a
    // last line with no ending still counts.
    EXPECT_EQ(urlsOfUriList("# from a file manager\r\nfile:///a\r\n\r\nfile:///b\n"),
              (QByteArrayList{"file:///a", "file:///b"}));
    EXPECT_EQ(urlsOfUriList("file:///only"), QByteArrayList{"file:///only"});
    EXPECT_TRUE(urlsOfUriList("\r\n# nothing\r\n").isEmpty());
}

}  // namespace
}  // namespace tonelark
