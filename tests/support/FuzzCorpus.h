// The inputs kept in one fuzz target's corpus (fuzz/corpus/<target>/: its seeds and every input that once
// crashed it), for tests that replay them through the reader in the ordinary sanitized build, so a fixed
// crash stays fixed without running the fuzzer.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace mivel::test {

struct CorpusInput {
    std::string name;  // the file name, which the readers get as the source name
    std::string bytes;
};

// In name order; an empty or missing folder fails the calling test.
inline std::vector<CorpusInput> fuzzCorpus(const char* target) {
    std::vector<CorpusInput> inputs;
    std::filesystem::path dir = std::filesystem::path(MIVEL_SOURCE_DIR) / "fuzz/corpus" / target;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        std::ifstream in(entry.path(), std::ios::binary);
        inputs.push_back(
            {entry.path().filename().string(), std::string(std::istreambuf_iterator<char>(in), {})});
    }
    std::sort(inputs.begin(), inputs.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    EXPECT_FALSE(inputs.empty()) << dir;
    return inputs;
}

}  // namespace mivel::test
