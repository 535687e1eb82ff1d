#pragma once

#include "engine/core/Color.h"
#include "engine/graphics/Texture.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {

// How a surface looks: a colour, a main texture and named float properties ("_Rotation" of a
// skybox, "_Glossiness", ...). Materials are shared: every renderer holding the same MaterialRef
// shows a change at once. Copy the Material itself for one of its own.
class Material {
public:
    static constexpr const char* kAssetType = "Material";

    Material() = default;
    explicit Material(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // "Standard" for lit surfaces, "Unlit", "Skybox": the window build picks its program by it.
    const std::string& shader() const { return shader_; }
    void setShader(std::string shader) { shader_ = std::move(shader); }
    const Color& color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }
    const TextureRef& mainTexture() const { return mainTexture_; }
    void setMainTexture(TextureRef texture) { mainTexture_ = std::move(texture); }

    // A property never set reads `fallback`.
    float getFloat(std::string_view property, float fallback = 0.0f) const;
    void setFloat(std::string_view property, float value);
    bool hasFloat(std::string_view property) const;
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }

private:
    std::string name_;
    std::string shader_ = "Standard";
    Color color_;
    TextureRef mainTexture_;
    std::map<std::string, float, std::less<>> floats_;
};

using MaterialRef = AssetHandle<Material>;

}  // namespace engine
