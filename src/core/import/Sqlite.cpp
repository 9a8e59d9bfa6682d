/*
 * Wraps the SQLite C interface so that every failing call throws sqlite::Error. Buffer owns memory
 * from SQLite's allocator, which lets fromImage hand it over to SQLite. Both ways of opening a
 * Database end in harden. A Statement keeps the raw connection handle to read error messages, so
 * it must not outlive its Database.
 */
#include "core/import/Sqlite.h"

#include <sqlite3.h>

namespace velmora::sqlite {

namespace {

// With a connection, its own detailed message is used; without one, only the generic text for the
// code.
[[noreturn]] void fail(sqlite3* db, int code) { throw Error(db ? sqlite3_errmsg(db) : sqlite3_errstr(code)); }

} // namespace

// At least one byte is allocated, because sqlite3_malloc64(0) returns NULL and would be taken for
// running out of memory; size still records 0.
Buffer::Buffer(size_t bytes) : data(static_cast<unsigned char*>(sqlite3_malloc64(bytes ? bytes : 1))), size(bytes) {
    if (!data) throw Error("out of memory");
}

Buffer& Buffer::operator=(Buffer&& other) noexcept {
    if (this != &other) {
        // The buffer's own memory is freed before the other's is taken over; the self-check keeps
        // self-assignment from freeing it.
        sqlite3_free(data);
        size = other.size;
        data = other.release();
    }
    return *this;
}

Buffer::~Buffer() { sqlite3_free(data); }

void Database::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void Database::harden() {
    // The file comes from outside: its schema may not run functions with side effects,
    // and nothing may write to it.
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_exec(db_.get(), "PRAGMA query_only = 1", nullptr, nullptr, nullptr);
}

Database Database::openReadOnly(const std::string& path) {
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    // The handle is wrapped before the code is checked, because SQLite may return a connection
    // even when opening fails, and it must still be closed.
    Database result(db);
    if (code != SQLITE_OK) fail(db, code);
    result.harden();
    return result;
}

Database Database::fromImage(Buffer image) {
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    Database result(db);
    if (code != SQLITE_OK) fail(db, code);
    const auto size = static_cast<sqlite3_int64>(image.size);
    // Ownership passes to SQLite here. With FREEONCLOSE, SQLite frees the memory with
    // sqlite3_free, on close or if deserializing fails; that is why Buffer uses SQLite's
    // allocator. Equal size and maximum size with READONLY let the image neither grow nor change.
    code = sqlite3_deserialize(db, "main", image.release(), size, size,
                               SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
    if (code != SQLITE_OK) fail(db, code);
    result.harden();
    return result;
}

std::vector<std::string> Database::tables() const {
    std::vector<std::string> names;
    Statement s(*this, "SELECT name FROM sqlite_schema WHERE type IN ('table', 'view')");
    while (s.step()) names.push_back(s.text(0));
    return names;
}

std::vector<std::string> Database::columns(std::string_view table) const {
    std::vector<std::string> names;
    Statement s(*this, "SELECT name FROM pragma_table_info(?1)");
    s.bind(1, table);
    while (s.step()) names.push_back(s.text(0));
    return names;
}

void Statement::Finalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

Statement::Statement(const Database& db, std::string_view sql) : db_(db.handle()) {
    sqlite3_stmt* statement = nullptr;
    const int code = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    // The statement is owned before the code is checked, so whatever prepare left is finalized
    // even when it throws. Only the first SQL statement in `sql` is compiled.
    statement_.reset(statement);
    if (code != SQLITE_OK) fail(db_, code);
}

void Statement::check(int code) const {
    if (code != SQLITE_OK) fail(db_, code);
}

Statement& Statement::bind(int index, std::int64_t value) {
    check(sqlite3_bind_int64(statement_.get(), index, value));
    return *this;
}

Statement& Statement::bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so `value` need not outlive the call.
    check(sqlite3_bind_text64(statement_.get(), index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    return *this;
}

bool Statement::step() {
    const int code = sqlite3_step(statement_.get());
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    // fail never returns, so any other code, such as SQLITE_BUSY or a corruption error, ends in an
    // exception.
    fail(db_, code);
}

void Statement::reset() {
    sqlite3_reset(statement_.get());
    // Clearing the bindings makes every parameter NULL again for the next run.
    sqlite3_clear_bindings(statement_.get());
}

bool Statement::isNull(int column) const { return sqlite3_column_type(statement_.get(), column) == SQLITE_NULL; }
std::int64_t Statement::integer(int column) const { return sqlite3_column_int64(statement_.get(), column); }
double Statement::real(int column) const { return sqlite3_column_double(statement_.get(), column); }
// A NULL column yields an empty string; isNull tells it apart. The length comes from
// sqlite3_column_bytes, called after the text, so embedded NUL bytes are kept.
std::string Statement::text(int column) const {
    const auto* p = sqlite3_column_text(statement_.get(), column);
    return p ? std::string(reinterpret_cast<const char*>(p),
                           static_cast<size_t>(sqlite3_column_bytes(statement_.get(), column)))
             : std::string();
}

} // namespace velmora::sqlite
