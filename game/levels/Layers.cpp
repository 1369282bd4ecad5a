/*
 * Translates between layer names and numbers through one table, so both directions agree. Names
 * must match exactly, including case.
 */
#include "game/levels/Layers.h"

#include <iterator>

namespace {

struct Named {
    const char* name;
    int layer;
};

const Named kLayers[] = {
    {"Default", Layers::Default}, {"Enviroment", Layers::Enviroment},
    {"Player", Layers::Player},   {"Npc", Layers::Npc},
    {"Wall", Layers::Wall},       {"Hideable", Layers::Hideable},
    {"Trigger", Layers::Trigger}, {"XRay", Layers::XRay},
};

}  // namespace

std::optional<int> Layers::FromName(const std::string& name) {
    for (const Named& entry : kLayers)
        if (name == entry.name) return entry.layer;
    return std::nullopt;
}

// Layer 5 has no entry and gives "5", a text that FromName does not turn back into a layer.
std::string Layers::Name(int layer) {
    for (const Named& entry : kLayers)
        if (layer == entry.layer) return entry.name;
    return std::to_string(layer);
}
