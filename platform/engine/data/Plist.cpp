// The property-list reader: pugixml parses the XML, then one pass turns the elements into PlistValues.
//
// A misplaced or unknown element rejects the whole file rather than leaving a partial tree, so a reader never
// acts on half a sprite sheet. Numbers are read with from_chars, which does not depend on the process locale.
#include "platform/engine/data/Plist.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "platform/engine/base/Log.h"
#include "platform/engine/data/Base64.h"
#include "platform/engine/data/FileUtils.h"

namespace eng {
namespace {

// Turns XML text into a tree of PlistValues and reads typed values back out of it. `parse` lets
// pugixml build its document, finds the top element and hands it to `PlistBuilder::read`, which
// fills one value and recurses into its children; a failure leaves its message and offset in the
// builder for `parse` to report. The accessors read the finished tree without changing it, and the
// keyed getters go through `find` before converting. The empty constants here let getters return a
// reference when there is nothing to refer to.
const std::string kEmptyString;
const std::vector<uint8_t> kEmptyData;
// Bounds the recursion in `read`, and so the stack a nested file can use. The top value is at
// depth 0, so depth 256 is accepted and 257 refused.
constexpr int kMaxDepth = 256;

std::string_view trim(std::string_view s) {
    constexpr std::string_view kSpace = " \t\r\n";
    size_t first = s.find_first_not_of(kSpace);
    // Blank text has to leave here, because `substr` throws when its start is npos.
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

// The whole trimmed text must be a decimal number that fits: " 12 " gives 12, while "12px", "3.5"
// and an overflowing number give nullopt. from_chars accepts no leading plus, so it is removed by
// hand.
std::optional<int64_t> parseInteger(std::string_view s) {
    s = trim(s);
    if (s.starts_with('+')) s.remove_prefix(1);
    int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Same whole-text rule as `parseInteger`, with fractions and exponents allowed: "1.5e2" gives 150.
// from_chars also reads "inf" and "nan", so callers must be ready for values that are not finite.
std::optional<double> parseReal(std::string_view s) {
    s = trim(s);
    if (s.starts_with('+')) s.remove_prefix(1);
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Casting a double outside the int64_t range is undefined, so NaN and both ends are handled first.
// The upper literal becomes 2^63 as a double, one more than INT64_MAX, which is why the test is >=
// and not >.
int64_t truncateToInt64(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 9223372036854775807.0) return INT64_MAX;
    if (v <= -9223372036854775808.0) return INT64_MIN;
    return int64_t(v);
}

// The element at or after `node`, skipping comments and text.
pugi::xml_node elementFrom(pugi::xml_node node) {
    // A null node ends the loop and is returned as it is, so callers can test the result for "no
    // more elements".
    while (node && node.type() != pugi::node_element)
        node = node.next_sibling();
    return node;
}

// Joins the direct text and CDATA children, since one element may hold several: `a<![CDATA[<b>]]>`
// gives "a<b>".
std::string textOf(const pugi::xml_node& node) {
    std::string text;
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    }
    return text;
}

}  // namespace

struct PlistBuilder {
    std::string problem;
    ptrdiff_t offset = 0;

    // Returns false so that callers can record the problem and leave in one statement. Each caller
    // stops at once, so the innermost failure is the one reported. `offset_debug` is negative when
    // the position is unknown, which becomes 0.
    bool fail(const pugi::xml_node& node, std::string what) {
        problem = std::move(what);
        offset = std::max<ptrdiff_t>(node.offset_debug(), 0);
        return false;
    }

    // Fills `out`, which must be a fresh value, from one element. On false `out` may be half built
    // and has to be thrown away.
    bool read(const pugi::xml_node& node, PlistValue& out, int depth) {
        if (depth > kMaxDepth) return fail(node, "nested too deeply");
        std::string_view name = node.name();
        using Type = PlistValue::Type;
        if (name == "dict") {
            out.type_ = Type::Dict;
            // Takes two elements per round, a key and its value; the loop header has no step
            // because the next key is found from the value. In `<key>a</key><key>b</key>` the
            // second key is taken as the value of "a" and refused as an unknown element.
            for (pugi::xml_node key = elementFrom(node.first_child()); key;) {
                if (std::string_view(key.name()) != "key") return fail(key, "expected <key> in <dict>");
                pugi::xml_node value = elementFrom(key.next_sibling());
                if (!value) return fail(key, "<key> without a value");
                // Key and value are added together to keep both lists parallel. A repeated key is
                // stored again, and `find` answers the earlier one.
                out.keys_.push_back(textOf(key));
                out.items_.emplace_back();
                // The reference to the last item stays valid during the recursion, which grows
                // only the child's own lists; the next item is added after it returns.
                if (!read(value, out.items_.back(), depth + 1)) return false;
                key = elementFrom(value.next_sibling());
            }
        } else if (name == "array") {
            out.type_ = Type::Array;
            for (pugi::xml_node item = elementFrom(node.first_child()); item;
                 item = elementFrom(item.next_sibling())) {
                out.items_.emplace_back();
                if (!read(item, out.items_.back(), depth + 1)) return false;
            }
        } else if (name == "string" || name == "date") {
            out.type_ = name == "string" ? Type::String : Type::Date;
            out.string_ = textOf(node);
        } else if (name == "integer") {
            auto v = parseInteger(textOf(node));
            if (!v) return fail(node, "bad <integer>");
            out.type_ = Type::Integer;
            out.integer_ = *v;
        } else if (name == "real") {
            auto v = parseReal(textOf(node));
            if (!v) return fail(node, "bad <real>");
            out.type_ = Type::Real;
            out.real_ = *v;
        } else if (name == "true" || name == "false") {
            out.type_ = Type::Bool;
            out.bool_ = name == "true";
        } else if (name == "data") {
            auto bytes = decodeBase64(textOf(node));
            if (!bytes) return fail(node, "bad base64 in <data>");
            out.type_ = Type::Data;
            out.data_ = std::move(*bytes);
        } else {
            return fail(node, "unknown element <" + std::string(name) + ">");
        }
        return true;
    }
};

// One of three steps can fail: the XML parse, finding a root, or building the tree. Each leaves
// its reason in `builder`, so the message is made in one place. The values hold copies of their
// text, so the result does not need `doc` afterwards.
std::optional<PlistValue> PlistValue::parse(std::string_view xml, std::string_view sourceName,
                                            std::string* error) {
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default);
    PlistBuilder builder;
    PlistValue value;
    bool ok = false;
    if (!result) {
        builder.problem = result.description();
        builder.offset = result.offset;
    } else if (pugi::xml_node root = doc.document_element(); !root) {
        builder.problem = "no root element";
    } else {
        pugi::xml_node top =
            std::string_view(root.name()) == "plist" ? elementFrom(root.first_child()) : root;
        ok = top ? builder.read(top, value, 0) : builder.fail(root, "empty <plist>");
    }
    if (ok) return value;
    std::string message = std::string(sourceName) + ": plist error at byte " +
                          std::to_string(builder.offset) + ": " + builder.problem;
    // Logged before the message is moved into `error`.
    logWrite(LogLevel::Warn, kEngineTag, message);
    if (error) *error = std::move(message);
    return std::nullopt;
}

// An unreadable file fills `error` here; malformed content is reported by `parse` under the file's
// name.
std::optional<PlistValue> PlistValue::parseFile(std::string_view name, std::string* error) {
    auto bytes = FileUtils::getInstance().getDataFromFile(name);
    if (!bytes) {
        if (error) *error = std::string(name) + ": cannot read";
        return std::nullopt;
    }
    return parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), name, error);
}

bool PlistValue::asBool(bool fallback) const {
    switch (type_) {
        case Type::Bool:
            return bool_;
        case Type::Integer:
            return integer_ != 0;
        case Type::Real:
            return real_ != 0;
        // The words are matched with their case, so "yes" is not one of them and, not being a
        // number either, answers the fallback. "0" reads false and "0.5" true.
        case Type::String: {
            std::string_view s = trim(string_);
            if (s == "true" || s == "YES") return true;
            if (s == "false" || s == "NO") return false;
            if (auto v = parseReal(s)) return *v != 0;
            return fallback;
        }
        default:
            return fallback;
    }
}

int64_t PlistValue::asInt64(int64_t fallback) const {
    switch (type_) {
        case Type::Bool:
            return bool_;
        case Type::Integer:
            return integer_;
        case Type::Real:
            return truncateToInt64(real_);
        case Type::String:
            // The integer reading goes first because a double cannot hold every integer above
            // 2^53. The second attempt catches the rest: "3.7" gives 3, and "99999999999999999999"
            // overflows the first and is clamped to INT64_MAX.
            if (auto v = parseInteger(string_)) return *v;
            if (auto v = parseReal(string_)) return truncateToInt64(*v);
            return fallback;
        default:
            return fallback;
    }
}

int PlistValue::asInt(int fallback) const {
    // The fallback is an int already, so the clamp leaves it alone; a stored 3000000000 gives
    // 2147483647.
    int64_t v = asInt64(int64_t(fallback));
    return int(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
}

double PlistValue::asDouble(double fallback) const {
    switch (type_) {
        case Type::Bool:
            return bool_;
        case Type::Integer:
            return double(integer_);
        case Type::Real:
            return real_;
        case Type::String:
            return parseReal(string_).value_or(fallback);
        default:
            return fallback;
    }
}

const std::string& PlistValue::asString() const {
    // Both branches are const lvalues of one type, so this refers to the member or the constant. A
    // temporary in either branch would leave the caller with a dangling reference.
    return type_ == Type::String || type_ == Type::Date ? string_ : kEmptyString;
}

std::string PlistValue::asString(std::string_view fallback) const {
    return type_ == Type::String || type_ == Type::Date ? string_ : std::string(fallback);
}

const std::vector<uint8_t>& PlistValue::asData() const {
    return type_ == Type::Data ? data_ : kEmptyData;
}

const std::string& PlistValue::keyAt(size_t i) const {
    return i < keys_.size() ? keys_[i] : kEmptyString;
}

// A linear scan, so the cost grows with the size of the dict. Arrays and scalars have no keys and
// fall through to null. The pointer refers into this value's own items and must not outlive it.
const PlistValue* PlistValue::find(std::string_view key) const {
    for (size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] == key) return &items_[i];
    }
    return nullptr;
}

bool PlistValue::getBool(std::string_view key, bool fallback) const {
    const PlistValue* v = find(key);
    // The fallback serves twice: for an absent key, and for a member that cannot be converted.
    return v ? v->asBool(fallback) : fallback;
}

int PlistValue::getInt(std::string_view key, int fallback) const {
    const PlistValue* v = find(key);
    return v ? v->asInt(fallback) : fallback;
}

float PlistValue::getFloat(std::string_view key, float fallback) const {
    const PlistValue* v = find(key);
    return v ? v->asFloat(fallback) : fallback;
}

double PlistValue::getDouble(std::string_view key, double fallback) const {
    const PlistValue* v = find(key);
    return v ? v->asDouble(fallback) : fallback;
}

// Numbers are not turned into text: `<integer>5</integer>` answers the fallback, while an empty
// `<string>` answers an empty string.
std::string PlistValue::getString(std::string_view key, std::string_view fallback) const {
    const PlistValue* v = find(key);
    return v ? v->asString(fallback) : std::string(fallback);
}

// A member of another type answers null just as an absent one does, so one pointer test covers
// both.
const PlistValue* PlistValue::getDict(std::string_view key) const {
    const PlistValue* v = find(key);
    return v && v->isDict() ? v : nullptr;
}

const PlistValue* PlistValue::getArray(std::string_view key) const {
    const PlistValue* v = find(key);
    return v && v->isArray() ? v : nullptr;
}

}  // namespace eng
