#include "engine/render/VehicleShapes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace engine {
namespace {

constexpr float kShapePi = std::numbers::pi_v<float>;

float smoothstep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// A surface swept through rows of points (rows[i][j]: station i, point j of its cross-section),
// smooth-shaded, plus flat caps.
class SweptSurface {
public:
    using Row = std::vector<glm::vec3>;

    // `closed` joins each row's last point to its first. `outwardFrom` gives, for a face centre, a
    // point inside the solid: faces turn away from it.
    template <typename Inside>
    void sweep(const std::vector<Row>& rows, bool closed, Inside outwardFrom,
               const std::vector<float>& rowV) {
        const std::size_t stations = rows.size(), points = rows.front().size();
        const std::size_t spans = closed ? points : points - 1;
        std::vector<glm::vec3> normals(stations * points, glm::vec3(0.0f));
        const auto at = [&](std::size_t i, std::size_t j) { return i * points + (j % points); };
        for (std::size_t i = 0; i + 1 < stations; ++i)
            for (std::size_t j = 0; j < spans; ++j) {
                const glm::vec3 &a = rows[i][j], &b = rows[i + 1][j];
                const glm::vec3 &c = rows[i + 1][(j + 1) % points], &d = rows[i][(j + 1) % points];
                glm::vec3 n = glm::cross(c - a, b - d);  // the quad's diagonals, weighted by its area
                const glm::vec3 centre = (a + b + c + d) * 0.25f;
                if (glm::dot(n, centre - outwardFrom(centre)) < 0.0f) n = -n;
                for (std::size_t k : {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)})
                    normals[k] += n;
            }
        const auto first = static_cast<std::uint32_t>(data_.vertices.size());
        for (std::size_t i = 0; i < stations; ++i)
            for (std::size_t j = 0; j < points; ++j) {
                const glm::vec3 n = normals[at(i, j)];
                const float length = glm::length(n);
                const float around = static_cast<float>(j) / static_cast<float>(points - 1);
                data_.vertices.push_back(
                    {rows[i][j], length > 0.0f ? n / length : glm::vec3(0, 1, 0), {around, rowV[i]}});
            }
        for (std::size_t i = 0; i + 1 < stations; ++i)
            for (std::size_t j = 0; j < spans; ++j) {
                const auto index = [&](std::size_t s, std::size_t p) {
                    return first + static_cast<std::uint32_t>(at(s, p));
                };
                triangle(index(i, j), index(i + 1, j), index(i + 1, j + 1));
                triangle(index(i, j), index(i + 1, j + 1), index(i, j + 1));
            }
    }

    // A flat fan over a convex outline (its last point joined back to the first), facing `normal`.
    // Texture coordinates: x across and z along, or for an upright cap (a transom) x across and y down.
    void cap(const std::vector<glm::vec3>& outline, const glm::vec3& normal, bool upright = false) {
        const auto uvOf = [upright](const glm::vec3& p) {
            return upright ? glm::vec2(p.x + 0.5f, 0.5f - p.y) : glm::vec2(p.x + 0.5f, p.z + 0.5f);
        };
        glm::vec3 centre(0.0f);
        for (const glm::vec3& p : outline) centre += p;
        centre /= static_cast<float>(outline.size());
        const auto first = static_cast<std::uint32_t>(data_.vertices.size());
        data_.vertices.push_back({centre, normal, uvOf(centre)});
        for (const glm::vec3& p : outline) data_.vertices.push_back({p, normal, uvOf(p)});
        const auto count = static_cast<std::uint32_t>(outline.size());
        for (std::uint32_t k = 0; k < count; ++k) triangle(first, first + 1 + k, first + 1 + (k + 1) % count);
    }

    // Two rows of the same length joined by flat quads facing `normal` (a deck between two edges).
    void strip(const std::vector<glm::vec3>& left, const std::vector<glm::vec3>& right,
               const glm::vec3& normal) {
        const auto first = static_cast<std::uint32_t>(data_.vertices.size());
        for (std::size_t i = 0; i < left.size(); ++i) {
            data_.vertices.push_back({left[i], normal, {left[i].x + 0.5f, left[i].z + 0.5f}});
            data_.vertices.push_back({right[i], normal, {right[i].x + 0.5f, right[i].z + 0.5f}});
        }
        for (std::uint32_t i = 0; i + 1 < left.size(); ++i) {
            const std::uint32_t a = first + 2 * i;
            triangle(a, a + 1, a + 3);
            triangle(a, a + 3, a + 2);
        }
    }

    MeshData take() { return std::move(data_); }

private:
    // Turned to face the way its vertices' normals point; slivers of no area are left out.
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const auto& v = data_.vertices;
        const glm::vec3 face = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
        if (glm::dot(face, face) < 1e-14f) return;
        if (glm::dot(face, v[a].normal + v[b].normal + v[c].normal) < 0.0f) std::swap(b, c);
        data_.indices.insert(data_.indices.end(), {a, b, c});
    }

    MeshData data_;
};

// Half the hull's width at the deck, along its length.
float halfBeam(float z) {
    if (z > 0.15f) {
        const float u = std::min((z - 0.15f) / 0.35f, 1.0f);
        return 0.5f * std::sqrt(std::max(0.0f, 1.0f - u * u));
    }
    return 0.5f * (0.92f + 0.08f * smoothstep(-0.5f, -0.2f, z));  // a slight tuck toward the transom
}

// The keel's height: the stem's foot rises toward the bow.
float keel(float z) {
    return -0.5f + 0.45f * smoothstep(0.2f, 0.5f, z);
}

// One cross-section from the port deck edge down round the bilge to the keel and up to starboard.
SweptSurface::Row hullSection(float z) {
    const float w = halfBeam(z), bottom = keel(z);
    const float bilgeHeight = 0.4f * (0.5f - bottom), bilgeWidth = 0.55f * w;
    std::vector<glm::vec2> half;  // from the deck edge to the keel, starboard side
    half.push_back({w, 0.5f});
    half.push_back({w, 0.5f - 0.5f * (0.5f - bottom - bilgeHeight)});
    for (int k = 0; k <= 5; ++k) {
        const float angle = static_cast<float>(k) / 5.0f * kShapePi * 0.5f;
        half.push_back({w - bilgeWidth + bilgeWidth * std::cos(angle),
                        bottom + bilgeHeight - bilgeHeight * std::sin(angle)});
    }
    half.push_back({0.0f, bottom});
    SweptSurface::Row row;
    for (const glm::vec2& p : half) row.push_back({-p.x, p.y, z});
    for (auto it = half.rbegin() + 1; it != half.rend(); ++it) row.push_back({it->x, it->y, z});
    return row;
}

}  // namespace

MeshData buildHull() {
    std::vector<float> stations;
    for (int i = 0; i <= 8; ++i) stations.push_back(-0.5f + 0.65f * static_cast<float>(i) / 8.0f);
    for (int i = 1; i <= 12; ++i) {
        const float t = static_cast<float>(i) / 12.0f;
        stations.push_back(0.15f + 0.35f * std::sin(t * kShapePi * 0.5f));  // finer toward the stem
    }
    std::vector<SweptSurface::Row> rows;
    std::vector<float> v;
    for (float z : stations) {
        rows.push_back(hullSection(z));
        v.push_back(0.0f);
    }
    SweptSurface s;
    // The sweep's v runs port deck edge to starboard; fold it so both sides read deck (0) to keel (1).
    s.sweep(
        rows, false, [](const glm::vec3& p) { return glm::vec3(0.0f, 0.3f, p.z); }, v);
    MeshData mesh = s.take();
    const std::size_t points = rows.front().size();
    for (std::size_t k = 0; k < mesh.vertices.size(); ++k) {
        const float j = static_cast<float>(k % points) / static_cast<float>(points - 1);
        mesh.vertices[k].uv = {mesh.vertices[k].position.z + 0.5f, 1.0f - std::abs(2.0f * j - 1.0f)};
    }
    SweptSurface caps;
    std::vector<glm::vec3> port, starboard;
    for (const auto& row : rows) {
        port.push_back(row.front());
        starboard.push_back(row.back());
    }
    caps.strip(port, starboard, {0, 1, 0});
    caps.cap(rows.front(), {0, 0, -1}, true);
    MeshData capped = caps.take();
    const auto offset = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), capped.vertices.begin(), capped.vertices.end());
    for (std::uint32_t i : capped.indices) mesh.indices.push_back(i + offset);
    return mesh;
}

MeshData buildBlade() {
    // Fractions of the chord from the leading edge, with the section's half thickness there.
    const float chord[] = {0.0f, 0.04f, 0.15f, 0.35f, 0.65f, 1.0f};
    const float thickness[] = {0.0f, 0.32f, 0.48f, 0.45f, 0.28f, 0.04f};
    const float stations[] = {0.0f, 0.3f, 0.6f, 0.9f, 1.0f};
    // The tip's leading edge is swept back over the last tenth.
    const auto width = [](float z) { return z < 0.9f ? 1.0f - 0.3f * z / 0.9f : 0.7f - 2.5f * (z - 0.9f); };
    const float trailing = -0.5f;
    std::vector<SweptSurface::Row> rows;
    std::vector<float> v;
    for (float z : stations) {
        SweptSurface::Row row;
        for (std::size_t k = 0; k < std::size(chord); ++k)
            row.push_back({trailing + width(z) * (1.0f - chord[k]), thickness[k], z});
        for (std::size_t k = std::size(chord) - 2; k >= 1; --k)
            row.push_back({trailing + width(z) * (1.0f - chord[k]), -thickness[k] * 0.6f, z});
        rows.push_back(row);
        v.push_back(z);
    }
    SweptSurface s;
    s.sweep(
        rows, true, [&](const glm::vec3& p) { return glm::vec3(trailing + width(p.z) * 0.5f, 0.0f, p.z); },
        v);
    s.cap(rows.front(), {0, 0, -1});
    s.cap(rows.back(), {0, 0, 1});
    return s.take();
}

MeshData buildTaper(int segments) {
    std::vector<SweptSurface::Row> rings;
    std::vector<float> v;
    for (const auto& [radius, y] : {std::pair{0.5f, -1.0f}, std::pair{0.25f, 1.0f}}) {
        SweptSurface::Row ring;
        for (int k = 0; k < segments; ++k) {
            const float angle = static_cast<float>(k) / static_cast<float>(segments) * 2.0f * kShapePi;
            ring.push_back({std::sin(angle) * radius, y, std::cos(angle) * radius});
        }
        rings.push_back(ring);
        v.push_back((1.0f - y) * 0.5f);
    }
    SweptSurface s;
    s.sweep(
        rings, true, [](const glm::vec3& p) { return glm::vec3(0.0f, p.y, 0.0f); }, v);
    s.cap(rings.back(), {0, 1, 0});
    s.cap(rings.front(), {0, -1, 0});
    return s.take();
}

}  // namespace engine
