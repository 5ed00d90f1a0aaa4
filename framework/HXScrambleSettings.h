// The seven values that define how asset files are scrambled: the key, the end marker and five numbers. The
// game and the scrambling tool must agree on all of them, so both load them here, in the same order.
//
// Loading starts from the built-in values, then reads the settings file named by MIVEL_SCRAMBLE_SETTINGS (the
// tool's --settings replaces that name), then each variable below overrides one value:
//   MIVEL_SCRAMBLE_KEY             the key, taken byte for byte (any non-empty text; bytes above 127 count as
//                                  negative when the table is built)
//   MIVEL_SCRAMBLE_MARKER          the 3-byte end marker as 6 hex digits, e.g. "9d2ce7"
//   MIVEL_SCRAMBLE_START           start value of the table sum (32-bit signed)
//   MIVEL_SCRAMBLE_TABLE_MODULUS   table entries are the sum modulo this (>= 1)
//   MIVEL_SCRAMBLE_INDEX_BASE      with the index step, picks the table entry of byte i (>= 1)
//   MIVEL_SCRAMBLE_INDEX_STEP      (>= 1; index base + index step <= 257 keeps the entry inside the table)
//   MIVEL_SCRAMBLE_RESULT_MODULUS  the key byte is (i + entry) modulo this, low 8 bits (>= 1)
// The settings file holds "name = value" lines with the names key, marker, start, table_modulus, index_base,
// index_step and result_modulus; blank lines and lines starting with '#' are skipped.
//
// The key is a secret of the product: no message produced here ever contains its value.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

struct HXScrambleSettings {
    std::string key;
    std::array<uint8_t, 3> marker{};
    int32_t start = 0;
    int32_t tableModulus = 1;
    int32_t indexBase = 1;
    int32_t indexStep = 1;
    int32_t resultModulus = 1;

    // The values the shipped game uses unless told otherwise.
    static HXScrambleSettings builtIn();

    // Built-in values, then the file (`file`, or else the one MIVEL_SCRAMBLE_SETTINGS names, if any), then
    // the variables; nullopt with `error` set when a value cannot be read or a bound does not hold.
    static std::optional<HXScrambleSettings> load(std::string& error, const std::string& file = {});

    // Overrides the values the file names; false with `error` set at the first problem.
    bool readFile(const std::string& path, std::string& error);
    // Overrides the values whose variables are set; false with `error` set at the first problem.
    bool readEnvironment(std::string& error);

    // Empty when decoding with these values can neither divide by zero, loop without end nor read outside the
    // table; otherwise what is wrong.
    std::string validate() const;
};
