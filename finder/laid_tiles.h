#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "finder/board.h"
#include "finder/tiles.h"

namespace legewort::finder {

// One tile laid from the rack.
struct LaidTile {
    Position position;
    Letter letter = 0;
    bool blank = false;

    friend bool operator==(const LaidTile&, const LaidTile&) = default;
    friend auto operator<=>(const LaidTile&, const LaidTile&) = default;
};

// The tiles of a play, as a vector holds them, with room for a rack's seven in place: a list of
// every play of a rack is then one block of memory, not one allocation per play. More tiles (a
// play laid by hand, which cannot be legal) go to the heap.
class LaidTiles {
public:
    using value_type = LaidTile;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = LaidTile&;
    using const_reference = const LaidTile&;
    using iterator = LaidTile*;
    using const_iterator = const LaidTile*;

    LaidTiles();  // defined below, so that LaidTiles{} does not zero the tiles in place
    LaidTiles(std::initializer_list<LaidTile> tiles) {
        for (const LaidTile& tile : tiles) {
            push_back(tile);
        }
    }
    template <typename Iterator>
    LaidTiles(Iterator first, Iterator last) {
        for (; first != last; ++first) {
            push_back(*first);
        }
    }
    LaidTiles(const LaidTiles& other) { *this = other; }
    LaidTiles(LaidTiles&& other) noexcept { *this = std::move(other); }
    LaidTiles& operator=(const LaidTiles& other) {
        if (this != &other) {
            clear();
            reserve(other.size_);
            std::copy(other.begin(), other.end(), data());
            size_ = other.size_;
        }
        return *this;
    }
    LaidTiles& operator=(LaidTiles&& other) noexcept {
        if (this != &other) {
            release();
            if (other.onHeap()) {
                storage_.heap = other.storage_.heap;
                capacity_ = std::exchange(other.capacity_, kInPlace);
            } else {
                std::copy(other.begin(), other.end(), storage_.inPlace);
            }
            size_ = std::exchange(other.size_, 0);
        }
        return *this;
    }
    ~LaidTiles() { release(); }

    size_type size() const { return size_; }
    bool empty() const { return size_ == 0; }

    LaidTile* data() { return onHeap() ? storage_.heap : storage_.inPlace; }
    const LaidTile* data() const { return onHeap() ? storage_.heap : storage_.inPlace; }
    iterator begin() { return data(); }
    iterator end() { return data() + size_; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size_; }
    LaidTile& operator[](size_type i) { return data()[i]; }
    const LaidTile& operator[](size_type i) const { return data()[i]; }
    LaidTile& front() { return data()[0]; }
    const LaidTile& front() const { return data()[0]; }
    LaidTile& back() { return data()[size_ - 1]; }
    const LaidTile& back() const { return data()[size_ - 1]; }

    void reserve(size_type wanted) {
        if (wanted > capacity_) {
            grow(wanted);
        }
    }
    void push_back(const LaidTile& tile) {
        if (size_ == capacity_) {
            reserve(2 * size_type{capacity_});
        }
        data()[size_++] = tile;
    }
    void resize(size_type count) {
        reserve(count);
        std::fill(data() + std::min<size_type>(count, size_), data() + count, LaidTile{});
        size_ = static_cast<std::uint32_t>(count);
    }
    void clear() { size_ = 0; }

    friend bool operator==(const LaidTiles& a, const LaidTiles& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend std::strong_ordering operator<=>(const LaidTiles& a, const LaidTiles& b) {
        return std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    static constexpr std::uint32_t kInPlace = kRackSize;

    bool onHeap() const { return capacity_ > kInPlace; }
    void grow(size_type wanted);  // to the heap: out of line, as plays found never need it
    void release() {
        if (onHeap()) {
            delete[] storage_.heap;
            capacity_ = kInPlace;
        }
    }

    // The tiles in place are left unwritten until a tile is put there: a list of all plays of
    // a rack then writes each play's tiles once, not zeros first.
    union Storage {
        Storage() {}  // NOLINT(modernize-use-equals-default): = default would zero the tiles
        LaidTile inPlace[kInPlace];
        LaidTile* heap;  // once capacity_ is above kInPlace
    } storage_;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = kInPlace;
};

inline LaidTiles::LaidTiles() = default;

}  // namespace legewort::finder
