// Fuzzes the JSON reader: any bytes either parse into a tree that every getter can walk, or fail cleanly.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/engine/base/Log.h"
#include "platform/engine/data/Json.h"

namespace {

void walk(const eng::JsonValue& v) {
    (void)v.asInt(), (void)v.asDouble(), (void)v.asBool(), (void)v.asString().size();
    (void)v.getBool("visible", true), (void)v.getInt("tag"), (void)v.getString("name");
    for (size_t i = 0; i < v.size(); ++i) {
        (void)v.find(v.keyAt(i));
        walk(*v.at(i));  // the reader bounds the depth
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::setLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto doc = eng::JsonDocument::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (doc) walk(doc->root());
    eng::clearLogLines();
    return 0;
}
