/*
 * Moves the tiles to a heap array of the wanted size once they outgrow the seven held in place.
 */
#include "finder/laid_tiles.h"

#include <limits>
#include <memory>
#include <stdexcept>

namespace legewort::finder {

void LaidTiles::grow(size_type wanted) {
    if (wanted > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("LaidTiles");
    }
    auto grown = std::make_unique<LaidTile[]>(wanted);
    std::copy(begin(), end(), grown.get());
    // Released only after copying, as begin() still reads the old storage.
    release();
    storage_.heap = grown.release();
    capacity_ = static_cast<std::uint32_t>(wanted);
}

}  // namespace legewort::finder
