// Scrambling and unscrambling of asset bytes for one set of settings.
//
// Byte i of the content is XORed with the low 8 bits of (i + table[k]) mod the result modulus, where
// k = i mod (index base + i mod index step) and the table is built from the key: a running sum that starts at
// the start value and adds each key character as a signed 8-bit number, walking the key again and again, with
// entry p = (sum after p + 1 characters) mod the table modulus (remainder with the sign of the sum), kept as
// 8 bits. A scrambled file is the XORed content followed by the 3-byte marker.
//
// The stream does not depend on the data and every file starts it at index 0, so the codec keeps the first
// kCachedStreamBytes of it, made lazily in chunks of about 64 KiB the first time a file reaches them, and
// unscrambling is then one XOR of two buffers. Memory is bounded by that cache (touched chunks only: a game
// whose largest file is 300 KB holds 320 KB); bytes past it are computed as they are met, at the cost of a
// few operations a byte. A codec's settings never change once made and its chunks are published with atomic
// pointers, so any number of threads may use one at the same time without a lock; two threads meeting an
// unmade chunk both make it and the loser frees its copy.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/HXScrambleSettings.h"

class HXScrambleCodec {
public:
    static constexpr size_t kCachedStreamBytes = size_t(4) << 20;

    ~HXScrambleCodec();
    HXScrambleCodec(const HXScrambleCodec&) = delete;
    HXScrambleCodec& operator=(const HXScrambleCodec&) = delete;

    // Null, with `error` set, when the settings break a bound (see HXScrambleSettings::validate).
    static std::shared_ptr<const HXScrambleCodec> create(const HXScrambleSettings& settings,
                                                         std::string& error);

    const std::array<uint8_t, 256>& table() const { return table_; }
    bool endsWithMarker(const std::vector<uint8_t>& bytes) const;

    // Restores a scrambled file and drops its marker; data of 2 bytes or less, or not ending with the marker,
    // is left as it is.
    void decode(std::vector<uint8_t>& bytes) const;
    // Scrambles the content and appends the marker, so that `decode` gives the content back.
    void encode(std::vector<uint8_t>& bytes) const;
    // XORs the bytes with the key stream from index 0; its own inverse.
    void applyKeyStream(uint8_t* bytes, size_t count) const;

private:
    explicit HXScrambleCodec(const HXScrambleSettings& settings);
    // Per-column state of the stream at the start of a row, so it can be started at any row.
    struct Cursor {
        uint32_t index[256];
        uint32_t rowResidue;  // row start mod the result modulus
    };
    Cursor cursorAtRow(uint64_t row) const;
    // XORs `count` bytes with the stream from the cursor's row on, advancing the cursor.
    void applyFrom(Cursor& cursor, uint8_t* bytes, size_t count) const;
    void applyToRow(uint8_t* bytes, size_t count, uint32_t rowResidue, uint32_t* index) const;
    const uint8_t* chunk(size_t k) const;

    std::array<uint8_t, 256> table_{};
    std::array<uint8_t, 3> marker_{};
    uint32_t resultModulus_;
    // table_[k] mod the result modulus, so one conditional subtraction finishes the sum's reduction.
    std::array<uint32_t, 256> reducedTable_{};
    // The stream is walked in rows of `index step` bytes; column j of every row shares the divisor
    // index base + j, so each column's table index advances by a fixed amount from row to row.
    uint32_t rowLength_;
    uint32_t rowResidueStep_;  // row length mod the result modulus
    std::vector<uint32_t> divisor_;
    std::vector<uint32_t> indexStep_;      // row length mod the column's divisor
    std::vector<uint32_t> columnResidue_;  // column mod the result modulus

    // The cached stream: chunk k holds bytes [k * chunkBytes_, (k + 1) * chunkBytes_), a whole number of
    // rows.
    size_t chunkBytes_;
    size_t chunkCount_;
    std::unique_ptr<std::atomic<uint8_t*>[]> chunks_;
};
