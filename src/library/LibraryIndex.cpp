#include "library/LibraryIndex.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <iterator>

#include "library/SearchWords.h"

namespace tonelark {

struct LibraryIndex::Statements {
    explicit Statements(sqlite3* db)
        : match(db, "SELECT rowid FROM search WHERE search MATCH ?"),
          name(db, "SELECT name FROM names WHERE id = ?"),
          details(db,
                  "SELECT f.size, f.mtime, f.description, f.facts, d.path, d.root_length "
                  "FROM files f JOIN folders d ON d.id = f.folder WHERE f.id = ?"),
          byPath(db,
                 "SELECT f.id, f.size, f.mtime, f.description, f.facts, d.root_length "
                 "FROM files f JOIN folders d ON d.id = f.folder JOIN names n ON n.id = f.id "
                 "WHERE d.path = ? AND n.name = ?"),
          count(db, "SELECT count(*) FROM files") {}

    bool prepared() const {
        return match.prepared() && name.prepared() && details.prepared() && byPath.prepared() &&
               count.prepared();
    }

    SqliteStatement match, name, details, byPath, count;
};

namespace {

using Ids = std::vector<std::int64_t>;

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

// The rows matching an expression, in row order; false when the index could not be read.
bool matchingRows(SqliteStatement& match, const std::string& expression, Ids& rows) {
    match.bindText(1, expression);
    int step = SQLITE_ROW;
    while ((step = match.step()) == SQLITE_ROW) rows.push_back(match.integer(0));
    match.reset();
    return step == SQLITE_DONE;
}

// One read transaction around a query's statements: one snapshot for all of them, and the
// database's locks taken once rather than at every row looked up.
class ReadTransaction {
  public:
    explicit ReadTransaction(SqliteConnection& db)
        : db_(db), began_(db.run("BEGIN") == SQLITE_OK) {}
    ~ReadTransaction() {
        if (began_) db_.run("COMMIT");
    }
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

  private:
    SqliteConnection& db_;
    bool began_;
};

Ids without(const Ids& all, const Ids& some) {
    Ids rest;
    std::set_difference(all.begin(), all.end(), some.begin(), some.end(), std::back_inserter(rest));
    return rest;
}

// A sound found, with the key it is ranked by within its place.
struct Ranked {
    std::string key;
    FoundSound sound;
};

// Ranks `ranked` and moves the first `count` of them to `shown`.
void takeFirst(std::vector<Ranked>& ranked, std::size_t count, std::vector<FoundSound>& shown) {
    const auto end = ranked.begin() + static_cast<std::ptrdiff_t>(std::min(count, ranked.size()));
    std::partial_sort(ranked.begin(), end, ranked.end(),
                      [](const Ranked& a, const Ranked& b) { return a.key < b.key; });
    for (auto it = ranked.begin(); it != end; ++it) shown.push_back(std::move(it->sound));
}

std::pair<std::string, std::string> splitPath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {"", path};
    return {path.substr(0, slash == 0 ? 1 : slash), path.substr(slash + 1)};
}

std::string joinPath(const std::string& folder, const std::string& name) {
    return folder.empty() || folder.back() == '/' ? folder + name : folder + '/' + name;
}

std::string below(const std::string& path, std::size_t rootLength) {
    return path.substr(std::min(rootLength, path.size()));
}

}  // namespace

LibraryIndex::LibraryIndex(const IndexFile& file) : db_(file.connectReader()) {
    if (!db_->ok()) return;
    statements_ = std::make_unique<Statements>(db_->handle());
    if (!statements_->prepared()) statements_.reset();
}

LibraryIndex::~LibraryIndex() = default;

FoundSounds LibraryIndex::find(std::string_view query, std::size_t limit) {
    FoundSounds found;
    const std::vector<std::string> words = searchWords(query);
    if (words.empty()) return found;
    if (!statements_) {
        found.answered = false;
        return found;
    }
    Statements& s = *statements_;
    const ReadTransaction transaction(*db_);
    // Where each file matched comes from the index's columns, not from reading the files'
    // rows: only the names of the places that fill the list are read, to rank them.
    const std::string expression = matchExpression(words);
    Ids all, inName, inNameOrDescription;
    found.answered = matchingRows(s.match, expression, all) &&
                     matchingRows(s.match, "{name}: (" + expression + ")", inName);
    if (found.answered && inName.size() < all.size()) {
        found.answered =
            matchingRows(s.match, "{name description}: (" + expression + ")", inNameOrDescription);
    } else {
        inNameOrDescription = inName;
    }
    if (!found.answered) return found;
    found.total = all.size();

    const std::pair<MatchPlace, Ids> places[] = {
        {MatchPlace::name, inName},
        {MatchPlace::description, without(inNameOrDescription, inName)},
        {MatchPlace::folder, without(all, inNameOrDescription)},
    };
    for (const auto& [place, ids] : places) {
        if (found.shown.size() >= limit) break;
        std::vector<Ranked> ranked;
        ranked.reserve(ids.size());
        for (const std::int64_t id : ids) {
            s.name.bind(1, id);
            if (s.name.step() == SQLITE_ROW) {
                Ranked r;
                r.sound.id = id;
                r.sound.name = s.name.bytes(0);
                r.sound.place = place;
                r.key = naturalSortKey(r.sound.name);
                ranked.push_back(std::move(r));
            }
            s.name.reset();
        }
        takeFirst(ranked, limit - found.shown.size(), found.shown);
    }
    return found;
}

bool LibraryIndex::complete(FoundSound& sound) {
    if (sound.completed) return true;
    if (!statements_ || sound.id == 0) return false;
    SqliteStatement& details = statements_->details;
    details.bind(1, sound.id);
    const bool known = details.step() == SQLITE_ROW;
    if (known) {
        sound.size = details.integer(0);
        sound.mtime = details.integer(1);
        sound.description = details.bytes(2);
        sound.facts = details.bytes(3);
        const std::string folder = details.bytes(4);
        sound.path = joinPath(folder, sound.name);
        sound.folder = below(folder, static_cast<std::size_t>(details.integer(5)));
        sound.completed = true;
    }
    details.reset();
    return known;
}

FoundSounds LibraryIndex::findAmong(std::string_view query, const std::vector<std::string>& paths,
                                    std::size_t limit) {
    FoundSounds found;
    const std::vector<std::string> words = searchWords(query);
    std::vector<Ranked> ranked;
    const ReadTransaction transaction(*db_);
    for (const std::string& path : paths) {
        Ranked r;
        FoundSound& sound = r.sound;
        const auto [folder, name] = splitPath(path);
        sound.path = path;
        sound.name = name;
        sound.folder = folder;
        sound.completed = true;
        if (statements_) {
            SqliteStatement& byPath = statements_->byPath;
            byPath.bindBytes(1, folder).bindBytes(2, name);
            if (byPath.step() == SQLITE_ROW) {
                sound.id = byPath.integer(0);
                sound.size = byPath.integer(1);
                sound.mtime = byPath.integer(2);
                sound.description = byPath.bytes(3);
                sound.facts = byPath.bytes(4);
                sound.folder = below(folder, static_cast<std::size_t>(byPath.integer(5)));
            }
            byPath.reset();
        }
        if (sound.id == 0) {
            struct stat info {};
            sound.missing =
                ::stat(path.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR);
        }
        const auto place = matchPlace(words, nameWords(name), searchWords(sound.description),
                                      searchWords(sound.folder));
        if (!place) continue;
        sound.place = *place;
        // The place first: favourites are ranked as a query's results are.
        r.key = naturalSortKey(name);
        r.key.insert(r.key.begin(), static_cast<char>(*place));
        ranked.push_back(std::move(r));
    }
    found.total = ranked.size();
    takeFirst(ranked, limit, found.shown);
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
