/*
 * Writes the three labels of a row and clones the row as a template. Clone first rebuilds the
 * object tree with CopyTree, then lets Matching walk both trees in step to find each label's
 * counterpart in the copy. That works only while CopyTree creates children in the order of the
 * source. Components other than rectangles, images and texts are not carried over, so a new kind
 * of part in the template needs its own copying step.
 */
#include "game/ui/UIItemRank.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// Copies the layout and the drawn parts of `source` and its children; the copy is active.
eng::SceneObject* CopyTree(eng::SceneObject& source, eng::Transform& parent) {
    eng::SceneObject* copy = eng::SceneObject::Create(source.Name(), &parent);
    copy->SetTag(source.Tag());
    copy->SetLayer(source.Layer());
    if (eng::RectTransform* rect = source.GetComponent<eng::RectTransform>()) {
        eng::RectTransform& to = eng::RectTransform::Of(*copy);
        to.SetAnchors(rect->AnchorMin(), rect->AnchorMax());
        to.SetPivot(rect->Pivot());
        to.SetSizeDelta(rect->SizeDelta());
        to.SetAnchoredPosition3D(rect->AnchoredPosition3D());
    }
    copy->GetTransform().SetLocalRotation(source.GetTransform().LocalRotation());
    copy->GetTransform().SetLocalScale(source.GetTransform().LocalScale());
    if (eng::Image* image = source.GetComponent<eng::Image>()) {
        eng::Image* to = copy->AddComponent<eng::Image>();
        to->color = image->color;
        to->raycastTarget = image->raycastTarget;
        to->sprite = image->sprite;
        to->preserveAspect = image->preserveAspect;
    }
    if (eng::Text* text = source.GetComponent<eng::Text>()) {
        eng::Text* to = copy->AddComponent<eng::Text>();
        to->color = text->color;
        to->raycastTarget = text->raycastTarget;
        to->text = text->text;
        to->fontSize = text->fontSize;
        to->alignment = text->alignment;
        to->bold = text->bold;
    }
    for (eng::Transform* child : source.GetTransform().Children()) {
        // The child's own active flag is applied after its subtree is built, so a hidden part
        // stays hidden in the copy. The topmost object gets no such step, which is why a row
        // cloned from an inactive template still comes out active.
        eng::SceneObject* childCopy = CopyTree(child->Owner(), copy->GetTransform());
        childCopy->SetActive(child->Owner().ActiveSelf());
    }
    return copy;
}

// The label of the copy that sits where `label` sits in the template.
eng::Ref<eng::Text> Matching(const eng::Ref<eng::Text>& label, eng::SceneObject& source,
                             eng::SceneObject& copy) {
    // A label that was not authored stays empty in the copy, and the setters skip it.
    if (!label) return {};
    if (&label->Owner() == &source) return eng::Ref<eng::Text>(copy.GetComponent<eng::Text>());
    // Descends into the branch that holds the label: one at child 1, then child 0 of the template
    // is found at child 1, then child 0 of the copy. IsChildOf has to hold for a transform and
    // itself, or a label directly on a child would be missed. A label outside the template matches
    // no branch and gives an empty reference.
    const auto& from = source.GetTransform().Children();
    const auto& to = copy.GetTransform().Children();
    for (size_t i = 0; i < from.size() && i < to.size(); ++i)
        if (label->GetTransform().IsChildOf(*from[i]))
            return Matching(label, from[i]->Owner(), to[i]->Owner());
    return {};
}

}  // namespace

void UIItemRank::SetRank(int rank) {
    if (_tmpRank) _tmpRank->text = std::to_string(rank);
}

void UIItemRank::SetScore(int score) {
    if (_tmpScore) _tmpScore->text = std::to_string(score);
}

void UIItemRank::SetName(const std::string& name) {
    if (_tmpName) _tmpName->text = name;
}

UIItemRank* UIItemRank::Clone(eng::Transform& parent) const {
    eng::SceneObject& source = Owner();
    eng::SceneObject* copy = CopyTree(source, parent);
    auto* row = copy->AddComponent<UIItemRank>();
    // The references must be remapped rather than copied, or every clone would write its texts
    // into the template's labels.
    row->_tmpRank = Matching(_tmpRank, source, *copy);
    row->_tmpScore = Matching(_tmpScore, source, *copy);
    row->_tmpName = Matching(_tmpName, source, *copy);
    return row;
}
