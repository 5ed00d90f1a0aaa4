// The JSON reader: simdjson's DOM parser validates the whole text, then the tape is copied into our own tree.
//
// The DOM parser is chosen over the on-demand one because it checks the entire document before we see any of
// it, so a malformed file never yields a half-built tree. The DOM parser does not say where an error is; only
// on that cold path the on-demand iterator walks the text again to find the byte where it gets stuck.
#include "platform/engine/data/Json.h"

#include <simdjson.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/engine/base/Log.h"
#include "platform/engine/data/FileUtils.h"

namespace eng {
namespace {

const std::string kEmpty;

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x += 'a' - 'A';
        if (y >= 'A' && y <= 'Z') y += 'a' - 'A';
        if (x != y) return false;
    }
    return true;
}

// Truncation toward zero, clamped so that huge or tiny values give the nearest representable integer.
int64_t truncateToInt64(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (v <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return int64_t(v);
}

std::unique_ptr<JsonValue> build(simdjson::dom::element e) {
    using simdjson::dom::element_type;
    switch (e.type()) {
        case element_type::ARRAY: {
            auto value = std::make_unique<JsonValue>(JsonValue::Type::Array);
            for (simdjson::dom::element child : simdjson::dom::array(e))
                value->append(build(child));
            return value;
        }
        case element_type::OBJECT: {
            auto value = std::make_unique<JsonValue>(JsonValue::Type::Object);
            simdjson::dom::object object(e);
            value->reserve(object.size());
            for (simdjson::dom::key_value_pair member : object) {
                value->appendMember(std::string(member.key), build(member.value));
            }
            return value;
        }
        case element_type::INT64: {
            int64_t v = int64_t(e);
            return JsonValue::makeNumber(double(v), v);
        }
        case element_type::UINT64: {
            uint64_t v = uint64_t(e);
            return JsonValue::makeNumber(double(v), truncateToInt64(double(v)));
        }
        case element_type::DOUBLE: {
            double v = double(e);
            return JsonValue::makeNumber(v, truncateToInt64(v));
        }
        case element_type::STRING:
            return JsonValue::makeString(std::string(std::string_view(e)));
        case element_type::BOOL:
            return JsonValue::makeBool(bool(e));
        case element_type::NULL_VALUE:
            break;
    }
    return std::make_unique<JsonValue>();
}

// Offset of the first byte that does not continue a well-formed UTF-8 sequence.
size_t firstBadUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = s[i];
        size_t extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 4;
        if (extra == 4 || i + extra >= s.size()) return i;
        for (size_t k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return i;
        }
        i += extra + 1;
    }
    return s.size();
}

// The DOM parser's nesting limit; the on-demand walk stops there too, since the iterator only asserts its
// own.
constexpr size_t kMaxDepth = simdjson::DEFAULT_MAX_DEPTH;

simdjson::error_code walk(simdjson::ondemand::value v, size_t depth) {
    using simdjson::ondemand::json_type;
    if (depth >= kMaxDepth) return simdjson::DEPTH_ERROR;
    json_type t;
    if (auto e = v.type().get(t)) return e;
    switch (t) {
        case json_type::array: {
            simdjson::ondemand::array a;
            if (auto e = v.get_array().get(a)) return e;
            for (auto element : a) {
                simdjson::ondemand::value child;
                if (auto e = element.get(child)) return e;
                if (auto e = walk(child, depth + 1)) return e;
            }
            return simdjson::SUCCESS;
        }
        case json_type::object: {
            simdjson::ondemand::object o;
            if (auto e = v.get_object().get(o)) return e;
            for (auto field : o) {
                std::string_view key;
                if (auto e = field.unescaped_key().get(key)) return e;
                simdjson::ondemand::value child;
                if (auto e = field.value().get(child)) return e;
                if (auto e = walk(child, depth + 1)) return e;
            }
            return simdjson::SUCCESS;
        }
        case json_type::number:
            return v.get_double().error();
        case json_type::string:
            return v.get_string().error();
        case json_type::boolean:
            return v.get_bool().error();
        case json_type::null:
            return v.is_null().error();
    }
    return simdjson::SUCCESS;
}

// Where the text stops being JSON, for the error message. Errors found before any structure is read (bad
// UTF-8, an unclosed string, no content) have no iterator position, so they get the bad byte or the end of
// the text.
size_t errorOffset(simdjson::padded_string_view json, simdjson::error_code code) {
    std::string_view text(json.data(), json.length());
    if (code == simdjson::UTF8_ERROR) return firstBadUtf8(text);
    simdjson::ondemand::parser parser;
    simdjson::ondemand::document doc;
    if (parser.allocate(json.length(), kMaxDepth + 2) || parser.iterate(json).get(doc)) return text.size();
    simdjson::ondemand::value root;
    if (!doc.get_value().get(root)) (void)walk(root, 0);
    const char* at = nullptr;
    if (doc.current_location().get(at) || at < text.data() || at > text.data() + text.size())
        return text.size();
    return size_t(at - text.data());
}

}  // namespace

bool JsonValue::asBool(bool fallback) const {
    return type_ == Type::Bool ? bool_ : fallback;
}
double JsonValue::asDouble(double fallback) const {
    return type_ == Type::Number ? number_ : fallback;
}
int64_t JsonValue::asInt64(int64_t fallback) const {
    return type_ == Type::Number ? integer_ : fallback;
}

int JsonValue::asInt(int fallback) const {
    if (type_ != Type::Number) return fallback;
    return int(
        std::clamp<int64_t>(integer_, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

const std::string& JsonValue::asString() const {
    return type_ == Type::String ? string_ : kEmpty;
}

std::string JsonValue::asString(std::string_view fallback) const {
    return type_ == Type::String ? string_ : std::string(fallback);
}

const std::string& JsonValue::keyAt(size_t i) const {
    return i < keys_.size() ? keys_[i] : kEmpty;
}

const JsonValue* JsonValue::find(std::string_view key) const {
    if (type_ != Type::Object) return nullptr;
    for (size_t i = 0; i < keys_.size(); ++i) {
        if (equalsIgnoreCase(keys_[i], key)) return children_[i].get();
    }
    return nullptr;
}

bool JsonValue::getBool(std::string_view key, bool fallback) const {
    const JsonValue* v = find(key);
    if (!v) return fallback;
    return v->type_ == Type::Bool && v->bool_;
}

float JsonValue::getFloat(std::string_view key, float fallback) const {
    const JsonValue* v = find(key);
    return v ? v->asFloat(fallback) : fallback;
}

double JsonValue::getDouble(std::string_view key, double fallback) const {
    const JsonValue* v = find(key);
    return v ? v->asDouble(fallback) : fallback;
}

int JsonValue::getInt(std::string_view key, int fallback) const {
    const JsonValue* v = find(key);
    return v ? v->asInt(fallback) : fallback;
}

std::string JsonValue::getString(std::string_view key, std::string_view fallback) const {
    const JsonValue* v = find(key);
    return v ? v->asString(fallback) : std::string(fallback);
}

const JsonValue* JsonValue::getObject(std::string_view key) const {
    const JsonValue* v = find(key);
    return v && (v->isObject() || v->isArray()) ? v : nullptr;
}

const JsonValue* JsonValue::getArray(std::string_view key) const {
    const JsonValue* v = find(key);
    return v && v->isArray() ? v : nullptr;
}

std::unique_ptr<JsonValue> JsonValue::makeBool(bool v) {
    auto value = std::make_unique<JsonValue>(Type::Bool);
    value->bool_ = v;
    return value;
}

std::unique_ptr<JsonValue> JsonValue::makeNumber(double v, int64_t asInteger) {
    auto value = std::make_unique<JsonValue>(Type::Number);
    value->number_ = v;
    value->integer_ = asInteger;
    return value;
}

std::unique_ptr<JsonValue> JsonValue::makeString(std::string v) {
    auto value = std::make_unique<JsonValue>(Type::String);
    value->string_ = std::move(v);
    return value;
}

void JsonValue::reserve(size_t n) {
    children_.reserve(n);
    if (type_ == Type::Object) keys_.reserve(n);
}

void JsonValue::append(std::unique_ptr<JsonValue> child) {
    children_.push_back(std::move(child));
}

void JsonValue::appendMember(std::string key, std::unique_ptr<JsonValue> value) {
    keys_.push_back(std::move(key));
    children_.push_back(std::move(value));
}

std::unique_ptr<JsonDocument> JsonDocument::parse(std::string_view text, std::string_view sourceName,
                                                  std::string* error) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    size_t skipped = text.starts_with(kBom) ? kBom.size() : 0;
    text.remove_prefix(skipped);
    // A copy with simdjson's padding, because the caller's buffer need not have readable bytes past its end.
    // It and the parser live per thread and keep their memory between documents (the preloader parses on two
    // workers at once); allocating a large buffer for every file costs more than parsing it.
    thread_local std::vector<char> padded;
    thread_local simdjson::dom::parser parser;
    if (padded.size() < text.size() + simdjson::SIMDJSON_PADDING)
        padded.resize(text.size() + simdjson::SIMDJSON_PADDING);
    std::copy(text.begin(), text.end(), padded.begin());
    std::fill_n(padded.begin() + text.size(), simdjson::SIMDJSON_PADDING, '\0');
    simdjson::padded_string_view json(padded.data(), text.size(), padded.size());
    simdjson::dom::element root;
    simdjson::error_code code = parser.parse(json).get(root);
    if (!code) return std::make_unique<JsonDocument>(build(root));

    size_t at = skipped + errorOffset(json, code);
    std::string message = std::string(sourceName) + ": JSON error at byte " + std::to_string(at) + ": " +
                          simdjson::error_message(code);
    logWrite(LogLevel::Warn, kEngineTag, message);
    if (error) *error = std::move(message);
    return nullptr;
}

std::unique_ptr<JsonDocument> JsonDocument::parseFile(std::string_view name, std::string* error) {
    auto bytes = FileUtils::getInstance().getDataFromFile(name);
    if (!bytes) {
        if (error) *error = std::string(name) + ": cannot read";
        return nullptr;
    }
    return parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), name, error);
}

}  // namespace eng
