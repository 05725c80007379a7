#include "finder/laid_tiles.h"

namespace legewort::finder {

void LaidTiles::grow(size_type wanted) {
    auto grown = std::make_unique<LaidTile[]>(wanted);
    std::copy(begin(), end(), grown.get());
    heap_ = std::move(grown);
    capacity_ = wanted;
}

}  // namespace legewort::finder
