#include "engine/render/SceneView.h"

#include "engine/graphics/Camera.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/TextureCache.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace engine {
namespace {

constexpr int kMaxDirectional = 4;
constexpr int kMaxLocal = 8;

bool seeThrough(const Material& m) { return m.color().a < 0.999f; }

}  // namespace

ViewPoint ViewPoint::of(const SceneSnapshot::View& v, float aspect) {
    const Camera& c = *v.camera;
    ViewPoint p;
    p.position = v.position;
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), v.position) * glm::mat4_cast(v.rotation);
    p.view = glm::inverse(pose);
    const float nearPlane = std::max(c.nearClipPlane, 0.001f);
    const float farPlane = std::max(c.farClipPlane, nearPlane * 1.001f);
    if (c.orthographic) {
        const float h = std::max(c.orthographicSize, 0.001f);
        p.projection = glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, nearPlane, farPlane);
    } else {
        const float fov = std::clamp(c.fieldOfView, 0.1f, 179.0f);
        p.projection = glm::perspectiveLH_NO(glm::radians(fov), aspect, nearPlane, farPlane);
    }
    return p;
}

SceneView::~SceneView() {
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

bool SceneView::init(std::string& error) {
    fallback_.setColor({0.7f, 0.7f, 0.7f, 1.0f});
    glGenBuffers(1, &instanceBuffer_);
    for (int i = 0; i < static_cast<int>(meshes_.size()); ++i)
        meshes_[static_cast<std::size_t>(i)].upload(buildPrimitive(static_cast<PrimitiveMesh>(i)));
    return program_.build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, error) && sky_.init(error) &&
           rain_.init(error) && skids_.init(error);
}

void SceneView::prepare(const SceneSnapshot& snapshot) { skids_.update(snapshot.skidMarks); }

void SceneView::draw(const SceneSnapshot& snapshot, const ViewPoint& view, const SceneLighting& lighting,
                     const ViewOptions& options) {
    const glm::mat4 viewProjection = view.viewProjection();
    sortItems(snapshot, view.position);
    uploadInstances();

    program_.use();
    program_.set("uViewProjection", viewProjection);
    program_.set("uTexture", 0);
    lighting.bindSurface(program_, view.position);
    bindLights(snapshot);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    drawBatches(opaqueBatches_);
    // After the opaque surfaces, so the depth test spares every pixel they already cover.
    if (options.sky && lighting.sky) sky_.draw(*lighting.sky, viewProjection, textures_);
    skids_.draw(viewProjection, view.position, lighting);

    program_.use();
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawBatches(transparentBatches_);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    if (options.rain) rain_.draw(snapshot.rain, viewProjection, view.position, lighting, options.seconds);
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
}

void SceneView::sortItems(const SceneSnapshot& snapshot, const glm::vec3& eye) {
    opaque_.clear();
    transparent_.clear();
    for (const SceneSnapshot::Draw& d : snapshot.draws) {
        const glm::mat3 linear(d.model);
        const float det = glm::determinant(linear);
        if (std::abs(det) < 1e-12f || !std::isfinite(det)) continue;  // a collapsed axis shows nothing
        const glm::mat3 normal = glm::transpose(glm::inverse(linear));
        const Material* m = d.material ? d.material : &fallback_;
        Item item{m, d.mesh, det < 0.0f, glm::distance(glm::vec3(d.model[3]), eye), {d.model, normal[0], normal[1], normal[2]}};
        (seeThrough(*m) ? transparent_ : opaque_).push_back(item);
    }
    const auto alike = [](const Item& a, const Item& b) {
        return std::tie(a.material, a.mesh, a.mirrored) < std::tie(b.material, b.mesh, b.mirrored);
    };
    std::sort(opaque_.begin(), opaque_.end(), [&](const Item& a, const Item& b) {
        return alike(a, b) || (!alike(b, a) && a.distance < b.distance);
    });
    std::stable_sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });

    instances_.clear();
    opaqueBatches_.clear();
    transparentBatches_.clear();
    appendBatches(opaque_, opaqueBatches_);
    std::sort(opaqueBatches_.begin(), opaqueBatches_.end(), [](const Batch& a, const Batch& b) { return a.nearest < b.nearest; });
    appendBatches(transparent_, transparentBatches_);
}

void SceneView::appendBatches(const std::vector<Item>& items, std::vector<Batch>& batches) {
    for (const Item& item : items) {
        Batch* last = batches.empty() ? nullptr : &batches.back();
        if (!last || last->material != item.material || last->mesh != item.mesh || last->mirrored != item.mirrored) {
            batches.push_back({item.material, item.mesh, item.mirrored, instances_.size(), 0, item.distance});
            last = &batches.back();
        }
        ++last->count;
        last->nearest = std::min(last->nearest, item.distance);
        instances_.push_back(item.instance);
    }
}

void SceneView::uploadInstances() {
    if (instances_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(InstanceData)), instances_.data(), GL_STREAM_DRAW);
}
void SceneView::bindLights(const SceneSnapshot& snapshot) {
    glm::vec3 dirDirection[kMaxDirectional], dirColor[kMaxDirectional];
    const int dirCount = std::min(static_cast<int>(snapshot.directionalLights.size()), kMaxDirectional);
    for (int i = 0; i < dirCount; ++i) {
        dirDirection[i] = snapshot.directionalLights[static_cast<std::size_t>(i)].direction;
        dirColor[i] = snapshot.directionalLights[static_cast<std::size_t>(i)].color;
    }
    program_.set("uDirectionalCount", dirCount);
    if (dirCount > 0) {
        program_.setArray("uDirectionalDirection", dirDirection, dirCount);
        program_.setArray("uDirectionalColor", dirColor, dirCount);
    }
    glm::vec3 position[kMaxLocal], color[kMaxLocal], direction[kMaxLocal];
    float range[kMaxLocal], spotCos[kMaxLocal];
    const int localCount = std::min(static_cast<int>(snapshot.localLights.size()), kMaxLocal);
    for (int i = 0; i < localCount; ++i) {
        const SceneSnapshot::LocalLight& l = snapshot.localLights[static_cast<std::size_t>(i)];
        position[i] = l.position;
        color[i] = l.color;
        direction[i] = l.direction;
        range[i] = l.range;
        spotCos[i] = l.spotCos;
    }
    program_.set("uLocalCount", localCount);
    if (localCount > 0) {
        program_.setArray("uLocalPosition", position, localCount);
        program_.setArray("uLocalColor", color, localCount);
        program_.setArray("uLocalDirection", direction, localCount);
        program_.setArray("uLocalRange", range, localCount);
        program_.setArray("uLocalSpotCos", spotCos, localCount);
    }
}

void SceneView::bindMaterial(const Material& m) {
    if (bound_ == &m) return;
    bound_ = &m;
    const Color& c = m.color();
    program_.set("uColor", glm::vec4(c.r, c.g, c.b, c.a));
    program_.set("uLit", m.shader() == "Standard" ? 1 : 0);
    program_.set("uGlossiness", std::clamp(m.getFloat("_Glossiness", 0.0f), 0.0f, 1.0f));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.get(m.mainTexture()));
}

void SceneView::drawBatches(const std::vector<Batch>& batches) {
    bound_ = nullptr;
    for (const Batch& b : batches) {
        bindMaterial(*b.material);
        // Our meshes run clockwise seen from outside; a mirroring transform turns them round.
        glFrontFace(b.mirrored ? GL_CCW : GL_CW);
        const GpuMesh& mesh = meshes_[static_cast<std::size_t>(b.mesh)];
        mesh.bindInstances(instanceBuffer_, b.first * sizeof(InstanceData));
        mesh.drawInstanced(b.count);
    }
}

}  // namespace engine
