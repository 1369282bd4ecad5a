#pragma once
// Small helpers on lists and enumerations.
#include "engine/core/Rng.h"
#include "game/flow/GameTypes.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class Extension {
public:
    // Shuffles in place on the runtime's shared generator: each position i takes an item drawn
    // uniformly from positions i..count-1, so every order is equally likely.
    template <class T> static void Shuffle(std::vector<T>& list) {
        int count = static_cast<int>(list.size());
        for (int i = 0; i < count - 1; ++i) {
            int j = eng::Random::Range(i, count);
            using std::swap;
            swap(list[i], list[j]);
        }
    }

    // The defined value of E named by `text`; otherwise `value` becomes E's default and this is false.
    template <class E> static bool TryParse(const std::string& text, E& value) {
        if (std::optional<E> parsed = EnumFromName<E>(text)) {
            value = *parsed;
            return true;
        }
        value = E{};
        return false;
    }
};
