// Opening the sound device: a window run never fails for want of a sound card.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Logger.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(AudioDeviceTest, SystemDeviceOpensOrFallsBackToASilentOneAfterOneWarning) {
    eng::Logger::ClearCapture();
    auto device = eng::AudioDevice::Open(eng::AudioDeviceKind::System);
    ASSERT_TRUE(device);
    // With no sound card (as on a build machine) the fallback is a device we render and discard.
    if (device->RendersOnDemand()) {
        EXPECT_EQ(eng::Logger::Count(eng::LogType::Warning), 1);
        EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Warning, "No sound device"));
    } else {
        EXPECT_EQ(eng::Logger::Count(eng::LogType::Warning), 0);
    }
    EXPECT_EQ(eng::Logger::Count(eng::LogType::Error), 0);
    // Either way a sound plays and reports its progress.
    eng::AudioClip clip("tick", std::vector<float>(4800, 0.25f), eng::AudioDevice::kSampleRate);
    device->Play(0, clip, true, 0.0);
    EXPECT_TRUE(device->Busy(0));
    device->Stop(0);
    EXPECT_FALSE(device->Busy(0));
}

TEST(AudioDeviceTest, TwoLoopbackDevicesRenderIndependently) {
    auto a = eng::AudioDevice::Open(eng::AudioDeviceKind::Loopback);
    auto b = eng::AudioDevice::Open(eng::AudioDeviceKind::Loopback);
    ASSERT_TRUE(a && b);
    eng::AudioClip clip("dc", std::vector<float>(4800, 0.5f), eng::AudioDevice::kSampleRate);
    a->Play(0, clip, false, 0.0);
    std::vector<float> outA(1600), outB(1600, 1.0f);
    b->Render(outB.data(), 800);
    a->Render(outA.data(), 800);
    EXPECT_GT(outA[800], 0.1f);
    for (float s : outB) ASSERT_EQ(s, 0.0f);
}

}  // namespace
