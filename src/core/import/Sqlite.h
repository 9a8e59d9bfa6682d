#pragma once
// A thin owner of the SQLite C interface: a database opened read-only (from a file or
// from bytes in memory) and prepared statements read row by row. Every failure throws
// sqlite::Error carrying SQLite's own message, so a reader stops at the first fault.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace velmora::sqlite {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Memory handed to SQLite: allocated with its allocator, freed by it.
struct Buffer {
    unsigned char* data = nullptr;
    size_t size = 0;
    Buffer() = default;
    explicit Buffer(size_t bytes);
    Buffer(Buffer&& other) noexcept : data(other.data), size(other.size) { other.data = nullptr, other.size = 0; }
    Buffer& operator=(Buffer&& other) noexcept;
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    ~Buffer();
    // Gives the memory up (to SQLite, which frees it).
    unsigned char* release() {
        unsigned char* p = data;
        data = nullptr;
        size = 0;
        return p;
    }
};

class Database {
public:
    // The file at `path`, read-only; it is never created or changed.
    static Database openReadOnly(const std::string& path);
    // A database image held in memory, read-only.
    static Database fromImage(Buffer image);

    Database(Database&&) noexcept = default;
    Database& operator=(Database&&) noexcept = default;

    sqlite3* handle() const { return db_.get(); }
    // The names of the tables and views, and the columns of one (empty when there is no such table).
    std::vector<std::string> tables() const;
    std::vector<std::string> columns(std::string_view table) const;

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    explicit Database(sqlite3* db) : db_(db) {}
    void harden();
    std::unique_ptr<sqlite3, Closer> db_;
};

class Statement {
public:
    Statement(const Database& db, std::string_view sql);
    Statement(Statement&&) noexcept = default;

    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, std::string_view value);
    // The next row; false after the last.
    bool step();
    void reset();

    bool isNull(int column) const;
    std::int64_t integer(int column) const;
    double real(int column) const;
    std::string text(int column) const;

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    void check(int code) const;
    sqlite3* db_;
    std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
};

} // namespace velmora::sqlite
