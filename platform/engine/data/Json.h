// A read-only JSON document tree, the form the layout and skeleton readers want.
//
// Key look-up ignores ASCII case and answers the first member that matches, because layout files from the
// editor mix "FileData" and "fileData" for the same field. Typed getters never fail: a missing member or one
// of another type answers the given default, except `getBool`: a present member reads true only when it is
// the literal `true` (so `"visible": 1` reads false even with a default of true). Numbers keep both views:
// `asFloat()` and `asInt()` (which truncates toward zero and clamps to the integer's range).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class JsonValue {
public:
    enum class Type : uint8_t { Null, Bool, Number, String, Array, Object };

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
    size_t size() const { return children_.size(); }
    // The i-th element of an array or value of an object member; null when out of range.
    const JsonValue* at(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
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

    // Iteration over the elements (arrays) or member values (objects).
    auto begin() const { return children_.begin(); }
    auto end() const { return children_.end(); }

    // Building, used by the parser.
    explicit JsonValue(Type t = Type::Null) : type_(t) {}
    static std::unique_ptr<JsonValue> makeBool(bool v);
    static std::unique_ptr<JsonValue> makeNumber(double v, int64_t asInteger);
    static std::unique_ptr<JsonValue> makeString(std::string v);
    void reserve(size_t n);
    void append(std::unique_ptr<JsonValue> child);
    void appendMember(std::string key, std::unique_ptr<JsonValue> value);

private:
    Type type_;
    bool bool_ = false;
    double number_ = 0;
    int64_t integer_ = 0;
    std::string string_;
    std::vector<std::string> keys_;  // object member keys, parallel to children_
    std::vector<std::unique_ptr<JsonValue>> children_;
};

// A parsed document; owns its tree.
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
    const JsonValue& root() const { return *root_; }

    explicit JsonDocument(std::unique_ptr<JsonValue> root) : root_(std::move(root)) {}

private:
    std::unique_ptr<JsonValue> root_;
};

}  // namespace eng
