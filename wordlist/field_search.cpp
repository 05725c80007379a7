#include "field_search.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "field_reader.h"
#include "input_file.h"

namespace legewort {

namespace {

#if defined(__x86_64__) || defined(__i386__)
#define LEGEWORT_VECTOR_SEARCH 1

// Candidate positions are those where three bytes of the needle agree; only there is the whole
// needle compared. Words of one letter file share their first byte, so the probes skip it where
// the needle is long enough; three probes keep random nine-letter words from raising more than a
// handful of candidates in a whole file.
struct Probe {
    Probe(std::string_view text, std::string_view needle) : text(text), needle(needle) {
        const std::size_t n = needle.size();
        offsets[0] = n >= 4 ? 1 : 0;
        offsets[1] = n / 2;
        offsets[2] = n - 1;
    }

    bool matchesAt(std::size_t i) const {
        return std::memcmp(text.data() + i, needle.data(), needle.size()) == 0;
    }

    std::string_view text;
    std::string_view needle;
    std::size_t offsets[3] = {};
};

// Checks the bits of mask (positions base + bit) in order; the first full match or npos.
std::size_t firstMatch(const Probe& probe, std::size_t base, std::uint64_t mask) {
    while (mask != 0) {
        const std::size_t i = base + static_cast<std::size_t>(__builtin_ctzll(mask));
        if (probe.matchesAt(i)) {
            return i;
        }
        mask &= mask - 1;
    }
    return std::string_view::npos;
}

__attribute__((target("avx2"))) inline __m256i avx2Hits(const char* at0, const char* at1,
                                                        const char* at2, __m256i byte0,
                                                        __m256i byte1, __m256i byte2) {
    const __m256i hits0 = _mm256_cmpeq_epi8(_mm256_loadu_si256((const __m256i*)at0), byte0);
    const __m256i hits1 = _mm256_cmpeq_epi8(_mm256_loadu_si256((const __m256i*)at1), byte1);
    const __m256i hits2 = _mm256_cmpeq_epi8(_mm256_loadu_si256((const __m256i*)at2), byte2);
    return _mm256_and_si256(_mm256_and_si256(hits0, hits1), hits2);
}

__attribute__((target("avx2"))) std::size_t searchAvx2(const Probe& probe, std::size_t& i) {
    const char* at0 = probe.text.data() + probe.offsets[0];
    const char* at1 = probe.text.data() + probe.offsets[1];
    const char* at2 = probe.text.data() + probe.offsets[2];
    const __m256i byte0 = _mm256_set1_epi8(probe.needle[probe.offsets[0]]);
    const __m256i byte1 = _mm256_set1_epi8(probe.needle[probe.offsets[1]]);
    const __m256i byte2 = _mm256_set1_epi8(probe.needle[probe.offsets[2]]);
    const std::size_t size = probe.text.size();
    const std::size_t n = probe.needle.size();
    while (true) {
        // The hot loop holds no call, so the probes stay in registers.
        __m256i low;
        __m256i high;
        for (;; i += 64) {
            if (i + n + 64 > size) {
                return std::string_view::npos;
            }
            low = avx2Hits(at0 + i, at1 + i, at2 + i, byte0, byte1, byte2);
            high = avx2Hits(at0 + i + 32, at1 + i + 32, at2 + i + 32, byte0, byte1, byte2);
            const __m256i any = _mm256_or_si256(low, high);
            if (!_mm256_testz_si256(any, any)) {
                break;
            }
        }
        const std::uint64_t mask =
            static_cast<std::uint32_t>(_mm256_movemask_epi8(low)) |
            (std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(high))} << 32);
        const std::size_t hit = firstMatch(probe, i, mask);
        if (hit != std::string_view::npos) {
            return hit;
        }
        i += 64;
    }
}

__attribute__((target("avx512f,avx512bw"))) std::size_t searchAvx512(const Probe& probe,
                                                                     std::size_t& i) {
    const char* at0 = probe.text.data() + probe.offsets[0];
    const char* at1 = probe.text.data() + probe.offsets[1];
    const char* at2 = probe.text.data() + probe.offsets[2];
    const __m512i byte0 = _mm512_set1_epi8(probe.needle[probe.offsets[0]]);
    const __m512i byte1 = _mm512_set1_epi8(probe.needle[probe.offsets[1]]);
    const __m512i byte2 = _mm512_set1_epi8(probe.needle[probe.offsets[2]]);
    const std::size_t size = probe.text.size();
    const std::size_t n = probe.needle.size();
    while (true) {
        // Each probe narrows the mask of the one before, so a block costs three compares.
        __mmask64 hits = 0;
        for (;; i += 64) {
            if (i + n + 64 > size) {
                return std::string_view::npos;
            }
            hits = _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(at0 + i), byte0);
            hits = _mm512_mask_cmpeq_epi8_mask(hits, _mm512_loadu_si512(at1 + i), byte1);
            hits = _mm512_mask_cmpeq_epi8_mask(hits, _mm512_loadu_si512(at2 + i), byte2);
            if (hits != 0) {
                break;
            }
        }
        const std::size_t hit = firstMatch(probe, i, hits);
        if (hit != std::string_view::npos) {
            return hit;
        }
        i += 64;
    }
}

std::size_t searchSse2(const Probe& probe, std::size_t& i) {
    const char* data = probe.text.data();
    const std::size_t size = probe.text.size();
    for (; i + probe.needle.size() + 16 <= size; i += 16) {
        __m128i hits = _mm_set1_epi8(-1);
        for (const std::size_t offset : probe.offsets) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + offset));
            hits = _mm_and_si128(hits, _mm_cmpeq_epi8(x, _mm_set1_epi8(probe.needle[offset])));
        }
        const auto mask = static_cast<std::uint32_t>(_mm_movemask_epi8(hits));
        if (mask != 0) {
            const std::size_t hit = firstMatch(probe, i, mask);
            if (hit != std::string_view::npos) {
                return hit;
            }
        }
    }
    return std::string_view::npos;
}

#endif

}  // namespace

VectorWidth widestVectors() {
#if defined(LEGEWORT_VECTOR_SEARCH)
    static const VectorWidth widest = __builtin_cpu_supports("avx512bw") ? VectorWidth::Bits512
                                      : __builtin_cpu_supports("avx2")   ? VectorWidth::Bits256
                                                                         : VectorWidth::Bits128;
    return widest;
#else
    return VectorWidth::None;
#endif
}

std::size_t findSubstring(std::string_view text, std::size_t from, std::string_view needle) {
    return findSubstring(text, from, needle, widestVectors());
}

std::size_t findSubstring(std::string_view text, std::size_t from, std::string_view needle,
                          VectorWidth width) {
    const std::size_t n = needle.size();
    if (n < 2 || from > text.size()) {
        return text.find(needle, from);
    }
    std::size_t i = from;
#if defined(LEGEWORT_VECTOR_SEARCH)
    const Probe probe(text, needle);
    std::size_t hit = std::string_view::npos;
    switch (std::min(width, widestVectors())) {
        case VectorWidth::Bits512:
            hit = searchAvx512(probe, i);
            break;
        case VectorWidth::Bits256:
            hit = searchAvx2(probe, i);
            break;
        case VectorWidth::Bits128:
            hit = searchSse2(probe, i);
            break;
        case VectorWidth::None:
            break;
    }
    if (hit != std::string_view::npos) {
        return hit;
    }
#else
    (void)width;
#endif
    return text.find(needle, i);
}

bool FieldSearch::lineHasField(std::string_view line) const {
    FieldReader reader(line);
    while (const auto field = reader.readField()) {
        if (*field == word_) {
            return true;
        }
    }
    return false;
}

std::optional<LineSpan> FieldSearch::findLine(std::string_view text, std::size_t from) const {
    // No field holds a line end.
    if (word_.find_first_of("\r\n") != std::string::npos) {
        return std::nullopt;
    }
    while (true) {
        const std::size_t hit = findSubstring(text, from, word_);
        if (hit == std::string_view::npos) {
            return std::nullopt;
        }
        std::size_t begin = hit;
        while (begin > from && !isLineEnd(text[begin - 1])) {
            --begin;
        }
        std::size_t end = hit + word_.size();
        while (end < text.size() && !isLineEnd(text[end])) {
            ++end;
        }
        if (lineHasField(text.substr(begin, end - begin))) {
            return LineSpan{begin, end};
        }
        // Every occurrence in this line has been judged with it.
        from = end;
    }
}

bool FieldSearch::inFile(InputFile& file, std::size_t blockSize) const {
    // A small file needs no more than its size (and one byte to see its end).
    return inBlocks([&file](char* buffer, std::size_t size) { return file.read(buffer, size); },
                    std::min(blockSize, file.sizeHint() + 1));
}

bool FieldSearch::inBlocks(const BlockReader& read, std::size_t blockSize) const {
    // Left unfilled: only bytes that were read into it are ever looked at. It has room for a
    // short carried line from the start, so a block does not move it.
    std::size_t capacity = blockSize + kCarryRoom;
    auto buffer = std::make_unique_for_overwrite<char[]>(capacity);
    std::size_t carried = 0;  // start of a line whose end has not been read yet
    while (true) {
        if (capacity - carried < blockSize) {
            // A line longer than the room: grow by doubling, so a file of one endless line
            // costs linear time.
            capacity = std::max(2 * capacity, carried + blockSize);
            auto grown = std::make_unique_for_overwrite<char[]>(capacity);
            std::memcpy(grown.get(), buffer.get(), carried);
            buffer = std::move(grown);
        }
        const auto count = read(buffer.get() + carried, blockSize);
        if (!count) {
            return false;
        }
        const std::string_view text(buffer.get(), carried + *count);
        if (*count == 0) {
            return findLine(text).has_value();
        }
        // Search the whole lines only; the unfinished last one waits for the next block. The
        // carried part holds no line end, so only the new bytes need looking at.
        const std::string_view fresh = text.substr(carried);
        const auto lastEnd = std::find_if(fresh.rbegin(), fresh.rend(), isLineEnd);
        const std::size_t complete =
            lastEnd == fresh.rend() ? 0
                                    : carried + static_cast<std::size_t>(fresh.rend() - lastEnd);
        if (complete > 0 && findLine(text.substr(0, complete))) {
            return true;
        }
        carried = text.size() - complete;
        std::memmove(buffer.get(), buffer.get() + complete, carried);
    }
}

}  // namespace legewort
