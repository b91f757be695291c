#include "library/LibraryIndex.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <unordered_map>

#include "library/SearchWords.h"

namespace tonelark {

struct LibraryIndex::Statements {
    explicit Statements(sqlite3* db)
        : match(db,
                "SELECT f.id, f.folder, f.name, f.description FROM search "
                "JOIN files f ON f.id = search.rowid WHERE search MATCH ?"),
          details(db, "SELECT facts, size, mtime FROM files WHERE id = ?"),
          folder(db, "SELECT path, root_length FROM folders WHERE id = ?"),
          byPath(db,
                 "SELECT f.description, f.facts, f.size, f.mtime, d.root_length FROM files f "
                 "JOIN folders d ON d.id = f.folder WHERE d.path = ? AND f.name = ?"),
          count(db, "SELECT count(*) FROM files") {}

    SqliteStatement match, details, folder, byPath, count;
};

namespace {

// The FTS5 query for the words: each a prefix, all required. The words hold letters and
// digits only, so quoting them is all the escaping they need.
std::string matchExpression(const std::vector<std::string>& words) {
    std::string expression;
    for (const std::string& word : words) {
        if (!expression.empty()) expression += " AND ";
        expression += '"' + word + "\"*";
    }
    return expression;
}

// A sound found, with what ranking it needs.
struct Candidate {
    std::int64_t id = 0;
    std::int64_t folderId = 0;
    MatchPlace place = MatchPlace::name;
    std::string key;
    FoundSound sound;
};

bool ranksBefore(const Candidate& a, const Candidate& b) {
    if (a.place != b.place) return a.place < b.place;
    return a.key < b.key;
}

void keepFirst(std::vector<Candidate>& candidates, std::size_t limit) {
    const auto end =
        candidates.begin() + static_cast<std::ptrdiff_t>(std::min(limit, candidates.size()));
    std::partial_sort(candidates.begin(), end, candidates.end(), ranksBefore);
    candidates.erase(end, candidates.end());
}

std::pair<std::string, std::string> splitPath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {"", path};
    return {path.substr(0, slash == 0 ? 1 : slash), path.substr(slash + 1)};
}

std::string joinPath(const std::string& folder, const std::string& name) {
    return folder.empty() || folder.back() == '/' ? folder + name : folder + '/' + name;
}

}  // namespace

LibraryIndex::LibraryIndex(const IndexFile& file) : db_(file.connectReader()) {
    if (db_->ok()) statements_ = std::make_unique<Statements>(db_->handle());
}

LibraryIndex::~LibraryIndex() = default;

FoundSounds LibraryIndex::find(std::string_view query, std::size_t limit) {
    FoundSounds found;
    const std::vector<std::string> words = searchWords(query);
    if (words.empty()) return found;
    if (!statements_ || !statements_->match.prepared()) {
        found.answered = false;
        return found;
    }
    Statements& s = *statements_;
    std::vector<Candidate> candidates;
    s.match.bindText(1, matchExpression(words));
    int step = SQLITE_ROW;
    while ((step = s.match.step()) == SQLITE_ROW) {
        Candidate c;
        c.id = s.match.integer(0);
        c.folderId = s.match.integer(1);
        c.sound.name = s.match.bytes(2);
        const std::vector<std::string> name = nameWords(c.sound.name);
        if (everyWordStartsOne(words, name)) {
            c.place = MatchPlace::name;
        } else {
            c.sound.description = s.match.bytes(3);
            const auto place = matchPlace(words, name, searchWords(c.sound.description), {});
            c.place = place ? *place : MatchPlace::folder;
        }
        c.key = naturalSortKey(c.sound.name);
        candidates.push_back(std::move(c));
    }
    s.match.reset();
    if (step != SQLITE_DONE) found.answered = false;
    found.total = candidates.size();
    keepFirst(candidates, limit);

    std::unordered_map<std::int64_t, std::pair<std::string, std::size_t>> folders;
    for (Candidate& c : candidates) {
        auto known = folders.find(c.folderId);
        if (known == folders.end()) {
            s.folder.bind(1, c.folderId);
            std::pair<std::string, std::size_t> row;
            if (s.folder.step() == SQLITE_ROW) {
                row = {s.folder.bytes(0), static_cast<std::size_t>(s.folder.integer(1))};
            }
            s.folder.reset();
            known = folders.emplace(c.folderId, std::move(row)).first;
        }
        const auto& [folderPath, rootLength] = known->second;
        c.sound.path = joinPath(folderPath, c.sound.name);
        c.sound.folder = folderPath.substr(std::min(rootLength, folderPath.size()));
        c.sound.place = c.place;
        s.details.bind(1, c.id);
        if (s.details.step() == SQLITE_ROW) {
            c.sound.facts = s.details.bytes(0);
            c.sound.size = s.details.integer(1);
            c.sound.mtime = s.details.integer(2);
        }
        s.details.reset();
        found.shown.push_back(std::move(c.sound));
    }
    return found;
}

FoundSounds LibraryIndex::findAmong(std::string_view query, const std::vector<std::string>& paths,
                                    std::size_t limit) {
    FoundSounds found;
    const std::vector<std::string> words = searchWords(query);
    std::vector<Candidate> candidates;
    for (const std::string& path : paths) {
        Candidate c;
        auto [folder, name] = splitPath(path);
        c.sound.path = path;
        c.sound.name = name;
        c.sound.folder = folder;
        bool indexed = false;
        if (statements_) {
            SqliteStatement& byPath = statements_->byPath;
            byPath.bindBytes(1, folder).bindBytes(2, name);
            if (byPath.step() == SQLITE_ROW) {
                indexed = true;
                c.sound.description = byPath.bytes(0);
                c.sound.facts = byPath.bytes(1);
                c.sound.size = byPath.integer(2);
                c.sound.mtime = byPath.integer(3);
                const auto rootLength = static_cast<std::size_t>(byPath.integer(4));
                c.sound.folder = folder.substr(std::min(rootLength, folder.size()));
            }
            byPath.reset();
        }
        if (!indexed) {
            struct stat info {};
            c.sound.missing =
                ::stat(path.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR);
        }
        const auto place = matchPlace(words, nameWords(name), searchWords(c.sound.description),
                                      searchWords(c.sound.folder));
        if (!place) continue;
        c.place = *place;
        c.sound.place = *place;
        c.key = naturalSortKey(name);
        candidates.push_back(std::move(c));
    }
    found.total = candidates.size();
    keepFirst(candidates, limit);
    for (Candidate& c : candidates) found.shown.push_back(std::move(c.sound));
    return found;
}

std::int64_t LibraryIndex::fileCount() {
    if (!statements_) return 0;
    SqliteStatement& s = statements_->count;
    const std::int64_t count = s.step() == SQLITE_ROW ? s.integer(0) : 0;
    s.reset();
    return count;
}

}  // namespace tonelark
