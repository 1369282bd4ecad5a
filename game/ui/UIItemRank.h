#pragma once
// One row of the leaderboard: a rank, a name and a score.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace eng {
class Text;
class Transform;
}  // namespace eng

class UIItemRank : public eng::Component {
public:
    // Authored.
    eng::Ref<eng::Text> _tmpRank;
    eng::Ref<eng::Text> _tmpScore;
    eng::Ref<eng::Text> _tmpName;

    void SetRank(int rank);
    void SetScore(int score);
    void SetName(const std::string& name);

    // A copy of this row (its rectangle, images and labels, children included) as a new active child
    // of `parent`; the copy's labels are its own.
    UIItemRank* Clone(eng::Transform& parent) const;
};
