/*
 * Asks for the object's RectTransform on creation, adding one if missing.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/RectTransform.h"

namespace eng {

void RectMask2D::OnCreate() { RectTransform::Of(Owner()); }

}  // namespace eng
