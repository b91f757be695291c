#include "library/LibraryIndex.h"

#include <algorithm>
#include <iterator>

#include "library/LibraryPaths.h"
#include "library/SearchWords.h"
#include "platform/PathRules.h"

namespace tonelark {

struct LibraryIndex::Statements {
    explicit Statements(sqlite3* db)
        : match(db, "SELECT rowid, match_place(search) FROM search WHERE search MATCH ?"),
          name(db, "SELECT name FROM names WHERE id = ?"),
          // Both give a file's row as takeRow() reads it.
          details(db,
                  "SELECT f.id, f.size, f.mtime, f.description, f.facts, d.path, d.root_length "
                  "FROM files f JOIN folders d ON d.id = f.folder WHERE f.id = ?"),
          byPath(db,
                 "SELECT f.id, f.size, f.mtime, f.description, f.facts, d.path, d.root_length "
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

// What a query's words find by: their stems, which find all the words themselves find and
// the same words with other endings.
std::vector<std::string> stemsOf(const std::vector<std::string>& words) {
    std::vector<std::string> stems;
    stems.reserve(words.size());
    for (const std::string& word : words) stems.push_back(wordStem(word));
    return stems;
}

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

// The FTS5 functions of a connection, or null.
fts5_api* fts5Of(sqlite3* db) {
    fts5_api* api = nullptr;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT fts5(?1)", -1, &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_pointer(statement, 1, static_cast<void*>(&api), "fts5_api_ptr", nullptr);
        sqlite3_step(statement);
    }
    sqlite3_finalize(statement);
    return api;
}

// match_place(search): where the current row matched, as a MatchPlace number. The search
// table's columns are in the order of the places (name, description, folders), so a query
// word's place is the first column it matched in, and the row's the last of those.
void matchPlaceFunction(const Fts5ExtensionApi* api, Fts5Context* fts, sqlite3_context* result, int,
                        sqlite3_value**) {
    int place = static_cast<int>(MatchPlace::name);
    for (int phrase = 0; phrase < api->xPhraseCount(fts); ++phrase) {
        Fts5PhraseIter iterator{};
        int column = -1;
        int first = static_cast<int>(MatchPlace::folder);
        for (api->xPhraseFirstColumn(fts, phrase, &iterator, &column); column >= 0;
             api->xPhraseNextColumn(fts, &iterator, &column)) {
            first = std::min(first, column);
        }
        place = std::max(place, first);
    }
    sqlite3_result_int(result, place);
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

// How many of SQLite's steps are taken between two askings whether a query is given up
// (a name looked up takes about ten): a few tenths of a millisecond.
constexpr int kStepsBetweenAsking = 8192;

// While it lives, SQLite asks `givenUp` now and then, across the statements it runs, and
// breaks off the one under way (SQLITE_INTERRUPT) once it says so.
class GivingUp {
  public:
    GivingUp(sqlite3* db, const LibraryIndex::GivenUp& givenUp) : db_(db) {
        if (givenUp) {
            // SQLite hands the pointer back to ask() alone, which only reads through it.
            sqlite3_progress_handler(db_, kStepsBetweenAsking, ask,
                                     const_cast<LibraryIndex::GivenUp*>(&givenUp));
        }
    }
    ~GivingUp() { sqlite3_progress_handler(db_, 0, nullptr, nullptr); }
    GivingUp(const GivingUp&) = delete;
    GivingUp& operator=(const GivingUp&) = delete;

  private:
    static int ask(void* givenUp) {
        return (*static_cast<const LibraryIndex::GivenUp*>(givenUp))() ? 1 : 0;
    }

    sqlite3* db_;
};

// A sound found, with the key it is ranked by within its place.
struct Ranked {
    std::string key;
    FoundSound sound;
};

bool keyBefore(const Ranked& a, const Ranked& b) {
    return a.key < b.key;
}

// Ranks `ranked` and moves the first `count` of them to `shown`.
void takeFirst(std::vector<Ranked>& ranked, std::size_t count, std::vector<FoundSound>& shown) {
    const auto end = ranked.begin() + static_cast<std::ptrdiff_t>(std::min(count, ranked.size()));
    std::partial_sort(ranked.begin(), end, ranked.end(), keyBefore);
    for (auto it = ranked.begin(); it != end; ++it) shown.push_back(std::move(it->sound));
}

// The first `count` of a stream of sounds in key order, holding no more than `count` at any
// time however many pass: a one-letter query matches a good part of the library. What it
// holds of each is its key and id alone, light to move about the heap; a key ends in
// the name.
class FirstRanked {
  public:
    explicit FirstRanked(std::size_t count) : count_(count) {}

    // Keeps the sound `id` named `name`, whose key is `key`, if it is among the first.
    void offer(const std::string& key, std::int64_t id, std::string_view name) {
        if (!wouldTake(key)) return;
        if (heap_.size() == count_) {
            std::pop_heap(heap_.begin(), heap_.end(), before);
            heap_.back().key = key;
            heap_.back().id = id;
            heap_.back().nameSize = name.size();
        } else {
            heap_.push_back({key, id, name.size()});
        }
        std::push_heap(heap_.begin(), heap_.end(), before);
    }

    void moveTo(std::vector<FoundSound>& shown, MatchPlace place) {
        std::sort_heap(heap_.begin(), heap_.end(), before);
        for (const Kept& kept : heap_) {
            FoundSound sound;
            sound.id = kept.id;
            sound.name = kept.key.substr(kept.key.size() - kept.nameSize);
            sound.place = place;
            shown.push_back(std::move(sound));
        }
        heap_.clear();
    }

  private:
    struct Kept {
        std::string key;
        std::int64_t id = 0;
        std::size_t nameSize = 0;
    };
    static bool before(const Kept& a, const Kept& b) { return a.key < b.key; }
    // Whether a sound of this key would be kept: most of a large query's are not.
    bool wouldTake(const std::string& key) const {
        return count_ > 0 && (heap_.size() < count_ || key < heap_.front().key);
    }

    std::size_t count_;
    std::vector<Kept> heap_;  // a max-heap: its front is the last of those kept
};

std::pair<std::string, std::string> splitPath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {"", path};
    return {path.substr(0, slash == 0 ? 1 : slash), path.substr(slash + 1)};
}

std::string below(const std::string& path, std::size_t rootLength) {
    return path.substr(std::min(rootLength, path.size()));
}

// Fills in a sound whose name is known from its file's row (LibraryIndex::Statements).
void takeRow(const SqliteStatement& row, FoundSound& sound) {
    sound.id = row.integer(0);
    sound.size = row.integer(1);
    sound.mtime = row.integer(2);
    sound.description = row.bytes(3);
    sound.facts = row.bytes(4);
    const std::string folder = row.bytes(5);
    sound.path = joinPath(folder, sound.name);
    sound.folder = below(folder, static_cast<std::size_t>(row.integer(6)));
    sound.completed = true;
}

}  // namespace

LibraryIndex::LibraryIndex(const IndexFile& file) : file_(file) {
    connect();
}

LibraryIndex::~LibraryIndex() = default;

bool LibraryIndex::connect() {
    if (statements_) return true;
    // A connection whose statements could not be prepared (another process held the
    // database just then) is made anew: a failure now is not one for ever.
    db_ = file_.connectReader();
    if (!db_->ok()) return false;
    fts5_api* fts5 = fts5Of(db_->handle());
    if (fts5 == nullptr || fts5->xCreateFunction(fts5, "match_place", nullptr, matchPlaceFunction,
                                                 nullptr) != SQLITE_OK) {
        return false;
    }
    statements_ = std::make_unique<Statements>(db_->handle());
    if (!statements_->prepared()) statements_.reset();
    return statements_ != nullptr;
}

void LibraryIndex::warm() {
    if (connect()) db_->integer("SELECT count(*) FROM names");
}

FoundSounds LibraryIndex::find(std::string_view query, std::size_t limit) {
    return find(query, limit, {});
}

FoundSounds LibraryIndex::find(std::string_view query, std::size_t limit, const GivenUp& givenUp) {
    FoundSounds found;
    const std::vector<std::string> words = queryWords(query);
    const std::vector<std::string> stems = stemsOf(words);
    if (words.empty()) return found;
    if (!connect()) {
        found.answered = false;
        return found;
    }
    Statements& s = *statements_;
    const ReadTransaction transaction(*db_);
    const GivingUp givingUp(db_->handle(), givenUp);
    // Where each file matched comes from the index's columns, not from reading the files'
    // rows: only the names of the places that fill the list are read, to rank them.
    Ids places[3];
    s.match.bindText(1, matchExpression(stems));
    int step = SQLITE_ROW;
    while ((step = s.match.step()) == SQLITE_ROW) {
        places[std::clamp<std::int64_t>(s.match.integer(1), 0, 2)].push_back(s.match.integer(0));
    }
    s.match.reset();
    if (step != SQLITE_DONE) {
        found.answered = false;
        return found;
    }
    found.total = places[0].size() + places[1].size() + places[2].size();

    for (int placeNumber = 0; placeNumber < 3; ++placeNumber) {
        if (found.shown.size() >= limit) break;
        const auto place = static_cast<MatchPlace>(placeNumber);
        const Ids& ids = places[placeNumber];
        FirstRanked first(limit - found.shown.size());
        std::string key;
        std::string natural;
        std::vector<std::string> parts;
        for (const std::int64_t id : ids) {
            s.name.bind(1, id);
            step = s.name.step();
            if (step == SQLITE_ROW) {
                const std::string_view name = s.name.view(0);
                key.clear();
                // How well the name matches ranks the matches by name; the others are
                // matched by words the name does not hold.
                if (place == MatchPlace::name) {
                    nameParts(name, parts);
                    appendMatchRank(words, stems, parts, key);
                }
                naturalSortKey(name, natural);
                key += natural;
                first.offer(key, id, name);
            }
            s.name.reset();
            // A look-up given up or failed: a ranking without that name would be wrong.
            if (step != SQLITE_ROW && step != SQLITE_DONE) {
                found.answered = false;
                found.shown.clear();
                return found;
            }
        }
        first.moveTo(found.shown, place);
    }
    return found;
}

bool LibraryIndex::complete(FoundSound& sound) {
    if (sound.completed) return true;
    if (sound.id == 0 || !connect()) return false;
    SqliteStatement& details = statements_->details;
    details.bind(1, sound.id);
    const bool known = details.step() == SQLITE_ROW;
    if (known) takeRow(details, sound);
    details.reset();
    return known;
}

void LibraryIndex::complete(std::vector<FoundSound>& sounds, std::size_t from, std::size_t to) {
    const ReadTransaction transaction(*db_);
    for (std::size_t i = from; i < std::min(to, sounds.size()); ++i) complete(sounds[i]);
}

FoundSounds LibraryIndex::findAmong(std::string_view query, const std::vector<std::string>& paths,
                                    std::size_t limit) {
    FoundSounds found;
    const std::vector<std::string> words = queryWords(query);
    const std::vector<std::string> stems = stemsOf(words);
    std::vector<Ranked> ranked;
    std::vector<std::string> parts;
    connect();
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
            if (byPath.step() == SQLITE_ROW) takeRow(byPath, sound);
            byPath.reset();
        }
        if (sound.id == 0) sound.missing = isGone(path);
        const auto place = matchPlace(stems, nameWords(name), searchWords(sound.description),
                                      searchWords(sound.folder));
        if (!place) continue;
        sound.place = *place;
        // The place first: favourites are ranked as a query's results are.
        r.key.assign(1, static_cast<char>(*place));
        // With no words, every favourite matches alike: natural order alone.
        if (*place == MatchPlace::name && !words.empty()) {
            nameParts(name, parts);
            appendMatchRank(words, stems, parts, r.key);
        }
        r.key += naturalSortKey(name);
        ranked.push_back(std::move(r));
    }
    found.total = ranked.size();
    takeFirst(ranked, limit, found.shown);
    return found;
}

std::int64_t LibraryIndex::fileCount() {
    if (!connect()) return 0;
    SqliteStatement& s = statements_->count;
    const std::int64_t count = s.step() == SQLITE_ROW ? s.integer(0) : 0;
    s.reset();
    return count;
}

}  // namespace tonelark
