#include "engine/physics/VolumeGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kMaxCells = 1 << 16;

}  // namespace

template <typename F>
void VolumeGrid::eachCell(const Box& b, F&& f) const {
    for (int r = row(b.min.z); r <= row(b.max.z); ++r)
        for (int c = column(b.min.x); c <= column(b.max.x); ++c)
            f(static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(c));
}

void VolumeGrid::rebuild(const std::vector<Box>& volumes) {
    boxes_ = volumes;
    seen_.assign(boxes_.size(), 0);
    query_ = 0;
    loose_.clear();
    isLoose_.assign(boxes_.size(), 0);
    if (boxes_.empty()) return;
    glm::vec2 lo(boxes_[0].min.x, boxes_[0].min.z), hi(boxes_[0].max.x, boxes_[0].max.z);
    std::vector<float> sizes;
    for (const Box& b : boxes_) {
        lo = glm::min(lo, glm::vec2(b.min.x, b.min.z));
        hi = glm::max(hi, glm::vec2(b.max.x, b.max.z));
        sizes.push_back(std::max(b.max.x - b.min.x, b.max.z - b.min.z));
    }
    // Cells about the size of a typical volume, so most volumes sit in a few cells and most
    // colliders look into one or two; never so small that the grid outgrows its budget.
    std::nth_element(sizes.begin(), sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2),
                     sizes.end());
    const glm::vec2 extent = glm::max(hi - lo, glm::vec2(1e-3f));
    cell_ = std::max({sizes[sizes.size() / 2], std::sqrt(extent.x * extent.y / kMaxCells), 1e-3f});
    columns_ = std::min(kMaxCells, static_cast<int>(extent.x / cell_) + 1);
    rows_ = std::min(kMaxCells / columns_, static_cast<int>(extent.y / cell_) + 1);
    origin_ = lo;
    perCell_ = 1.0f / cell_;

    const std::size_t cells = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    cellStart_.assign(cells + 1, 0);
    for (const Box& b : boxes_) eachCell(b, [&](std::size_t cell) { ++cellStart_[cell + 1]; });
    for (std::size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
    entries_.resize(cellStart_[cells]);
    std::vector<std::uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (std::size_t v = 0; v < boxes_.size(); ++v)
        eachCell(boxes_[v],
                 [&](std::size_t cell) { entries_[fill[cell]++] = static_cast<std::uint32_t>(v); });
}

void VolumeGrid::move(std::size_t index, const Box& box) {
    Box& filed = boxes_[index];
    if (filed == box) return;
    if (!isLoose_[index]) {
        // Out of the cells it was filed in, so no query finds it twice or where it was.
        const auto v = static_cast<std::uint32_t>(index);
        eachCell(filed, [&](std::size_t cell) {
            for (std::uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k)
                if (entries_[k] == v) entries_[k] = kMoved;
        });
        isLoose_[index] = 1;
        loose_.push_back(v);
    }
    filed = box;
}

}  // namespace engine
