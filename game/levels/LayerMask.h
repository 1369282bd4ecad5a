#pragma once
// A set of physics layers (0..31), one bit per layer.
#include <cstdint>
#include <initializer_list>

struct LayerMask {
    uint32_t value = 0;

    static LayerMask Of(std::initializer_list<int> layers) {
        LayerMask mask;
        for (int layer : layers) mask.Add(layer);
        return mask;
    }
    // Layers outside 0..31 are never in a mask.
    bool Contains(int layer) const { return IsLayer(layer) && (value >> layer) & 1u; }
    void Add(int layer) {
        if (IsLayer(layer)) value |= 1u << layer;
    }
    bool operator==(const LayerMask& other) const { return value == other.value; }

private:
    static bool IsLayer(int layer) { return layer >= 0 && layer < 32; }
};
