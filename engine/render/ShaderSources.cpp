#include "engine/render/ShaderSources.h"

namespace engine::shaders {

std::string source(const char* body, std::string_view defines) {
    return std::string("#version 330 core\n").append(defines).append(body);
}

// A mesh program is built per variant: LIT (Standard materials), TEXTURED, LOCAL_LIGHTS (point and
// spot lights, per pixel), SHADOWS (the sun through the shadow map, per pixel) and FOG_MODE are defined 0 or
// 1 (FOG_MODE 0, 1 or 2) in front of both stages, so each program holds only the work its surfaces need: a
// software rasteriser runs both sides of every branch. Ambient and directional light are worked out per
// vertex, which is exact on flat faces, and folded into the colour there, so few values are interpolated per
// pixel.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;         // per instance
layout(location = 7) in mat3 aNormalMatrix;  // per instance
layout(location = 10) in vec4 aColor;        // per instance
layout(location = 11) in float aGlossiness;  // per instance
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec4 vShade;  // the colour as lit, before texture, local lights and fog
#if TEXTURED
out vec2 vUv;
out vec3 vSpecular;  // added after the texture
uniform int uBoxAtlas;  // 1: the container texture, ribbed walls in its left half, the door end in its right

// A box's faces on the container texture: the end toward -long axis (a trailer's rear) shows the
// doors, the roof takes the ribs across its width, every other face a ribbed wall.
vec2 boxAtlasUv(vec2 uv) {
    bool alongZ = length(aModel[2].xyz) >= length(aModel[0].xyz);
    if ((alongZ ? aNormal.z : aNormal.x) < -0.5) return vec2(0.5 + 0.5 * uv.x, uv.y);
    if (abs(aNormal.y) > 0.5) return alongZ ? vec2(0.5 * uv.y, uv.x) : vec2(0.5 * uv.x, uv.y);
    return vec2(0.5 * uv.x, uv.y);
}
#endif
#if LIT && LOCAL_LIGHTS
out vec3 vAlbedo;
out vec3 vNormal;
#endif
#if LIT && SHADOWS
// The shadowed sun (directional light 0) stays apart, so each pixel can take it away.
out vec3 vSun;
out vec3 vSunSpecular;
out vec3 vShadowCoord;
uniform mat4 uWorldToShadow;
uniform float uShadowNormalOffset;
#endif
#if LIT
uniform vec3 uCameraPosition;
uniform int uDirectionalCount;
uniform vec3 uDirectionalDirection[4];
uniform vec3 uDirectionalColor[4];
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;

vec3 ambient(vec3 n) {
    return n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
}
#endif

void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vec3 specular = vec3(0.0);
    vShade = aColor;
#if LIT
    vec3 n = normalize(aNormalMatrix * aNormal);
    vec3 toEye = normalize(uCameraPosition - world.xyz);
    float shininess = exp2(10.0 * aGlossiness + 1.0);
    vec3 diffuse = ambient(n);
    for (int i = SHADOWS; i < uDirectionalCount; ++i) {
        vec3 l = -uDirectionalDirection[i];
        float lambert = max(dot(n, l), 0.0);
        diffuse += uDirectionalColor[i] * lambert;
        if (lambert > 0.0) specular += uDirectionalColor[i] * pow(max(dot(n, normalize(l + toEye)), 0.0), shininess);
    }
    specular *= aGlossiness * 0.5;
    vShade.rgb = aColor.rgb * diffuse;
#if SHADOWS
    vec3 sunL = -uDirectionalDirection[0];
    float sunLambert = uDirectionalCount > 0 ? max(dot(n, sunL), 0.0) : 0.0;
    vSun = aColor.rgb * uDirectionalColor[0] * sunLambert;
    vSunSpecular = sunLambert > 0.0 ? uDirectionalColor[0] * pow(max(dot(n, normalize(sunL + toEye)), 0.0), shininess) * aGlossiness * 0.5 : vec3(0.0);
    // Looked up a little off the surface along its normal: no acne on faces the sun grazes.
    vShadowCoord = (uWorldToShadow * vec4(world.xyz + n * uShadowNormalOffset, 1.0)).xyz;
#endif
#if LOCAL_LIGHTS
    vAlbedo = aColor.rgb;
    vNormal = n;
#endif
#endif
#if TEXTURED
    vUv = uBoxAtlas == 1 ? boxAtlasUv(aUv) : aUv;
    vSpecular = specular;
#else
    vShade.rgb += specular;
#endif
    gl_Position = uViewProjection * world;
}
)";

// Fog is shared by every surface program. A program built with FOG_MODE defined holds only that
// mode; the others read it from uFogMode.
#define PORTSIDE_FOG_GLSL                                                                      \
    "uniform vec3 uFogColor;\n"                                                                \
    "uniform vec3 uFogParams;\n" /* start, end, density */                                     \
    "uniform vec3 uCameraPosition;\n"                                                          \
    "#ifndef FOG_MODE\n"                                                                       \
    "uniform int uFogMode;\n" /* 0 off, 1 linear, 2 exponential */                             \
    "#define FOG_MODE uFogMode\n"                                                              \
    "#endif\n"                                                                                 \
    "vec3 applyFog(vec3 color, vec3 world) {\n"                                                \
    "    if (FOG_MODE == 0) return color;\n"                                                   \
    "    float d = distance(uCameraPosition, world);\n"                                        \
    "    float keep = FOG_MODE == 1\n"                                                         \
    "        ? clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0)\n" \
    "        : exp(-uFogParams.z * d);\n"                                                      \
    "    return mix(uFogColor, color, keep);\n"                                                \
    "}\n"

const char* const kMeshFragment = PORTSIDE_FOG_GLSL R"(
in vec3 vWorld;
in vec4 vShade;
#if TEXTURED
in vec2 vUv;
in vec3 vSpecular;
uniform sampler2D uTexture;
uniform vec4 uTextureMean;
uniform vec2 uTextureSize;
#endif
#if LIT && LOCAL_LIGHTS
in vec3 vAlbedo;
in vec3 vNormal;
uniform int uLocalCount;
uniform vec3 uLocalPosition[8];
uniform vec3 uLocalColor[8];
uniform vec3 uLocalDirection[8];
uniform float uLocalRange[8];
uniform float uLocalSpotCos[8];

vec3 localLight(vec3 n) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < uLocalCount; ++i) {
        vec3 toLight = uLocalPosition[i] - vWorld;
        float d = length(toLight);
        vec3 l = toLight / max(d, 1e-4);
        float fade = clamp(1.0 - d / uLocalRange[i], 0.0, 1.0);
        fade *= fade;
        if (dot(-l, uLocalDirection[i]) < uLocalSpotCos[i]) fade = 0.0;
        sum += uLocalColor[i] * max(dot(n, l), 0.0) * fade;
    }
    return sum;
}
#endif
#if LIT && SHADOWS
in vec3 vSun;
in vec3 vSunSpecular;
in vec3 vShadowCoord;
uniform sampler2DShadow uShadowMap;

// How much of the sun reaches this pixel. One lookup: the map's linear filter compares the four
// nearest texels and blends them, which softens the edge; more taps cost a software rasteriser
// more than the whole depth pass.
float sunVisible() {
    vec3 p = vShadowCoord;
    vec2 edge = abs(p.xy - 0.5);
    if (max(edge.x, edge.y) > 0.5 || p.z > 1.0) return 1.0;
    // Fades out toward the map's rim so its end is no line across the ground.
    return mix(texture(uShadowMap, p), 1.0, smoothstep(0.42, 0.5, max(edge.x, edge.y)));
}
#endif
out vec4 fragColor;

void main() {
    vec4 color = vShade;
#if LIT && SHADOWS
    float sun = sunVisible();
    color.rgb += vSun * sun;
#endif
#if TEXTURED
    // Light and colour times the texture is the lit texture; the highlight goes on top. Where a
    // texel shrinks below a pixel the texture fades to its mean colour instead of shimmering (it
    // has no mipmaps: see TextureCache).
    vec2 footprint = fwidth(vUv) * uTextureSize;
    vec4 texel = mix(texture(uTexture, vUv), uTextureMean,
                     clamp((max(footprint.x, footprint.y) - 1.0) * 0.67, 0.0, 1.0));
    color = color * texel + vec4(vSpecular, 0.0);
#endif
#if LIT && SHADOWS
    color.rgb += vSunSpecular * sun;
#endif
#if LIT && LOCAL_LIGHTS
    vec3 albedo = vAlbedo;
#if TEXTURED
    albedo *= texel.rgb;
#endif
    color.rgb += albedo * localLight(normalize(vNormal));
#endif
    fragColor = vec4(applyFog(color.rgb, vWorld), color.a);
}
)";

// The sky's colour the way `dir` (normalised) looks: paler toward the horizon, dark below it.
#define PORTSIDE_SKY_GRADIENT_GLSL                                                      \
    "uniform vec3 uZenith;\n"                                                           \
    "uniform vec3 uHorizon;\n"                                                          \
    "uniform vec3 uGround;\n"                                                           \
    "vec3 skyGradient(vec3 dir) {\n"                                                    \
    "    return dir.y >= 0.0 ? mix(uHorizon, uZenith, pow(dir.y, 0.6))\n"               \
    "                        : mix(uHorizon, uGround, sqrt(min(-dir.y * 4.0, 1.0)));\n" \
    "}\n"

// A plain sky seen in perspective: a dome about the eye whose vertices carry the gradient, so a
// pixel only interpolates its colour. The dome turns with the view but does not move with it, and
// sits on the far plane.
const char* const kSkyDomeVertex = PORTSIDE_SKY_GRADIENT_GLSL R"(
layout(location = 0) in vec3 aDirection;
uniform mat4 uViewRotationProjection;
out vec3 vColor;
out vec3 vDirection;
void main() {
    vColor = skyGradient(normalize(aDirection));
    vDirection = aDirection;
    gl_Position = (uViewRotationProjection * vec4(aDirection, 1.0)).xyww;
}
)";

// On top of the gradient: the sun's disc and glow, the way its light comes from and in its colour,
// and a drifting layer of clouds lit by the sky and the sun, read from a tiling noise texture in
// one lookup without mipmaps (a mipmapped lookup costs llvmpipe more than the noise worked out per
// pixel; the clouds fade out before they thin to aliasing at the horizon).
const char* const kSkyDomeFragment = R"(
in vec3 vColor;
in vec3 vDirection;
uniform vec3 uSunDirection;  // toward the sun
uniform vec3 uSunColor;      // times intensity; black: no sun
uniform float uTime;
uniform float uCloudCover;   // 0 clear .. 1 overcast
uniform sampler2D uClouds;
out vec4 fragColor;

void main() {
    vec3 dir = normalize(vDirection);
    vec3 color = vColor;
    float toSun = max(dot(dir, uSunDirection), 0.0);
    // Powers by squaring: pow costs a software rasteriser a logarithm and an exponential a pixel.
    float sun2 = toSun * toSun, sun4 = sun2 * sun2, sun8 = sun4 * sun4, sun16 = sun8 * sun8;
    float sun48 = sun16 * sun16 * sun16;
    // The cloud layer as a plane overhead: far clouds crowd toward the horizon and thin out there.
    vec2 at = dir.xz / (max(dir.y, 0.0) + 0.08) * 0.25 + vec2(uTime * 0.0025, uTime * 0.001);
    float n = texture(uClouds, at).r;
    float cloud = smoothstep(1.0 - uCloudCover, 1.05 - uCloudCover * 0.5, n) * smoothstep(0.0, 0.12, dir.y);
    vec3 lit = mix(vColor, vec3(1.0), 0.6) * (0.55 + 0.45 * min(dot(uSunColor, vec3(0.33)), 1.0));
    color = mix(color, lit + uSunColor * sun8 * 0.25, cloud * 0.85);
    color += uSunColor * (smoothstep(0.9994, 0.9997, toSun) * (1.0 - cloud) * 2.0 * step(0.0, dir.y));

    color += uSunColor * sun48 * 0.35;
    fragColor = vec4(color, 1.0);
}
)";

// The dome under the horizon: the gradient and the sun's glow, which a low sun spreads below it.
const char* const kSkyBelowFragment = R"(
in vec3 vColor;
in vec3 vDirection;
uniform vec3 uSunDirection;  // toward the sun
uniform vec3 uSunColor;      // times intensity; black: no sun
out vec4 fragColor;

void main() {
    float toSun = max(dot(normalize(vDirection), uSunDirection), 0.0);
    float sun2 = toSun * toSun, sun4 = sun2 * sun2, sun8 = sun4 * sun4, sun16 = sun8 * sun8;
    fragColor = vec4(vColor + uSunColor * (sun16 * sun16 * sun16) * 0.35, 1.0);
}
)";

const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vRay;
void main() {
    // One triangle over the whole screen, at the far plane. The way through a pixel runs linearly
    // across the screen, so it is worked out at the corners and only normalised per pixel.
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vec4 nearPoint = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vRay = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// A sky worked out per pixel: a panorama, or any sky seen by an orthographic camera. TEXTURED (0
// or 1) in front: the panorama's lookup costs a plain sky nothing.
const char* const kSkyFragment = PORTSIDE_SKY_GRADIENT_GLSL R"(
in vec3 vRay;
#if TEXTURED
uniform sampler2D uTexture;
uniform float uRotation;  // degrees the sky is turned about Y
const float kPi = 3.14159265;
#endif
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vRay);
    vec3 color = skyGradient(dir);
#if TEXTURED
    // A panorama: u runs with the heading (+Z north, +X east), v from the zenith down.
    float heading = degrees(atan(dir.x, dir.z));
    float u = fract((heading - uRotation) / 360.0);
    float v = 0.5 - asin(clamp(dir.y, -1.0, 1.0)) / kPi;
    color *= textureLod(uTexture, vec2(u, v), 0.0).rgb;
#endif
    fragColor = vec4(color, 1.0);
}
)";

const char* const kRainVertex = R"(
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

const char* const kSkidVertex = R"(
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

const char* const kColorFragment = PORTSIDE_FOG_GLSL R"(
in vec3 vWorld;
in float vAlpha;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(applyFog(uColor.rgb, vWorld), uColor.a * vAlpha);
}
)";

const char* const kWaterVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;   // per instance
layout(location = 10) in vec4 aColor;  // per instance
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec4 vColor;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// The surface stays flat; three wave trains tilt its normal per pixel, which a software rasteriser
// pays for only where water shows. Fresnel: straight down the water shows its own colour, toward
// the horizon it mirrors the sky.
const char* const kWaterFragment = PORTSIDE_FOG_GLSL R"(
in vec3 vWorld;
in vec4 vColor;
uniform float uTime;
uniform vec3 uSunDirection;  // toward the sun
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform sampler2D uSceneDepth;
uniform int uHasDepth;       // 0: no copy of the scene's depth, the water is of middling depth
uniform vec4 uDepthParams;   // near, far, orthographic (0 or 1), unused
uniform vec3 uZenith;
uniform vec3 uHorizon;
out vec4 fragColor;

// The sky's gradient above the horizon, where every reflection looks (y >= 0): the sky's own
// pow(y, 0.6) as y^0.625 from square roots, which a software rasteriser does in one instruction
// where pow costs it a logarithm and an exponential.
vec3 mirroredSky(float y) {
    float root = sqrt(y);
    return mix(uHorizon, uZenith, root * sqrt(sqrt(root)));
}

// Distance along the view of a depth-buffer value.
float viewDepth(float stored) {
    float z = stored * 2.0 - 1.0;
    float n = uDepthParams.x, f = uDepthParams.y;
    return uDepthParams.z > 0.5 ? (z * (f - n) + f + n) * 0.5 : 2.0 * n * f / (f + n - z * (f - n));
}

// Metres of water the eye looks through to what lies below.
float waterBelow() {
    if (uHasDepth == 0) return 6.0;
    float below = texelFetch(uSceneDepth, ivec2(gl_FragCoord.xy), 0).r;
    return max(viewDepth(below) - viewDepth(gl_FragCoord.z), 0.0);
}

vec2 slope(vec2 p, vec2 k, float height, float speed) {
    return k * height * cos(dot(p, k) + uTime * speed);
}

void main() {
    vec2 p = vWorld.xz;
    vec2 s = slope(p, vec2(0.21, 0.09), 0.35, 1.1) + slope(p, vec2(-0.13, 0.37), 0.18, 1.7) +
             slope(p, vec2(0.9, -0.6), 0.035, 2.9);
    vec3 n = normalize(vec3(-s.x, 1.0, -s.y));
    vec3 toEye = normalize(uCameraPosition - vWorld);
    float facing = max(dot(n, toEye), 0.0);
    float grazing = 1.0 - facing, grazing2 = grazing * grazing;
    float fresnel = 0.02 + 0.98 * grazing2 * grazing2 * grazing;
    vec3 r = reflect(-toEye, n);
    vec3 sky = mirroredSky(normalize(vec3(r.x, max(r.y, 0.0), r.z)).y);
    // Shallow water by a quay shows what lies below; deeper it darkens and closes over it.
    float depth = 1.0 - exp(-waterBelow() * 0.35);
    vec3 light = uAmbient + uSunColor * max(uSunDirection.y, 0.0);
    vec3 deep = vColor.rgb * light * mix(1.3, 0.55, depth);
    float alpha = mix(vColor.a * 0.45, 1.0, depth);
    // The glint: the power 180 by squaring.
    float g = max(dot(r, uSunDirection), 0.0), g2 = g * g, g4 = g2 * g2, g16 = g4 * g4 * g4 * g4;
    float g32 = g16 * g16, g128 = g32 * g32 * g32 * g32;
    vec3 color = mix(deep, sky, fresnel) + uSunColor * (g128 * g32 * g16 * g4) * 1.5;
    fragColor = vec4(applyFog(color, vWorld), mix(alpha, 1.0, fresnel));
}
)";

const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;  // per instance
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0)); }
)";

const char* const kShadowFragment = R"(
void main() {}
)";

const char* const kScreenVertex = R"(
void main() {
    gl_Position = vec4(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0, 0.0, 1.0);
}
)";

// The picture's edges blended along their direction, after the well-known fast approximate
// scheme in its lightest form: the four diagonal neighbours give the edge's direction (across the
// gradient), and two taps a fraction of a pixel either way along it give the blend. Green stands
// in for brightness. Flat areas (low contrast) keep their pixel, and so does a blend that strays
// out of the neighbourhood's range. The taps lie less than a pixel off, each inside the 2x2 cell
// toward its side, so they are the bilinear mix of the 3x3 neighbourhood worked out here from
// nine plain fetches: a filtered lookup costs a software rasteriser about four fetches, and the
// two filtered taps cost more than the rest of the pass. (Putting the blend in a loop entered only
// on edges, which llvmpipe skips where no pixel of a block enters it, measured slower: too many
// blocks hold an edge.)
const char* const kEdgeBlendFragment = R"(
uniform sampler2D uColor;
uniform ivec2 uLast;  // the picture's last column and row
uniform vec4 uVeil;   // laid over the picture by its alpha, as the UI would blend it
out vec4 fragColor;

ivec2 at;

// A neighbour, the picture's edge standing in for what lies past it.
vec3 near(int x, int y) {
    return texelFetch(uColor, clamp(at + ivec2(x, y), ivec2(0), uLast), 0).rgb;
}

void main() {
    at = ivec2(gl_FragCoord.xy);
    vec3 centre = texelFetch(uColor, at, 0).rgb;
    vec3 nw = near(-1, 1), ne = near(1, 1), sw = near(-1, -1), se = near(1, -1);
    vec3 north = near(0, 1), south = near(0, -1), east = near(1, 0), west = near(-1, 0);
    float m = centre.g;
    float lo = min(m, min(min(nw.g, ne.g), min(sw.g, se.g)));
    float hi = max(m, max(max(nw.g, ne.g), max(sw.g, se.g)));
    vec2 dir = vec2((sw.g + se.g) - (nw.g + ne.g), (ne.g + se.g) - (nw.g + sw.g));  // across the gradient
    float reduce = max((nw.g + ne.g + sw.g + se.g) * 0.03125, 1.0 / 128.0);
    // The taps' offset in pixels, under two thirds of one.
    vec2 d = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -4.0, 4.0) * (1.0 / 6.0);
    vec2 w = abs(d);
    bool right = d.x >= 0.0, up = d.y >= 0.0;
    // The tap at +d mixes the cell toward d's side; the tap at -d the opposite cell.
    vec3 ahead = mix(mix(centre, right ? east : west, w.x),
                     mix(up ? north : south, right ? (up ? ne : se) : (up ? nw : sw), w.x), w.y);
    vec3 behind = mix(mix(centre, right ? west : east, w.x),
                      mix(up ? south : north, right ? (up ? sw : nw) : (up ? se : ne), w.x), w.y);
    vec3 blended = 0.5 * (ahead + behind);
    bool edge = hi - lo > max(0.05, hi * 0.125) && blended.g >= lo && blended.g <= hi;
    fragColor = vec4(mix(edge ? blended : centre, uVeil.rgb, uVeil.a), 1.0);
}
)";

}  // namespace engine::shaders
