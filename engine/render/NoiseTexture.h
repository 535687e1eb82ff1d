#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <vector>

namespace engine {

// A square single-channel texture of tiling value noise in octaves (each twice as fine and half
// as strong as the one before), made in code: the sky's clouds and the surfaces' detail read it
// instead of working noise out per pixel, which a software rasteriser pays for on every pixel.
class NoiseTexture {
public:
    NoiseTexture() = default;
    ~NoiseTexture();
    NoiseTexture(const NoiseTexture&) = delete;
    NoiseTexture& operator=(const NoiseTexture&) = delete;

    // `size` texels a side, the first octave `cells` lattice cells across, `octaves` in all.
    static std::vector<std::uint8_t> generate(int size, int cells, int octaves, std::uint32_t seed);
    // Uploads the noise, repeating, filtered linearly without mipmaps (see the sky's shader).
    void make(int size, int cells, int octaves, std::uint32_t seed);
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
};

}  // namespace engine
