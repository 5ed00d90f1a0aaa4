// A read-only property-list tree (the XML form), as sprite sheets, particle files and physics body files use
// it.
//
// Values are dict, array, string, integer, real, true/false, date (kept as its text) and data (base64,
// decoded). Dict members keep file order; look-up is exact and takes the first member with the key. Typed
// getters never fail: a missing member answers the default, and so does one that cannot be read as the type
// asked for. Numbers convert between integer, real and bool (a real read as an integer truncates toward
// zero), and a string whose whole text is a number (or true/false, YES/NO for a bool) reads as that, because
// hand-written files put numbers in <string> as often as not.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class PlistValue {
public:
    enum class Type : uint8_t { Null, Bool, Integer, Real, String, Date, Data, Array, Dict };

    // Parses a whole XML property list (with or without the <plist> wrapper). On malformed XML or an unknown
    // or misplaced element, answers nullopt and writes a log line naming `sourceName` and the byte position.
    static std::optional<PlistValue> parse(std::string_view xml, std::string_view sourceName = "<memory>",
                                           std::string* error = nullptr);
    // Reads the file's bytes through FileUtils (so the data hook applies) and parses them.
    static std::optional<PlistValue> parseFile(std::string_view name, std::string* error = nullptr);

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isDict() const { return type_ == Type::Dict; }
    bool isArray() const { return type_ == Type::Array; }
    bool isString() const { return type_ == Type::String; }

    // Scalars with the conversions described above.
    bool asBool(bool fallback = false) const;
    int64_t asInt64(int64_t fallback = 0) const;
    int asInt(int fallback = 0) const;  // clamped to the range of int
    double asDouble(double fallback = 0) const;
    float asFloat(float fallback = 0) const { return float(asDouble(fallback)); }
    // The text of a string or date; empty for other types.
    const std::string& asString() const;
    std::string asString(std::string_view fallback) const;
    // The decoded bytes of a data value; empty for other types.
    const std::vector<uint8_t>& asData() const;

    // Arrays and dicts: elements or members in file order.
    size_t size() const { return items_.size(); }
    const PlistValue* at(size_t i) const { return i < items_.size() ? &items_[i] : nullptr; }
    const std::string& keyAt(size_t i) const;  // empty unless this is a dict
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    // Dict look-up; null when absent or when this is not a dict.
    const PlistValue* find(std::string_view key) const;
    bool has(std::string_view key) const { return find(key) != nullptr; }
    bool getBool(std::string_view key, bool fallback = false) const;
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    double getDouble(std::string_view key, double fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    const PlistValue* getDict(std::string_view key) const;
    const PlistValue* getArray(std::string_view key) const;

    PlistValue() = default;

private:
    friend struct PlistBuilder;
    Type type_ = Type::Null;
    bool bool_ = false;
    int64_t integer_ = 0;
    double real_ = 0;
    std::string string_;
    std::vector<uint8_t> data_;
    std::vector<std::string> keys_;  // dict member keys, parallel to items_
    std::vector<PlistValue> items_;
};

}  // namespace eng
