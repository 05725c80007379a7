#pragma once

#include <cstdint>
#include <string_view>

namespace legewort::finder {

// A fast 64-bit hash of bytes, to tell whether files changed. Every search reads and hashes all
// letter files, so the hash must cost little beside the reading itself: four independent lanes
// of eight bytes each keep the processor busy where std::hash's single chain waits on each
// multiplication (about three times the reading time against under one). Each step is a
// bijection of its lane for a fixed input, so a change in a single eight-byte word always changes
// the result; not meant to resist deliberate collisions.
std::uint64_t contentHash(std::string_view bytes);

}  // namespace legewort::finder
