/*
 * Drives audio sources through the mixer into a backend that only records, then checks what a
 * listener would have heard. Tests change the source, listener or mixer, run frames so that the
 * change reaches the backend, and read the voice record for volume, pause state and number of
 * starts. State held by the source itself, such as its time or whether it is playing, can be read
 * without running a frame. The last tests cover type registration and the samples of a synthesised
 * clip.
 */
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

AudioClipRef clipOf(std::string name, float seconds) {
    AudioClip clip;
    clip.name = std::move(name);
    clip.length = seconds;
    return makeAsset<AudioClip>(clip);
}

// A camera with a listener and one silent-at-start source playing a one-second clip.
struct AudioWorld {
    Engine engine;
    std::shared_ptr<NullAudioBackend> backend = std::make_shared<NullAudioBackend>();
    // Members are initialised in the order they are declared, and each of these needs the ones
    // above it: the mixer takes the engine and backend, and the objects need the scene. Keep the
    // order.
    AudioMixer& mixer = AudioMixer::install(engine, backend);
    AudioListener& listener = engine.scene().createObject("Camera").addComponent<AudioListener>();
    AudioSource& source = makeSource();

    AudioSource& makeSource() {
        AudioSource& s = engine.scene().createObject("Horn").addComponent<AudioSource>();
        s.setPlayOnAwake(false);
        s.setClip(clipOf("horn", 1.0f));
        return s;
    }
    // Finds the backend's record through the voice that the mixer assigned to the source. Run at
    // least one frame after play before calling this.
    const NullAudioBackend::VoiceRecord& voice() const {
        const auto* v = backend->voice(mixer.voiceOf(source));
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value. The static empty record lets the test go on and fail on its own checks
        // instead of dereferencing null.
        EXPECT_NE(v, nullptr) << "the source never reached the backend";
        static const NullAudioBackend::VoiceRecord kNone;
        return v ? *v : kNone;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
};

// heard is the volume the backend should receive once clamping and mute have been applied.
struct VolumeCase {
    const char* name;
    float volume;
    bool mute;
    float heard;
};

class VolumeBeforePlay : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(VolumeBeforePlay, IsWhatTheBackendPlays) {
    AudioWorld w;
    w.source.setVolume(GetParam().volume);
    w.source.setMute(GetParam().mute);
    w.source.play();
    w.frames(1);
    // Holds for the muted and zero-volume rows too: a silent source still occupies a sounding
    // voice.
    EXPECT_TRUE(w.voice().sounding);
    EXPECT_FLOAT_EQ(w.voice().volume, GetParam().heard);
    EXPECT_EQ(w.voice().clip, "horn");
    EXPECT_EQ(w.voice().label, "/Horn");
}

// Volumes are clamped to the range 0 to 1, so 1.7 is heard as 1 and -0.5 as 0. Mute gives 0
// whatever the volume is.
INSTANTIATE_TEST_SUITE_P(Audio, VolumeBeforePlay,
                         ::testing::Values(VolumeCase{"Set", 0.4f, false, 0.4f},
                                           VolumeCase{"AboveOne", 1.7f, false, 1.0f},
                                           VolumeCase{"Negative", -0.5f, false, 0.0f},
                                           VolumeCase{"Muted", 0.8f, true, 0.0f}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(AudioMixer, VolumeChangedWhilePlayingReachesTheVoice) {
    AudioWorld w;
    w.source.play();
    w.frames(1);
    w.source.setVolume(0.25f);
    w.frames(1);
    EXPECT_FLOAT_EQ(w.voice().volume, 0.25f);
    EXPECT_EQ(w.voice().starts, 1) << "a volume change does not restart the voice";
}

TEST(AudioListener, DisabledListenerSilencesAndEnablingRestores) {
    AudioWorld w;
    w.source.setVolume(0.6f);
    w.source.play();
    w.frames(1);
    ASSERT_FLOAT_EQ(w.voice().volume, 0.6f);

    w.listener.setEnabled(false);
    w.frames(1);
    EXPECT_FLOAT_EQ(w.voice().volume, 0.0f);
    // The mixer's own figure drops as well, so the silence is computed there and not merely
    // recorded by the backend.
    EXPECT_FLOAT_EQ(w.mixer.effectiveVolume(w.source), 0.0f);
    EXPECT_TRUE(w.source.isPlaying()) << "silenced, not stopped";

    w.listener.setEnabled(true);
    w.frames(1);
    // The source kept its own volume of 0.6 while silenced, so nothing has to be set again.
    EXPECT_FLOAT_EQ(w.voice().volume, 0.6f);
}

TEST(AudioListener, NoListenerAtAllMeansSilence) {
    AudioWorld w;
    // Destroys the object that owns the listener, so w.listener must not be used after this line.
    w.listener.object().destroy();
    w.source.play();
    w.frames(1);
    EXPECT_FALSE(w.mixer.listening());
    EXPECT_FLOAT_EQ(w.voice().volume, 0.0f);
}

TEST(AudioMixer, MasterVolumeAndGlobalPause) {
    AudioWorld w;
    w.source.setVolume(0.5f);
    w.source.play();
    w.mixer.setMasterVolume(0.5f);
    w.frames(1);
    // Source and master volume multiply: 0.5 x 0.5 = 0.25.
    EXPECT_FLOAT_EQ(w.voice().volume, 0.25f);

    w.mixer.setPaused(true);
    // Taken after one played frame, so the time is above zero and a reset to zero would be noticed
    // too.
    const float before = w.source.time();
    w.frames(10);
    EXPECT_TRUE(w.voice().paused);
    EXPECT_FLOAT_EQ(w.source.time(), before) << "a paused mixer holds every source";
    w.mixer.setPaused(false);
    w.frames(1);
    EXPECT_FALSE(w.voice().paused);
    EXPECT_GT(w.source.time(), before);
}

TEST(AudioSource, PauseThenPlayResumesWhereItPaused) {
    AudioWorld w;
    w.source.play();
    w.frames(30);
    const float pausedAt = w.source.time();
    // 30 frames of 1/60 s at normal pitch.
    EXPECT_NEAR(pausedAt, 0.5f, 1e-3f);

    w.source.pause();
    // Half a second passes while paused. Had the time kept running, the one-second clip would be
    // at its end.
    w.frames(30);
    EXPECT_FALSE(w.source.isPlaying());
    EXPECT_TRUE(w.source.isPaused());
    EXPECT_TRUE(w.voice().paused);
    EXPECT_FLOAT_EQ(w.source.time(), pausedAt);

    w.source.play();
    w.frames(6);
    EXPECT_TRUE(w.source.isPlaying());
    // 6 frames add 0.1 s to the point of the pause, and the paused half second is not counted.
    EXPECT_NEAR(w.source.time(), pausedAt + 0.1f, 1e-3f);
    EXPECT_FALSE(w.voice().paused);
    EXPECT_EQ(w.voice().starts, 1) << "resuming is not a new start";
}

TEST(AudioSource, UnPauseResumesOnlyAPausedSource) {
    AudioWorld w;
    // The source has never played, so there is no pause to undo and this must not start it.
    w.source.unPause();
    EXPECT_FALSE(w.source.isPlaying());
    w.source.play();
    w.frames(3);
    w.source.pause();
    w.source.unPause();
    EXPECT_TRUE(w.source.isPlaying());
    // Playback continued from the 3 frames already played; starting over would have put the time
    // back to zero.
    EXPECT_GT(w.source.time(), 0.0f);
}

TEST(AudioSource, PlayOnAPlayingSourceRestartsIt) {
    AudioWorld w;
    w.source.play();
    w.frames(30);
    w.source.play();
    // The source rewinds at once, but the backend learns of the new start only through the next
    // frame, so the start count is read after it.
    EXPECT_FLOAT_EQ(w.source.time(), 0.0f);
    w.frames(1);
    EXPECT_EQ(w.voice().starts, 2);
    EXPECT_TRUE(w.voice().sounding);
}

// One row of the table below: loop and pitch settings, how long to run, and whether the source
// should still be playing.
struct EndCase {
    const char* name;
    bool loop;
    float pitch;
    int frames;
    bool playing;
};

class ClipEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(ClipEnd, NonLoopingSourceStopsAfterItsLengthAtItsPitch) {
    AudioWorld w;
    w.source.setLoop(GetParam().loop);
    w.source.setPitch(GetParam().pitch);
    w.source.play();
    w.frames(GetParam().frames);
    EXPECT_EQ(w.source.isPlaying(), GetParam().playing);
    EXPECT_EQ(w.voice().sounding, GetParam().playing);
    // A looping source wraps and a finished one does not stay at its end, so the time remains
    // below the clip length in every row.
    EXPECT_LT(w.source.time(), 1.0f);
}

// The clip position is frames / 60 x pitch, and the clip ends at 1 s. 58 frames reach 0.97 and
// still play, 61 pass the end at 1.02, and double pitch passes it in 31 frames at 1.03. Half pitch
// has only reached 0.83 after 100 frames, and the loop is in its third round at 2.5.
INSTANTIATE_TEST_SUITE_P(Audio, ClipEnd,
                         ::testing::Values(EndCase{"BeforeTheEnd", false, 1.0f, 58, true},
                                           EndCase{"AfterTheEnd", false, 1.0f, 61, false},
                                           EndCase{"DoublePitchEndsAtHalf", false, 2.0f, 31, false},
                                           EndCase{"HalfPitchRunsLonger", false, 0.5f, 100, true},
                                           EndCase{"LoopKeepsGoing", true, 1.0f, 150, true}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(AudioSource, DeactivationStopsAndPlayOnAwakePlaysOnActivation) {
    AudioWorld w;
    w.source.play();
    w.frames(1);
    w.source.object().setActive(false);
    w.frames(1);
    EXPECT_FALSE(w.source.isPlaying());
    // Asks the backend for a total, which shows that the voice was stopped there and not just
    // forgotten by the source.
    EXPECT_EQ(w.backend->soundingCount(), 0u);

    // Set while the object is inactive, so that the next activation finds it and plays without a
    // call to play.
    w.source.setPlayOnAwake(true);
    w.source.object().setActive(true);
    w.frames(1);
    EXPECT_TRUE(w.source.isPlaying());
    EXPECT_TRUE(w.voice().sounding);
}

TEST(AudioSource, PlayOnAnInactiveSourceIsRefusedWithALogLine) {
    AudioWorld w;
    // Disables only the component; its object stays active, and that is already enough for play to
    // be refused.
    w.source.setEnabled(false);
    w.source.play();
    EXPECT_FALSE(w.source.isPlaying());
    EXPECT_TRUE(w.engine.log().contains("disabled audio source"));
}

TEST(AudioTypes, RegisterTheirNamesAndFields) {
    TypeRegistry registry;
    registerAudioTypes(registry);
    const ComponentType* source = registry.find("AudioSource");
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->findField("clip"), nullptr);
    EXPECT_EQ(source->findField("clip")->kind, FieldKind::Asset);
    EXPECT_EQ(source->findField("clip")->assetType, "AudioClip");
    EXPECT_NE(source->findOperation("play"), nullptr);
    EXPECT_NE(registry.find("AudioListener"), nullptr);
}

TEST(AudioClip, SynthesisedToneStaysInRangeAndIsSilentOutside) {
    AudioClip clip;
    clip.length = 0.5f;
    clip.amplitude = 0.8f;
    float peak = 0.0f;
    // Steps of 0.0005 s cover 0 to 0.4995 s, which stays just inside the half-second clip.
    for (int i = 0; i < 1000; ++i)
        peak = std::max(peak, std::abs(clip.sample(static_cast<float>(i) * 0.0005f)));
    // The lower bound rules out a clip that is silent throughout, which would satisfy the upper
    // bound by itself.
    EXPECT_GT(peak, 0.5f);
    EXPECT_LE(peak, 0.8f);
    EXPECT_FLOAT_EQ(clip.sample(0.6f), 0.0f);
}

}  // namespace
