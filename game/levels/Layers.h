#pragma once
// The physics layers the game uses. Content names them ("Enviroment", "Trigger", ...) so levels
// and the catalogue's environment mask are authored by name.
#include <cstdint>
#include <optional>
#include <string>

struct Layers {
    static constexpr int Default = 0;
    static constexpr int Enviroment = 8;  // level geometry and hazards a bone lands on
    static constexpr int Player = 9;      // the player's character and the bonus runner
    static constexpr int Npc = 10;        // non-player characters
    static constexpr int Wall = 11;       // walls that open a see-through hole around the character
    static constexpr int Hideable = 12;   // props switched off while they block the camera's view
    static constexpr int Trigger = 13;    // trigger volumes: the final plane, bonus doors, the finish
    static constexpr int XRay = 14;       // the bone meshes only the X-ray view draws

    // Every layer but the characters', the triggers' and the X-ray bones': what the level's solids
    // and props are on, what a character stands on and what hides one from the camera.
    static constexpr uint32_t LevelSolids() {
        return ~((1u << Player) | (1u << Npc) | (1u << Trigger) | (1u << XRay));
    }

    // The layer of that name, if the game has one.
    static std::optional<int> FromName(const std::string& name);
    // The name of a game layer, or the decimal number for any other.
    static std::string Name(int layer);
};
