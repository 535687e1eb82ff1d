#pragma once

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Trigger volumes filed in square cells over the ground plane, so a collider finds the volumes
// near it by looking only in the cells its bounds cover. Filing is linear in the volumes and the
// cells they cover. A volume that moves leaves its cells and joins a short list every query reads
// (a door or a zone on a vehicle moves every step, the rest stand); the world files them all
// again once that list grows long.
class VolumeGrid {
public:
    struct Box {
        glm::vec3 min, max;
        bool operator==(const Box&) const = default;
    };

    void rebuild(const std::vector<Box>& volumes);
    // Volume `index` stands in `box` now.
    void move(std::size_t index, const Box& box);
    // Whether so many volumes have moved that filing them all again pays.
    bool crowded() const { return loose_.size() > kMostLoose + boxes_.size() / 8; }
    const std::vector<Box>& boxes() const { return boxes_; }

    // Whether two boxes overlap, touching counts.
    static bool touches(const Box& p, const Box& q) {
        return p.min.x <= q.max.x && q.min.x <= p.max.x && p.min.y <= q.max.y && q.min.y <= p.max.y &&
               p.min.z <= q.max.z && q.min.z <= p.max.z;
    }

    // Calls visit(volumeIndex) once for each volume whose box overlaps `box` (touching counts).
    template <typename F>
    void forEachOverlap(const Box& box, F&& visit);

private:
    // The cell of a coordinate, clamped in float first so a body flung far away (or to NaN) reads
    // as the nearest edge cell instead of overflowing the conversion; past the clamp, truncation floors.
    static int cellOf(float coordinate, float origin, float perCell, int count) {
        const float f = (coordinate - origin) * perCell;
        if (!(f > 0.0f)) return 0;
        return f >= static_cast<float>(count - 1) ? count - 1 : static_cast<int>(f);
    }
    int column(float x) const { return cellOf(x, origin_.x, perCell_, columns_); }
    int row(float z) const { return cellOf(z, origin_.y, perCell_, rows_); }

    static constexpr std::uint32_t kMoved = 0xffffffffu;  // a cell entry whose volume moved away
    static constexpr std::size_t kMostLoose = 8;

    template <typename F>
    void eachCell(const Box& b, F&& f) const;
    template <typename F>
    void visitCells(int c0, int c1, int r0, int r1, const Box& box, F& visit);

    std::vector<Box> boxes_;
    glm::vec2 origin_{0.0f};
    float cell_ = 1.0f, perCell_ = 1.0f;
    int columns_ = 0, rows_ = 0;
    std::vector<std::uint32_t> cellStart_;  // entries of cell c: [cellStart_[c], cellStart_[c + 1])
    std::vector<std::uint32_t> entries_;    // volume indices, cell after cell
    std::vector<std::uint32_t> seen_;       // per volume, the query that last visited it
    std::vector<std::uint32_t> loose_;      // volumes that moved since the grid was filed
    std::vector<char> isLoose_;             // per volume
    std::uint32_t query_ = 0;
};

template <typename F>
void VolumeGrid::forEachOverlap(const Box& box, F&& visit) {
    if (boxes_.empty()) return;
    const int c0 = column(box.min.x), c1 = column(box.max.x), r0 = row(box.min.z), r1 = row(box.max.z);
    if (c0 == c1 && r0 == r1) {
        // Most colliders are smaller than a cell: one cell lists each volume once.
        const std::size_t cell =
            static_cast<std::size_t>(r0) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(c0);
        for (std::uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k)
            if (entries_[k] != kMoved && touches(boxes_[entries_[k]], box))
                visit(static_cast<std::size_t>(entries_[k]));
    } else {
        visitCells(c0, c1, r0, r1, box, visit);
    }
    for (const std::uint32_t v : loose_)
        if (touches(boxes_[v], box)) visit(static_cast<std::size_t>(v));
}

template <typename F>
void VolumeGrid::visitCells(int c0, int c1, int r0, int r1, const Box& box, F& visit) {
    ++query_;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            const std::size_t cell = static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) +
                                     static_cast<std::size_t>(c);
            for (std::uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
                const std::uint32_t v = entries_[k];
                if (v == kMoved || seen_[v] == query_) continue;
                seen_[v] = query_;
                if (touches(boxes_[v], box)) visit(static_cast<std::size_t>(v));
            }
        }
}

}  // namespace engine
