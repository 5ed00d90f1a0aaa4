// The key table and the key stream.
//
// The stream needs i mod (index base + i mod index step) and i mod the result modulus for every byte; done
// literally that is two or three divisions a byte. Walking the data in rows of `index step` bytes turns each
// of them into an add and a conditional subtract on per-column counters, and keeps the columns independent of
// one another, so the compiler can overlap them. That still costs several operations a byte, so the part of
// the stream that files actually use is made once and kept (see the header).
#include "framework/HXScrambleCodec.h"

#include <algorithm>

namespace {

constexpr size_t kChunkTarget = size_t(64) << 10;

// The compiler turns this into wide XORs; the stream is never the data, so the pointers do not alias.
void xorInto(uint8_t* __restrict bytes, const uint8_t* __restrict stream, size_t count) {
    for (size_t i = 0; i < count; ++i)
        bytes[i] ^= stream[i];
}

}  // namespace

std::shared_ptr<const HXScrambleCodec> HXScrambleCodec::create(const HXScrambleSettings& settings,
                                                               std::string& error) {
    error = settings.validate();
    if (!error.empty()) return nullptr;
    return std::shared_ptr<const HXScrambleCodec>(new HXScrambleCodec(settings));
}

HXScrambleCodec::HXScrambleCodec(const HXScrambleSettings& settings)
    : marker_(settings.marker),
      resultModulus_(uint32_t(settings.resultModulus)),
      rowLength_(uint32_t(settings.indexStep)),
      rowResidueStep_(rowLength_ % resultModulus_),
      chunkBytes_((kChunkTarget + rowLength_ - 1) / rowLength_ * rowLength_),
      chunkCount_((kCachedStreamBytes + chunkBytes_ - 1) / chunkBytes_),
      chunks_(new std::atomic<uint8_t*>[chunkCount_]) {
    for (size_t k = 0; k < chunkCount_; ++k)
        chunks_[k].store(nullptr, std::memory_order_relaxed);
    // 64 bits: 256 characters of at most 128 each cannot carry a 32-bit start value out of range.
    int64_t sum = settings.start;
    size_t next = 0;
    for (uint8_t& entry : table_) {
        sum += int8_t(settings.key[next]);
        if (++next == settings.key.size()) next = 0;
        entry = uint8_t(sum % settings.tableModulus);
    }
    for (size_t k = 0; k < table_.size(); ++k)
        reducedTable_[k] = table_[k] % resultModulus_;
    for (uint32_t column = 0; column < rowLength_; ++column) {
        uint32_t divisor = uint32_t(settings.indexBase) + column;
        divisor_.push_back(divisor);
        indexStep_.push_back(rowLength_ % divisor);
        columnResidue_.push_back(column % resultModulus_);
    }
}

HXScrambleCodec::~HXScrambleCodec() {
    for (size_t k = 0; k < chunkCount_; ++k)
        delete[] chunks_[k].load(std::memory_order_relaxed);
}

bool HXScrambleCodec::endsWithMarker(const std::vector<uint8_t>& bytes) const {
    return bytes.size() >= marker_.size() &&
           std::equal(marker_.begin(), marker_.end(), bytes.end() - marker_.size());
}

void HXScrambleCodec::decode(std::vector<uint8_t>& bytes) const {
    if (!endsWithMarker(bytes)) return;
    bytes.resize(bytes.size() - marker_.size());
    applyKeyStream(bytes.data(), bytes.size());
}

void HXScrambleCodec::encode(std::vector<uint8_t>& bytes) const {
    applyKeyStream(bytes.data(), bytes.size());
    bytes.insert(bytes.end(), marker_.begin(), marker_.end());
}

void HXScrambleCodec::applyKeyStream(uint8_t* bytes, size_t count) const {
    size_t done = 0;
    for (size_t k = 0; k < chunkCount_ && done < count; ++k) {
        size_t n = std::min(chunkBytes_, count - done);
        xorInto(bytes + done, chunk(k), n);
        done += n;
    }
    if (done == count) return;
    Cursor cursor = cursorAtRow(done / rowLength_);
    applyFrom(cursor, bytes + done, count - done);
}

const uint8_t* HXScrambleCodec::chunk(size_t k) const {
    if (uint8_t* made = chunks_[k].load(std::memory_order_acquire)) return made;
    auto fresh = std::make_unique<uint8_t[]>(chunkBytes_);  // zeroed, so XOR leaves the stream itself
    Cursor cursor = cursorAtRow(uint64_t(k) * (chunkBytes_ / rowLength_));
    applyFrom(cursor, fresh.get(), chunkBytes_);
    uint8_t* expected = nullptr;
    if (chunks_[k].compare_exchange_strong(expected, fresh.get(), std::memory_order_acq_rel,
                                           std::memory_order_acquire))
        return fresh.release();
    return expected;  // another thread made it first; ours goes
}

HXScrambleCodec::Cursor HXScrambleCodec::cursorAtRow(uint64_t row) const {
    // Column j's table index in a row: (row start + j) mod (index base + j).
    Cursor cursor;
    uint64_t start = row * rowLength_;
    for (uint32_t column = 0; column < rowLength_; ++column)
        cursor.index[column] = uint32_t((start + column) % divisor_[column]);
    cursor.rowResidue = uint32_t(start % resultModulus_);
    return cursor;
}

void HXScrambleCodec::applyFrom(Cursor& cursor, uint8_t* bytes, size_t count) const {
    for (size_t start = 0; start < count; start += rowLength_) {
        applyToRow(bytes + start, std::min<size_t>(rowLength_, count - start), cursor.rowResidue,
                   cursor.index);
        cursor.rowResidue += rowResidueStep_;
        if (cursor.rowResidue >= resultModulus_) cursor.rowResidue -= resultModulus_;
    }
}

void HXScrambleCodec::applyToRow(uint8_t* __restrict bytes, size_t count, uint32_t rowResidue,
                                 uint32_t* __restrict index) const {
    // Locals, so that the byte stores (which may alias anything) do not force reloads of the members.
    const uint32_t modulus = resultModulus_;
    const uint32_t* __restrict reduced = reducedTable_.data();
    const uint32_t* __restrict divisor = divisor_.data();
    const uint32_t* __restrict step = indexStep_.data();
    const uint32_t* __restrict residue = columnResidue_.data();
    for (size_t j = 0; j < count; ++j) {
        uint32_t position = rowResidue + residue[j];  // (row start + j) mod the modulus, before reduction
        position -= position >= modulus ? modulus : 0;
        uint32_t value = position + reduced[index[j]];
        value -= value >= modulus ? modulus : 0;
        bytes[j] ^= uint8_t(value);
        uint32_t next = index[j] + step[j];
        index[j] = next >= divisor[j] ? next - divisor[j] : next;
    }
}
