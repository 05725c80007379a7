/*
 * Hashes the bytes in 32-byte blocks over four lanes, then folds the lanes into a value seeded
 * with the length. It then mixes in the remaining whole eight-byte words and a zero-padded tail,
 * and scrambles the result once more.
 */
#include "finder/content_hash.h"

#include <array>
#include <cstring>

namespace legewort::finder {

namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ULL;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4FULL;

// Reads eight bytes at any alignment, in the machine's own byte order, so the same bytes may hash
// differently on another byte order.
std::uint64_t load(const char* at) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    return word;
}

std::uint64_t mix(std::uint64_t lane, std::uint64_t word) {
    lane ^= word;
    lane *= kPrime1;
    return lane ^ (lane >> 29);
}

std::uint64_t finish(std::uint64_t value) {
    value ^= value >> 33;
    value *= kPrime2;
    value ^= value >> 29;
    value *= kPrime1;
    return value ^ (value >> 32);
}

}  // namespace

std::uint64_t contentHash(std::string_view bytes) {
    std::array<std::uint64_t, 4> lanes = {kPrime1, kPrime2, ~kPrime1, ~kPrime2};
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    for (; left >= 32; at += 32, left -= 32) {
        lanes[0] = mix(lanes[0], load(at));
        lanes[1] = mix(lanes[1], load(at + 8));
        lanes[2] = mix(lanes[2], load(at + 16));
        lanes[3] = mix(lanes[3], load(at + 24));
    }
    std::uint64_t value = bytes.size();
    for (const std::uint64_t lane : lanes) {
        value = mix(value, finish(lane));
    }
    for (; left >= 8; at += 8, left -= 8) {
        value = mix(value, load(at));
    }
    std::uint64_t tail = 0;
    // Only the 0 to 7 bytes left are copied; their count in the top byte tells, say, one zero byte
    // from none.
    std::memcpy(&tail, at, left);
    return finish(mix(value, tail ^ (static_cast<std::uint64_t>(left) << 56)));
}

}  // namespace legewort::finder
