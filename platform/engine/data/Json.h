// A read-only JSON document tree, the form the layout and skeleton readers want.
//
// Key look-up ignores ASCII case and answers the first member that matches, because layout files from the
// editor mix "FileData" and "fileData" for the same field. Typed getters never fail: a missing member or one
// of another type answers the given default, except `getBool`: a present member reads true only when it is
// the literal `true` (so `"visible": 1` reads false even with a default of true). Numbers keep both views:
// `asFloat()` and `asInt()` (which truncates toward zero and clamps to the integer's range).
//
// A document keeps its values in a few large blocks (an array's elements and an object's members side by
// side), and what repeats once (an object's key list when it is the last one seen of its shape, a member's
// string when it is the one that member had last time), so parsing makes no allocation per value and freeing
// is a handful of frees. Each member key carries a case-folded hash made once at parse time, so a look-up
// compares integers and checks the text of a match only. Values live as long as their document; it is never
// changed after parsing, so any number of threads may read one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class JsonDocument;

class JsonValue {
public:
    enum class Type : uint8_t { Null, Bool, Number, String, Array, Object };

    // An empty value of the type (a null, an object without members...); the parser fills its own in place.
    explicit JsonValue(Type t = Type::Null) : count_(0), type_(t), integral_(false) { u_.children = nullptr; }

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isBool() const { return type_ == Type::Bool; }
    bool isNumber() const { return type_ == Type::Number; }
    bool isString() const { return type_ == Type::String; }
    bool isArray() const { return type_ == Type::Array; }
    bool isObject() const { return type_ == Type::Object; }

    // Scalars; a value of another type answers the default.
    bool asBool(bool fallback = false) const;
    double asDouble(double fallback = 0) const;
    float asFloat(float fallback = 0) const { return float(asDouble(fallback)); }
    int64_t asInt64(int64_t fallback = 0) const;
    int asInt(int fallback = 0) const;    // clamped to the range of int
    const std::string& asString() const;  // empty for non-strings
    std::string asString(std::string_view fallback) const;

    // Arrays and objects: the number of elements or members; 0 for scalars.
    size_t size() const { return isContainer() ? count_ : 0; }
    // The i-th element of an array or value of an object member; null when out of range.
    const JsonValue* at(size_t i) const { return i < size() ? &u_.children[i] : nullptr; }
    // The i-th member's key of an object; empty otherwise.
    const std::string& keyAt(size_t i) const;

    // Case-insensitive, first match; null when absent or when this is not an object.
    const JsonValue* find(std::string_view key) const;
    bool has(std::string_view key) const { return find(key) != nullptr; }
    bool getBool(std::string_view key, bool fallback = false) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    double getDouble(std::string_view key, double fallback = 0) const;
    int getInt(std::string_view key, int fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    // The member when it is an object (or array), null otherwise.
    const JsonValue* getObject(std::string_view key) const;
    const JsonValue* getArray(std::string_view key) const;

    // Iteration over the elements (arrays) or member values (objects), as pointers.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = const JsonValue*;
        using difference_type = std::ptrdiff_t;
        using pointer = const JsonValue* const*;
        using reference = const JsonValue*;
        Iterator() = default;
        explicit Iterator(const JsonValue* at) : at_(at) {}
        const JsonValue* operator*() const { return at_; }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        Iterator operator++(int) { return Iterator(at_++); }
        bool operator==(const Iterator&) const = default;

    private:
        const JsonValue* at_ = nullptr;
    };
    Iterator begin() const { return Iterator(isContainer() ? u_.children : nullptr); }
    Iterator end() const { return Iterator(isContainer() ? u_.children + count_ : nullptr); }

private:
    struct Key;  // a member key: its text and the hash of its case-folded text
    friend class JsonDocument;
    friend struct JsonBuilder;
    bool isContainer() const { return type_ == Type::Array || type_ == Type::Object; }

    // An object's key list (parallel to its children) sits in a value slot just before the first child, so
    // that every value fits in 16 bytes.
    const Key* keys() const { return u_.children[-1].u_.keys; }

    union {
        double real;
        int64_t integer;
        const JsonValue* children;
        const Key* keys;
        const std::string* string;
        bool boolean;
    } u_;
    uint32_t count_;
    Type type_;
    bool integral_;  // a number the text wrote as an integer, held in `integer`; otherwise in `real`
};

// A parsed document; owns its values.
class JsonDocument {
public:
    // Parses `text` (need not end with NUL; a leading UTF-8 BOM is skipped). On failure answers null, writes
    // a log line naming `sourceName` and the position, and fills `error` when given.
    static std::unique_ptr<JsonDocument> parse(std::string_view text,
                                               std::string_view sourceName = "<memory>",
                                               std::string* error = nullptr);
    // Reads the file's bytes through FileUtils (so the data hook applies) and parses them; null and a log
    // line when the file is missing or malformed.
    static std::unique_ptr<JsonDocument> parseFile(std::string_view name, std::string* error = nullptr);
    const JsonValue& root() const { return root_; }

    ~JsonDocument();
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    struct Storage;

private:
    friend struct JsonBuilder;
    JsonDocument();

    JsonValue root_;
    std::unique_ptr<Storage> storage_;
};

}  // namespace eng
