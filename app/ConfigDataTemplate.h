// Static storage of a built-in table of rows by key, built on first use and again after a language change.
//
// `T` provides `static std::vector<T> tableRows()` and a string member `name`, the key. When a key comes
// twice the first row wins. Row pointers stay valid until the next build, which only a language change
// causes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/ConfigLanguageSetting.h"

template <class T>
class ConfigDataTemplate {
public:
    // The row of the key, or none.
    static const T* Tem(const std::string& key) {
        build();
        auto it = mapdata.find(key);
        return it == mapdata.end() ? nullptr : &it->second;
    }

    static bool hasKey(const std::string& key) { return Tem(key) != nullptr; }

    // In key order, every row whose key followed by ":" begins with the prefix, itself ending in ":" (one is
    // added when missing): "P001" and "P001:" give the whole group P001, "P00" gives nothing.
    static std::vector<const T*> Lis(std::string prefix) {
        build();
        if (prefix.empty() || prefix.back() != ':') prefix += ':';
        std::vector<const T*> arr;
        for (const auto& [key, row] : mapdata) {
            if ((key + ":").starts_with(prefix)) arr.push_back(&row);
        }
        return arr;
    }

    static size_t size() {
        build();
        return mapdata.size();
    }

    // How many times the rows were made, so a rebuild can be observed even when freed rows' memory is reused.
    static unsigned buildCount() { return builds; }

private:
    static void build() {
        const std::string& language = ConfigLanguageSetting::instance()->getCurLanguageName();
        if (isInstance && language == lastLoadLanguage) return;
        mapdata.clear();
        lastLoadLanguage = language;
        isInstance = true;
        ++builds;
        for (T& row : T::tableRows()) {
            std::string key = row.name;
            mapdata.try_emplace(std::move(key), std::move(row));
        }
    }

    inline static std::map<std::string, T> mapdata;
    inline static std::string lastLoadLanguage = "None";
    inline static bool isInstance = false;
    inline static unsigned builds = 0;
};
