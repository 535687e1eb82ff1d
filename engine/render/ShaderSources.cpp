#include "engine/render/ShaderSources.h"

namespace engine::shaders {

const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;         // per instance
layout(location = 7) in mat3 aNormalMatrix;  // per instance
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = aNormalMatrix * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

// Fog and ambient are shared by every surface program; they are pasted in front of each.
#define PORTSIDE_FOG_GLSL                                                                   \
    "uniform int uFogMode;\n" /* 0 off, 1 linear, 2 exponential */                         \
    "uniform vec3 uFogColor;\n"                                                             \
    "uniform vec3 uFogParams;\n" /* start, end, density */                                  \
    "uniform vec3 uCameraPosition;\n"                                                       \
    "vec3 applyFog(vec3 color, vec3 world) {\n"                                             \
    "    if (uFogMode == 0) return color;\n"                                                \
    "    float d = distance(uCameraPosition, world);\n"                                     \
    "    float keep = uFogMode == 1\n"                                                      \
    "        ? clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0)\n" \
    "        : exp(-uFogParams.z * d);\n"                                                   \
    "    return mix(uFogColor, color, keep);\n"                                             \
    "}\n"

const char* const kMeshFragment = "#version 330 core\n" PORTSIDE_FOG_GLSL R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uLit;
uniform float uGlossiness;
uniform int uDirectionalCount;
uniform vec3 uDirectionalDirection[4];
uniform vec3 uDirectionalColor[4];
uniform int uLocalCount;
uniform vec3 uLocalPosition[8];
uniform vec3 uLocalColor[8];
uniform vec3 uLocalDirection[8];
uniform float uLocalRange[8];
uniform float uLocalSpotCos[8];
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
out vec4 fragColor;

vec3 ambient(vec3 n) {
    return n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
}

void main() {
    vec4 albedo = uColor * texture(uTexture, vUv);
    vec3 color = albedo.rgb;
    if (uLit != 0) {
        vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
        vec3 toEye = normalize(uCameraPosition - vWorld);
        float shininess = exp2(10.0 * uGlossiness + 1.0);
        vec3 diffuse = ambient(n);
        vec3 specular = vec3(0.0);
        for (int i = 0; i < uDirectionalCount; ++i) {
            vec3 l = -uDirectionalDirection[i];
            float lambert = max(dot(n, l), 0.0);
            diffuse += uDirectionalColor[i] * lambert;
            if (lambert > 0.0) specular += uDirectionalColor[i] * pow(max(dot(n, normalize(l + toEye)), 0.0), shininess);
        }
        for (int i = 0; i < uLocalCount; ++i) {
            vec3 toLight = uLocalPosition[i] - vWorld;
            float d = length(toLight);
            vec3 l = toLight / max(d, 1e-4);
            float fade = clamp(1.0 - d / uLocalRange[i], 0.0, 1.0);
            fade *= fade;
            if (dot(-l, uLocalDirection[i]) < uLocalSpotCos[i]) fade = 0.0;
            diffuse += uLocalColor[i] * max(dot(n, l), 0.0) * fade;
        }
        color = albedo.rgb * diffuse + specular * uGlossiness * 0.5;
    }
    fragColor = vec4(applyFog(color, vWorld), albedo.a);
}
)";

const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    // One triangle over the whole screen, at the far plane.
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform sampler2D uTexture;
uniform int uTextured;
uniform float uRotation;  // degrees the sky is turned about Y
out vec4 fragColor;
const float kPi = 3.14159265;
void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    vec3 color = dir.y >= 0.0 ? mix(uHorizon, uZenith, pow(dir.y, 0.6))
                              : mix(uHorizon, uGround, pow(min(-dir.y * 4.0, 1.0), 0.5));
    if (uTextured != 0) {
        // A panorama: u runs with the heading (+Z north, +X east), v from the zenith down.
        float heading = degrees(atan(dir.x, dir.z));
        float u = fract((heading - uRotation) / 360.0);
        float v = 0.5 - asin(clamp(dir.y, -1.0, 1.0)) / kPi;
        color *= textureLod(uTexture, vec2(u, v), 0.0).rgb;
    }
    fragColor = vec4(color, 1.0);
}
)";

const char* const kRainVertex = R"(#version 330 core
uniform mat4 uViewProjection;
uniform vec3 uCentre;
uniform float uRadius;
uniform float uHeight;
uniform float uFallSpeed;
uniform float uStreak;
uniform vec3 uWind;
uniform float uTime;
out vec3 vWorld;
out float vAlpha;
float hash(float n) { return fract(sin(n) * 43758.5453); }
void main() {
    float drop = float(gl_VertexID / 2);
    // Each drop has its own column in the disc and its own phase of the fall.
    float angle = hash(drop * 1.37) * 6.2831853;
    float r = sqrt(hash(drop * 2.71 + 0.5)) * uRadius;
    float fallen = fract(hash(drop * 4.13 + 0.25) + uTime * uFallSpeed / uHeight);
    vec3 velocity = vec3(uWind.x, -uFallSpeed, uWind.z);
    vec3 head = uCentre + vec3(cos(angle) * r, uHeight * 0.5 - fallen * uHeight, sin(angle) * r);
    vec3 p = (gl_VertexID % 2 == 0) ? head : head - normalize(velocity) * uStreak;
    vWorld = p;
    // Drops fade in at the top of the column and out at its foot, so the column has no edge.
    vAlpha = smoothstep(0.0, 0.1, fallen) * (1.0 - smoothstep(0.9, 1.0, fallen));
    gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

const char* const kSkidVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in float aAlpha;
uniform mat4 uViewProjection;
out vec3 vWorld;
out float vAlpha;
void main() {
    vWorld = aPosition;
    vAlpha = aAlpha;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kColorFragment = "#version 330 core\n" PORTSIDE_FOG_GLSL R"(
in vec3 vWorld;
in float vAlpha;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(applyFog(uColor.rgb, vWorld), uColor.a * vAlpha);
}
)";

}  // namespace engine::shaders
