/*
 * Builds the humanoid's clips from sine formulas instead of stored keyframes and wires them into
 * animator controllers. Each clip is an AnimationClip holding a name, a length, a loop flag and a
 * pose function that turns a time into bone rotations and, in several clips, a hip offset. The
 * public accessors keep what the Make functions return in local statics, and MakeController fills
 * its states from those accessors. MakeTriggerController wraps a clip passed in by the caller
 * instead.
 */
#include "engine/anim/HumanoidClips.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace eng {

namespace {

// Channels, in BoneNames() order.
enum Bone {
    // The values double as channel indices into BoneNames(), so a bone added or moved here needs
    // the same change there, or rotations land on the wrong bone.
    Hips,
    Spine,
    Head,
    UpperArmL,
    LowerArmL,
    UpperArmR,
    LowerArmR,
    UpperLegL,
    LowerLegL,
    UpperLegR,
    LowerLegR
};

// One full turn in radians: sin(kTau * t / T) repeats every T seconds, and a loop joins without a
// jump when its length holds a whole number of such periods.
constexpr float kTau = 6.28318530718f;
constexpr float kPi = 3.14159265359f;

// Angles in degrees, engine order. On a hanging limb +X swings it backward, -X forward; +Z moves it
// toward the character's right, so arms go out with -Z on the left and +Z on the right.
void Rotate(AnimationPose& pose, Bone bone, float x, float y = 0.0f, float z = 0.0f) {
    // Angles left out go in as zero, so all the axes a bone needs belong in one call.
    pose.SetRotation(bone, Transform::Euler({x, y, z}));
}

// 0 at both ends, 1 in the middle of [a, b], smooth in between; 0 outside.
float Bump(float p, float a, float b) {
    // Also keeps an empty range from dividing by zero: with a equal to b, one of the two tests
    // holds for every number p.
    if (p <= a || p >= b) return 0.0f;
    // Squaring the half sine makes the slope zero at both ends, so motion starts and stops gently.
    // A quarter of the way in, sin(45°)² gives 0.5.
    float s = std::sin(kPi * (p - a) / (b - a));
    return s * s;
}

// Fades a one-shot clip in from rest and back out to it, so it joins the states around it.
float Envelope(float t, float length, float in, float out) {
    // Both fade times must be above zero. The two ramps are smoothed and multiplied: with length
    // 1.6, in 0.25 and out 0.3, t = 0.125 gives a = 0.5, b = 1 and a result of 0.5; from 0.25 to
    // 1.3 the result is 1.
    float a = std::clamp(t / in, 0.0f, 1.0f), b = std::clamp((length - t) / out, 0.0f, 1.0f);
    return a * a * (3.0f - 2.0f * a) * b * b * (3.0f - 2.0f * b);
}

HumanoidClips::Clip Make(const char* name, float length, bool loop, AnimationClip::PoseFunction pose) {
    return std::make_shared<AnimationClip>(name, length, loop, HumanoidClips::BoneNames(), std::move(pose));
}

HumanoidClips::Clip MakeIdle() {
    return Make("Idle", 3.0f, true, [](float t, AnimationPose& pose) {
        // One breath per loop. The head hangs under the spine and tips the other way, so at s = 1
        // it pitches only 0.5 degrees in total.
        float s = std::sin(kTau * t / 3.0f);
        Rotate(pose, Spine, 1.5f * s);
        Rotate(pose, Head, -1.0f * s);
        Rotate(pose, UpperArmL, 0.0f, 0.0f, -4.0f - 1.5f * s);
        Rotate(pose, UpperArmR, 0.0f, 0.0f, 4.0f + 1.5f * s);
        Rotate(pose, LowerArmL, -8.0f);
        Rotate(pose, LowerArmR, -8.0f);
    });
}

HumanoidClips::Clip MakeWalk() {
    // Built without Make, because Make returns a pointer to a const clip and the foot step events
    // still have to be added.
    auto clip = std::make_shared<AnimationClip>(
        "Walk", 0.9f, true, HumanoidClips::BoneNames(), [](float t, AnimationPose& pose) {
            // One loop is one full stride of two steps. At t = 0.225 the phase is a quarter turn,
            // so s = 1 and the legs are 28 degrees either side of straight down, left in front.
            float phase = kTau * t / 0.9f;
            float s = std::sin(phase), c = std::cos(phase);
            // s > 0: left leg ahead, right arm ahead; the left heel lands at s = 1, the right at s = -1.
            Rotate(pose, UpperLegL, -28.0f * s);
            Rotate(pose, UpperLegR, 28.0f * s);
            // The left thigh moves forward while s rises, which is while c is positive. The knee
            // bends 40 degrees in mid swing and is back to 5 when the heel lands; the right leg
            // does the same half a loop later.
            Rotate(pose, LowerLegL, 5.0f + 35.0f * std::max(0.0f, c));  // knee folds while the leg swings
            Rotate(pose, LowerLegR, 5.0f + 35.0f * std::max(0.0f, -c));
            Rotate(pose, UpperArmL, 22.0f * s, 0.0f, -5.0f);
            Rotate(pose, UpperArmR, -22.0f * s, 0.0f, 5.0f);
            // Each elbow bends further, from 12 to 24 degrees, only while its own arm is in front.
            Rotate(pose, LowerArmL, -12.0f - 12.0f * std::max(0.0f, -s));
            Rotate(pose, LowerArmR, -12.0f - 12.0f * std::max(0.0f, s));
            // The turns add up down the chain: hips 6, spine -10 and head 4 times s come to about
            // zero, so the shoulders turn against the hips while the face keeps pointing ahead.
            Rotate(pose, Hips, 0.0f, 6.0f * s);
            Rotate(pose, Spine, 2.0f, -10.0f * s);
            Rotate(pose, Head, 2.0f, 4.0f * s);
            // Lowest at each contact, highest over the standing leg.
            pose.SetOffset(Hips, {0.0f, 0.03f * (c * c - 0.5f), 0.0f});
        });
    // Event times are fractions of the loop and must follow the pose: at 0.25 s is 1 and the left
    // heel lands, at 0.75 s is -1 and the right one does.
    clip->AddEvent(0.25f, "FootStep");
    clip->AddEvent(0.75f, "FootStep");
    return clip;
}

HumanoidClips::Clip MakeFalling() {
    return Make("Falling", 0.8f, true, [](float t, AnimationPose& pose) {
        float phase = kTau * t / 0.8f;
        // The fixed shifts of 1 and 2 radians and the mix of sine and cosine keep the arms from
        // moving as mirror images. Every wave runs a whole number of times in 0.8 s, so the loop
        // still closes.
        Rotate(pose, UpperArmL, 20.0f * std::sin(phase + 1.0f), 0.0f, -140.0f + 25.0f * std::sin(phase));
        Rotate(pose, UpperArmR, -20.0f * std::sin(phase + 2.0f), 0.0f, 140.0f - 25.0f * std::cos(phase));
        Rotate(pose, LowerArmL, -30.0f - 20.0f * std::sin(2.0f * phase));
        Rotate(pose, LowerArmR, -30.0f - 20.0f * std::cos(2.0f * phase));
        // The thighs scissor in opposite directions between -40 and 20 degrees, while the knees
        // stay between 5 and 55 and so never bend the wrong way.
        Rotate(pose, UpperLegL, -10.0f - 30.0f * std::sin(phase));
        Rotate(pose, UpperLegR, -10.0f + 30.0f * std::sin(phase));
        Rotate(pose, LowerLegL, 30.0f + 25.0f * std::sin(phase + 1.0f));
        Rotate(pose, LowerLegR, 30.0f - 25.0f * std::sin(phase + 1.0f));
        Rotate(pose, Spine, -10.0f + 5.0f * std::sin(2.0f * phase));
        Rotate(pose, Head, -15.0f, 10.0f * std::sin(phase));
    });
}

HumanoidClips::Clip MakeLookDown() {
    return Make("LookDown", 2.0f, true, [](float t, AnimationPose& pose) {
        float s = std::sin(kTau * t / 2.0f);
        // Spine and head pitch add up and sway in step, so the head tips between 48 and 58 degrees
        // in all.
        Rotate(pose, Spine, 18.0f + 2.0f * s);
        Rotate(pose, Head, 35.0f + 3.0f * s, 8.0f * std::sin(kTau * t / 4.0f));
        Rotate(pose, UpperArmL, -10.0f, 0.0f, -8.0f);
        Rotate(pose, UpperArmR, -10.0f, 0.0f, 8.0f);
        Rotate(pose, LowerArmL, -20.0f);
        Rotate(pose, LowerArmR, -20.0f);
        Rotate(pose, UpperLegL, -5.0f);
        Rotate(pose, UpperLegR, -5.0f);
        Rotate(pose, LowerLegL, 8.0f);
        Rotate(pose, LowerLegR, 8.0f);
        pose.SetOffset(Hips, {0.0f, -0.01f, 0.0f});
    });
}

HumanoidClips::Clip MakeDance() {
    return Make("Dance", 1.0f, true, [](float t, AnimationPose& pose) {
        float phase = kTau * t;
        // bounce equals sin² of the phase: it runs twice per loop and peaks at t = 0.25 and 0.75,
        // when the hips are furthest to either side.
        float s = std::sin(phase), bounce = 0.5f - 0.5f * std::cos(2.0f * phase);
        Rotate(pose, Hips, 0.0f, 0.0f, 10.0f * s);
        // Leans against the hips, leaving the chest at -4 * s; the head then tips back the other
        // way to 4 * s.
        Rotate(pose, Spine, -5.0f, 0.0f, -14.0f * s);
        Rotate(pose, Head, -5.0f, 0.0f, 8.0f * s);
        // The sway term has the same sign on both arms, so they tip to one side together instead
        // of opening and closing: at s = 1 they stand at -160 and 100.
        Rotate(pose, UpperArmL, -20.0f, 0.0f, -130.0f - 30.0f * s);
        Rotate(pose, UpperArmR, -20.0f, 0.0f, 130.0f - 30.0f * s);
        Rotate(pose, LowerArmL, -40.0f - 30.0f * std::sin(2.0f * phase));
        Rotate(pose, LowerArmR, -40.0f + 30.0f * std::sin(2.0f * phase));
        Rotate(pose, UpperLegL, -10.0f - 10.0f * bounce);
        Rotate(pose, UpperLegR, -10.0f - 10.0f * bounce);
        Rotate(pose, LowerLegL, 5.0f + 20.0f * bounce);
        Rotate(pose, LowerLegR, 5.0f + 20.0f * bounce);
        pose.SetOffset(Hips, {0.0f, -0.03f * bounce, 0.0f});
    });
}

HumanoidClips::Clip MakeScared() {
    return Make("Scared", 0.4f, true, [](float t, AnimationPose& pose) {
        // A shiver of 2.5 cycles per second, only a few degrees wide, on top of a fixed crouch.
        float tremble = std::sin(kTau * t / 0.4f);
        Rotate(pose, Spine, 22.0f + 1.5f * tremble);
        Rotate(pose, Head, 15.0f + 2.0f * tremble);
        // Forearms up in front of the face.
        Rotate(pose, UpperArmL, -85.0f + 3.0f * tremble, 0.0f, 15.0f);
        // The tremble has the opposite sign here, so the arms shake against each other: at tremble
        // = 1 the left is at -82 and the right at -88.
        Rotate(pose, UpperArmR, -85.0f - 3.0f * tremble, 0.0f, -15.0f);
        Rotate(pose, LowerArmL, -95.0f);
        Rotate(pose, LowerArmR, -95.0f);
        Rotate(pose, UpperLegL, -25.0f);
        Rotate(pose, UpperLegR, -25.0f);
        Rotate(pose, LowerLegL, 40.0f);
        Rotate(pose, LowerLegR, 40.0f);
        // The hips sink because the bent thighs and knees shorten the legs; change these values
        // together or the feet leave the ground.
        pose.SetOffset(Hips, {0.0f, -0.07f, -0.03f});
    });
}

HumanoidClips::Clip MakeCheer(int variant) {
    // Clip names count from 1 while variants count from 0, so variant 0 is "Cheer1". The default
    // case takes 2 and anything else.
    switch (variant) {
    case 0:
        return Make("Cheer1", 1.6f, false, [](float t, AnimationPose& pose) {
            // Every angle and offset below is multiplied by e, so the clip begins and ends exactly
            // at rest. A new term without it would make the pose jump at the ends.
            float e = Envelope(t, 1.6f, 0.25f, 0.3f);
            // Only the positive half of the wave is kept: four pumps in 1.6 s, each lasting 0.2 s
            // and followed by a 0.2 s hold. A pump takes the arms from 165 down to 153 degrees and
            // bends the elbows from 20 to 45.
            float pump = std::max(0.0f, std::sin(kTau * t / 0.4f));
            Rotate(pose, UpperArmL, 0.0f, 0.0f, e * (-165.0f + 12.0f * pump));
            Rotate(pose, UpperArmR, 0.0f, 0.0f, e * (165.0f - 12.0f * pump));
            Rotate(pose, LowerArmL, e * (-20.0f - 25.0f * pump));
            Rotate(pose, LowerArmR, e * (-20.0f - 25.0f * pump));
            Rotate(pose, Spine, e * -8.0f);
            Rotate(pose, Head, e * -15.0f);
            pose.SetOffset(Hips, {0.0f, e * 0.04f * pump, 0.0f});
        });
    case 1:
        return Make("Cheer2", 1.8f, false, [](float t, AnimationPose& pose) {
            float e = Envelope(t, 1.8f, 0.25f, 0.35f);
            // The full wave is used here, so the raised arm swings both ways, from -125 to -175
            // degrees, four times in 1.8 s.
            float pump = std::sin(kTau * t / 0.45f);
            Rotate(pose, UpperArmR, e * (-150.0f + 25.0f * pump), 0.0f, e * 10.0f);
            Rotate(pose, LowerArmR, e * (-60.0f + 40.0f * pump));
            Rotate(pose, UpperArmL, 0.0f, 0.0f, e * -35.0f);  // hand on the hip
            Rotate(pose, LowerArmL, e * -90.0f, 0.0f, e * 20.0f);
            Rotate(pose, Spine, e * -5.0f, 0.0f, e * -6.0f);
            Rotate(pose, Head, e * -10.0f, 0.0f, e * 5.0f * pump);
        });
    default:
        return Make("Cheer3", 1.5f, false, [](float t, AnimationPose& pose) {
            float e = Envelope(t, 1.5f, 0.2f, 0.3f);
            // Two hops, from 0 to 0.375 s and from 0.75 to 1.125 s, with a pause on the ground
            // after each.
            float hop = std::max(0.0f, std::sin(kTau * t / 0.75f));
            // Runs twice as fast as the hop, so the arms' Z angle, before the envelope, is 35
            // degrees at take-off and 20 at the top of the hop (t = 0.1875).
            float clap = 0.5f + 0.5f * std::cos(kTau * t / 0.375f);
            Rotate(pose, UpperArmL, e * -160.0f, 0.0f, e * (-20.0f - 15.0f * clap));
            Rotate(pose, UpperArmR, e * -160.0f, 0.0f, e * (20.0f + 15.0f * clap));
            Rotate(pose, LowerArmL, e * -15.0f);
            Rotate(pose, LowerArmR, e * -15.0f);
            // The legs tuck only while hop is above zero, so they are straight again at every
            // landing.
            Rotate(pose, UpperLegL, e * -25.0f * hop);
            Rotate(pose, UpperLegR, e * -25.0f * hop);
            Rotate(pose, LowerLegL, e * 45.0f * hop);
            Rotate(pose, LowerLegR, e * 45.0f * hop);
            pose.SetOffset(Hips, {0.0f, e * 0.12f * hop, 0.0f});
        });
    }
}

HumanoidClips::Clip MakeJump() {
    return Make("Jump", 0.9f, false, [](float t, AnimationPose& pose) {
        // Progress from 0 to 1. No Envelope is needed, since each Bump below is already zero at
        // both ends of the clip.
        float p = t / 0.9f;
        // The crouch peaks before take-off (p = 0.175) and on landing (p = 0.85); the flight peaks
        // at p = 0.525. The ranges overlap from 0.25 to 0.35 and from 0.7 to 0.8 so one pose
        // blends into the other, while the two crouches never overlap and their sum stays within
        // 1.
        float crouch = Bump(p, 0.0f, 0.35f) + Bump(p, 0.7f, 1.0f), air = Bump(p, 0.25f, 0.8f);
        Rotate(pose, UpperLegL, -50.0f * crouch - 20.0f * air);
        Rotate(pose, UpperLegR, -50.0f * crouch - 20.0f * air);
        Rotate(pose, LowerLegL, 80.0f * crouch + 30.0f * air);
        Rotate(pose, LowerLegR, 80.0f * crouch + 30.0f * air);
        Rotate(pose, Spine, 20.0f * crouch);
        // The arms swing back 30 degrees in the crouch, then forward and up to 150 in the air.
        Rotate(pose, UpperArmL, 30.0f * crouch - 150.0f * air, 0.0f, -10.0f * air);
        Rotate(pose, UpperArmR, 30.0f * crouch - 150.0f * air, 0.0f, 10.0f * air);
        pose.SetOffset(Hips, {0.0f, -0.18f * crouch + 0.3f * air, 0.0f});
    });
}

}  // namespace

const std::vector<std::string>& HumanoidClips::BoneNames() {
    static const std::vector<std::string> kNames = {"Hips",       "Spine",      "Head",       "UpperArm_L",
                                                    "LowerArm_L", "UpperArm_R", "LowerArm_R", "UpperLeg_L",
                                                    "LowerLeg_L", "UpperLeg_R", "LowerLeg_R"};
    return kNames;
}

// Clips are pure functions of time: one shared instance each serves every character.
HumanoidClips::Clip HumanoidClips::Idle() {
    // A local static is initialised once even when several threads make the first call; the
    // accessors below rely on the same rule.
    static const Clip clip = MakeIdle();
    return clip;
}
HumanoidClips::Clip HumanoidClips::Walk() {
    static const Clip clip = MakeWalk();
    return clip;
}
HumanoidClips::Clip HumanoidClips::Falling() {
    static const Clip clip = MakeFalling();
    return clip;
}
HumanoidClips::Clip HumanoidClips::LookDown() {
    static const Clip clip = MakeLookDown();
    return clip;
}
HumanoidClips::Clip HumanoidClips::Dance() {
    static const Clip clip = MakeDance();
    return clip;
}
HumanoidClips::Clip HumanoidClips::Scared() {
    static const Clip clip = MakeScared();
    return clip;
}
HumanoidClips::Clip HumanoidClips::Cheer(int variant) {
    // The first call builds all three, whichever is asked for. Variants out of range are clamped:
    // -4 gives Cheer1 and 7 gives Cheer3.
    static const Clip clips[3] = {MakeCheer(0), MakeCheer(1), MakeCheer(2)};
    return clips[std::clamp(variant, 0, 2)];
}
HumanoidClips::Clip HumanoidClips::Jump() {
    static const Clip clip = MakeJump();
    return clip;
}

std::shared_ptr<AnimatorController> HumanoidClips::MakeController() {
    auto c = std::make_shared<AnimatorController>();
    c->SetName("Humanoid");
    // The conditions further down refer to these parameters by the same strings, so a rename has
    // to be made in both places.
    c->AddFloat("Speed", 0.0f);
    c->AddInt("RandomInt", 0);
    c->AddTrigger("Jump");
    c->AddTrigger("Cheer");
    c->AddTrigger("Dance");
    c->AddTrigger("Scared");
    c->AddBool("IsFalling", false);

    c->AddState("Idle", Idle());
    c->AddState("Walk", Walk());
    c->AddState("Falling", Falling());
    c->AddState("LookDown", LookDown());
    c->AddState("Dance", Dance());
    c->AddState("Scared", Scared());
    for (int v = 0; v < 3; ++v) c->AddState("Cheer" + std::to_string(v + 1), Cheer(v));
    c->AddState("Jump", Jump());
    c->defaultState = "Idle";

    // A steady condition must not restart the state it leads to every frame; a trigger may, so a
    // repeated trigger is used up instead of waiting to fire the moment the state is left.
    c->AddAnyStateTransition("Falling", 0.2f).When(AnimatorCondition::BoolEquals("IsFalling", true));
    // Returns the transition by reference so that a caller can chain a further condition onto the
    // trigger.
    auto byTrigger = [&](const std::string& to, const std::string& trigger,
                         float duration) -> AnimatorTransition& {
        AnimatorTransition& t =
            c->AddAnyStateTransition(to, duration).When(AnimatorCondition::Trigger(trigger));
        t.canTransitionToSelf = true;
        return t;
    };
    byTrigger("Jump", "Jump", 0.1f);
    // Order matters: the two cheers that also test RandomInt come before the plain one, which
    // needs only the trigger and would otherwise take every cheer. With RandomInt at 2, Cheer2
    // fails its test and Cheer3 plays; with 0 or 5 both fail and Cheer1 plays.
    byTrigger("Cheer2", "Cheer", 0.2f).When(AnimatorCondition::IntEquals("RandomInt", 1));
    byTrigger("Cheer3", "Cheer", 0.2f).When(AnimatorCondition::IntEquals("RandomInt", 2));
    byTrigger("Cheer1", "Cheer", 0.2f);
    byTrigger("Dance", "Dance", 0.2f);
    byTrigger("Scared", "Scared", 0.2f);

    c->AddTransition("Idle", "Walk", 0.15f).When(AnimatorCondition::FloatGreater("Speed", 0.1f));
    c->AddTransition("Walk", "Idle", 0.15f).When(AnimatorCondition::FloatLess("Speed", 0.1f));
    // An exit time of 1 lets the whole clip play first. The jump and the cheers all end at rest,
    // so the fade to Idle starts from a neutral pose.
    c->AddTransition("Jump", "Idle", 0.15f).WithExitTime(1.0f);
    for (int v = 1; v <= 3; ++v)
        c->AddTransition("Cheer" + std::to_string(v), "Idle", 0.2f).WithExitTime(1.0f);
    return c;
}

std::shared_ptr<AnimatorController> HumanoidClips::MakeTriggerController(const std::string& triggerName,
                                                                         Clip clip) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger(triggerName);
    // The rest state has no clip of its own.
    c->AddState("Idle", nullptr);
    // Must be read before the clip is moved into its state on the next line, which leaves this
    // pointer null. A null clip counts as not looping and so gets the way back to Idle.
    bool loops = clip && clip->Loop();
    c->AddState(triggerName, std::move(clip));
    c->defaultState = "Idle";
    c->AddAnyStateTransition(triggerName, 0.1f)
        .When(AnimatorCondition::Trigger(triggerName))
        .canTransitionToSelf = true;
    if (!loops) c->AddTransition(triggerName, "Idle", 0.1f).WithExitTime(1.0f);
    return c;
}

}  // namespace eng
