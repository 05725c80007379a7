#pragma once

#include <algorithm>
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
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

    LaidTiles() = default;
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
            heap_ = std::move(other.heap_);
            capacity_ = std::exchange(other.capacity_, kInPlace);
            if (heap_ == nullptr) {
                inPlace_ = other.inPlace_;
            }
            size_ = std::exchange(other.size_, 0);
        }
        return *this;
    }
    ~LaidTiles() = default;

    size_type size() const { return size_; }
    bool empty() const { return size_ == 0; }

    LaidTile* data() { return heap_ != nullptr ? heap_.get() : inPlace_.data(); }
    const LaidTile* data() const { return heap_ != nullptr ? heap_.get() : inPlace_.data(); }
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
            reserve(2 * capacity_);
        }
        data()[size_++] = tile;
    }
    void resize(size_type count) {
        reserve(count);
        std::fill(data() + std::min(count, size_), data() + count, LaidTile{});
        size_ = count;
    }
    void clear() { size_ = 0; }

    friend bool operator==(const LaidTiles& a, const LaidTiles& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend std::strong_ordering operator<=>(const LaidTiles& a, const LaidTiles& b) {
        return std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    static constexpr size_type kInPlace = kRackSize;

    void grow(size_type wanted);  // to the heap: out of line, as plays found never need it

    std::array<LaidTile, kInPlace> inPlace_{};
    std::unique_ptr<LaidTile[]> heap_;  // once more than fit in place
    size_type size_ = 0;
    size_type capacity_ = kInPlace;
};

}  // namespace legewort::finder
