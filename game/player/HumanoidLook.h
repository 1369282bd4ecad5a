#pragma once
// How a character is dressed: the colours of its skin (head and forearms), shirt (chest and upper
// arms) and trousers (hips and legs), a pattern on the clothes and an accessory built from
// primitives, so the fifteen skins tell apart at a glance.
#include <cstdint>
#include <glm/vec4.hpp>

// Patterns of the clothes, drawn by the lit shader in each body part's own space.
enum class OutfitPattern { Solid, Bands, Dots, Halves, Camouflage, Web };

enum class Accessory {
    None,
    Cap,
    CameraHead,
    TopHat,
    BoomboxHead,
    JesterHat,
    TvHead,
    MaskEyes,
    HelmetAndPack,
    Ponytail,
    SantaHat,
    FrogEyes,
    Sprout,
    CoffeeCup,
    AppleStalk,
    AvocadoPit,
};

struct HumanoidLook {
    glm::vec4 skin{0.93f, 0.75f, 0.6f, 1.0f};
    glm::vec4 shirt{0.2f, 0.45f, 0.85f, 1.0f};
    glm::vec4 trousers{0.18f, 0.2f, 0.28f, 1.0f};
    OutfitPattern pattern = OutfitPattern::Solid;
    glm::vec4 patternColor{1.0f};
    bool patternEverywhere = false;  // on the trousers and skin too, not only the shirt
    Accessory accessory = Accessory::None;
    glm::vec4 accent{0.9f, 0.25f, 0.2f, 1.0f};  // the accessory's main colour

    // The look of a worn skin, by its value (unknown values look like the first skin).
    static HumanoidLook OfSkin(int32_t skin);
};
