#include "game/player/HumanoidLook.h"

namespace {

using P = OutfitPattern;
using A = Accessory;

// One outfit per skin of the catalogue, in its order: skin, shirt, trousers, pattern and its
// colour, whether the pattern covers the whole body, accessory and its colour.
// clang-format off
const HumanoidLook kLooks[] = {
    // Man: a red cap over a blue shirt and jeans.
    {{0.93f, 0.75f, 0.60f, 1}, {0.20f, 0.45f, 0.85f, 1}, {0.18f, 0.20f, 0.28f, 1}, P::Solid, {1, 1, 1, 1}, false, A::Cap, {0.90f, 0.22f, 0.18f, 1}},
    // CameraMan: a camera for a head, black suit with grey bands.
    {{0.80f, 0.60f, 0.45f, 1}, {0.15f, 0.15f, 0.17f, 1}, {0.55f, 0.48f, 0.35f, 1}, P::Bands, {0.36f, 0.36f, 0.40f, 1}, false, A::CameraHead, {0.50f, 0.52f, 0.56f, 1}},
    // Statesman: navy pinstripes and a top hat.
    {{0.93f, 0.78f, 0.65f, 1}, {0.10f, 0.12f, 0.25f, 1}, {0.10f, 0.12f, 0.25f, 1}, P::Bands, {0.30f, 0.34f, 0.52f, 1}, true, A::TopHat, {0.08f, 0.08f, 0.10f, 1}},
    // BoomboxGiant: a boombox head over a yellow and black striped shirt.
    {{0.55f, 0.38f, 0.28f, 1}, {0.95f, 0.78f, 0.10f, 1}, {0.20f, 0.20f, 0.22f, 1}, P::Bands, {0.14f, 0.14f, 0.14f, 1}, false, A::BoomboxHead, {0.72f, 0.74f, 0.78f, 1}},
    // JesterGirl: magenta and yellow halves and a two-horned hat.
    {{0.95f, 0.80f, 0.70f, 1}, {0.78f, 0.12f, 0.56f, 1}, {0.95f, 0.85f, 0.10f, 1}, P::Halves, {0.95f, 0.85f, 0.10f, 1}, false, A::JesterHat, {0.78f, 0.12f, 0.56f, 1}},
    // TVman: a television for a head, red suit.
    {{0.85f, 0.68f, 0.52f, 1}, {0.75f, 0.15f, 0.15f, 1}, {0.20f, 0.20f, 0.24f, 1}, P::Solid, {1, 1, 1, 1}, false, A::TvHead, {0.22f, 0.22f, 0.25f, 1}},
    // WallCrawler: red and blue under a black web, big white eyes.
    {{0.85f, 0.12f, 0.12f, 1}, {0.85f, 0.12f, 0.12f, 1}, {0.15f, 0.25f, 0.75f, 1}, P::Web, {0.10f, 0.04f, 0.05f, 1}, true, A::MaskEyes, {0.96f, 0.96f, 0.98f, 1}},
    // Military: camouflage, a helmet and a backpack.
    {{0.93f, 0.75f, 0.60f, 1}, {0.35f, 0.42f, 0.20f, 1}, {0.30f, 0.35f, 0.18f, 1}, P::Camouflage, {0.56f, 0.50f, 0.30f, 1}, false, A::HelmetAndPack, {0.30f, 0.36f, 0.17f, 1}},
    // SportGirl: orange with white bands, a ponytail and a headband.
    {{0.95f, 0.80f, 0.68f, 1}, {1.00f, 0.45f, 0.10f, 1}, {0.15f, 0.15f, 0.20f, 1}, P::Bands, {0.97f, 0.97f, 0.97f, 1}, false, A::Ponytail, {0.45f, 0.26f, 0.12f, 1}},
    // SantaClaus: red with white dots, the hat and the beard.
    {{0.95f, 0.78f, 0.66f, 1}, {0.85f, 0.10f, 0.10f, 1}, {0.85f, 0.10f, 0.10f, 1}, P::Dots, {0.97f, 0.97f, 0.97f, 1}, false, A::SantaHat, {0.85f, 0.10f, 0.10f, 1}},
    // FrogMan: green all over with dark spots and eyes on top.
    {{0.35f, 0.75f, 0.25f, 1}, {0.30f, 0.68f, 0.22f, 1}, {0.20f, 0.50f, 0.18f, 1}, P::Dots, {0.14f, 0.38f, 0.12f, 1}, true, A::FrogEyes, {0.35f, 0.75f, 0.25f, 1}},
    // WoodMan: rings of grain all over and a sprout.
    {{0.62f, 0.45f, 0.27f, 1}, {0.55f, 0.38f, 0.22f, 1}, {0.45f, 0.30f, 0.18f, 1}, P::Bands, {0.40f, 0.26f, 0.14f, 1}, true, A::Sprout, {0.30f, 0.65f, 0.22f, 1}},
    // CoffeeMan: a paper cup for a head, brown and cream.
    {{0.85f, 0.68f, 0.52f, 1}, {0.45f, 0.28f, 0.15f, 1}, {0.90f, 0.85f, 0.72f, 1}, P::Solid, {1, 1, 1, 1}, false, A::CoffeeCup, {0.96f, 0.95f, 0.92f, 1}},
    // AppleMan: shiny red with a stalk and a leaf.
    {{0.85f, 0.12f, 0.12f, 1}, {0.82f, 0.10f, 0.12f, 1}, {0.70f, 0.08f, 0.10f, 1}, P::Solid, {1, 1, 1, 1}, false, A::AppleStalk, {0.32f, 0.62f, 0.20f, 1}},
    // AvocadoMan: dark green skin round a pale green middle with its stone.
    {{0.22f, 0.38f, 0.12f, 1}, {0.75f, 0.85f, 0.40f, 1}, {0.22f, 0.38f, 0.12f, 1}, P::Halves, {0.62f, 0.76f, 0.30f, 1}, false, A::AvocadoPit, {0.48f, 0.30f, 0.16f, 1}},
};
// clang-format on

}  // namespace

HumanoidLook HumanoidLook::OfSkin(int32_t skin) {
    constexpr int kCount = static_cast<int>(sizeof(kLooks) / sizeof(kLooks[0]));
    return kLooks[skin >= 0 && skin < kCount ? skin : 0];
}
