/*
 * Mixes synthesised tones into memory and judges the result by numbers: the level by its root mean
 * square, the pitch by counting sign changes. No sound device is needed, and time passes only as
 * frames are rendered, so the order of render() calls and changes to a voice decides what each
 * buffer holds.
 */
#include "app/window/ClipSamples.h"
#include "app/window/VoiceMix.h"
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kRate = 48000;

std::shared_ptr<const window::ClipSamples> tone(float seconds, float hertz = 1000.0f) {
    engine::AudioClip clip;
    clip.length = seconds;
    clip.frequency = hertz;
    clip.amplitude = 0.5f;
    // Without attack and release the tone has its full level from end to end, which the expected
    // levels rely on.
    clip.attack = clip.release = 0.0f;
    return std::make_shared<window::ClipSamples>(window::ClipSamples::synthesise(clip, kRate));
}

engine::VoiceStart start(float volume, float pitch = 1.0f, bool loop = true) {
    engine::VoiceStart s;
    s.volume = volume;
    s.pitch = pitch;
    s.loop = loop;
    return s;
}

std::vector<float> render(window::VoiceMix& mix, int frames) {
    // Two floats a frame, left then right. The buffer starts at zero, so the result is the same
    // whether mix() adds to it or overwrites it.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 0.0f);
    mix.mix(out.data(), frames);
    return out;
}

float rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * static_cast<double>(v);
    return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

int crossings(const std::vector<float>& stereo) {
    int n = 0;
    // Steps by two to compare left samples only; a sine changes sign twice in each period.
    for (std::size_t i = 2; i < stereo.size(); i += 2) n += (stereo[i - 2] < 0.0f) != (stereo[i] < 0.0f);
    return n;
}

TEST(VoiceMix, HalfTheVolumeIsHalfTheLevel) {
    window::VoiceMix full(kRate), half(kRate);
    full.play(1, tone(1.0f), start(1.0f));
    half.play(1, tone(1.0f), start(0.5f));
    const float a = rms(render(full, kRate / 4)), b = rms(render(half, kRate / 4));
    // A sine of amplitude 0.5 has a root mean square of 0.5 / sqrt(2), about 0.354.
    EXPECT_NEAR(a, 0.5f / std::sqrt(2.0f), 0.01f);
    EXPECT_NEAR(b / a, 0.5f, 0.01f);
}

TEST(VoiceMix, PitchScalesTheFrequency) {
    window::VoiceMix normal(kRate), up(kRate), down(kRate);
    normal.play(1, tone(1.0f), start(1.0f, 1.0f));
    up.play(1, tone(1.0f), start(1.0f, 2.0f));
    down.play(1, tone(1.0f), start(1.0f, 0.5f));
    const int n = crossings(render(normal, kRate / 10));
    EXPECT_NEAR(n, 200, 2);  // 1 kHz for a tenth of a second
    EXPECT_NEAR(crossings(render(up, kRate / 10)), 2 * n, 3);
    EXPECT_NEAR(crossings(render(down, kRate / 10)), n / 2, 2);
}

TEST(VoiceMix, AClipEndsUnlessItLoops) {
    window::VoiceMix mix(kRate);
    mix.play(1, tone(0.01f), start(1.0f, 1.0f, false));
    mix.play(2, tone(0.01f), start(1.0f, 1.0f, true));
    // 960 frames against clips of 480: the voice that doesn't loop has ended and is no longer
    // counted.
    render(mix, kRate / 50);  // two clip lengths
    EXPECT_EQ(mix.voices(), 1u);
    EXPECT_GT(rms(render(mix, 480)), 0.3f);
}

TEST(VoiceMix, PausedAndStoppedVoicesAreSilentAndAPausedOneGoesOnWhereItWas) {
    window::VoiceMix mix(kRate);
    mix.play(1, tone(1.0f), start(1.0f));
    const std::vector<float> first = render(mix, 100);
    mix.pause(1, true);
    // Exactly zero: a pause cuts at once, with no fade running into the next buffer.
    EXPECT_EQ(rms(render(mix, 480)), 0.0f);
    mix.pause(1, false);
    const std::vector<float> next = render(mix, 1);
    window::VoiceMix straight(kRate);
    straight.play(1, tone(1.0f), start(1.0f));
    const std::vector<float> both = render(straight, 101);
    // Frame 100 is the first after the pause, and its left sample is at 2 x 100 = 200 in the
    // unbroken render.
    EXPECT_FLOAT_EQ(next[0], both[200]);
    mix.stop(1);
    EXPECT_EQ(rms(render(mix, 480)), 0.0f);
    EXPECT_EQ(mix.voices(), 0u);
}

TEST(VoiceMix, AVolumeChangeGlidesAcrossOneBuffer) {
    window::VoiceMix mix(kRate);
    mix.play(1, tone(1.0f), start(1.0f));
    const float before = rms(render(mix, 960));
    mix.setVolume(1, 0.0f);
    const float during = rms(render(mix, 960));
    // An even glide from full to nothing gives 1 / sqrt(3), about 0.58 of the level before. The
    // bounds rule out a sudden cut, near 0, and a change that waits for the next buffer, near 1.
    EXPECT_GT(during, 0.2f * before);
    EXPECT_LT(during, 0.8f * before);
    EXPECT_EQ(rms(render(mix, 960)), 0.0f);
}

TEST(ClipSamples, ASynthesisedClipLastsItsLength) {
    EXPECT_EQ(tone(0.5f)->samples.size(), static_cast<std::size_t>(kRate / 2));
    engine::AudioClip endless;
    // No sample count can hold an endless clip, so the result must be empty instead of an attempt
    // to fill it.
    endless.length = INFINITY;
    EXPECT_TRUE(window::ClipSamples::synthesise(endless, kRate).samples.empty());
}

}  // namespace
