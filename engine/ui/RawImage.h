#pragma once
// A texture the renderer makes at run time (a second camera's view) or a picture held in memory (a
// downloaded one) drawn in its rectangle.
#include "engine/ui/Graphic.h"

#include <memory>
#include <string>

namespace eng {

struct DownloadedImage;

class RawImage : public Graphic {
public:
    // The name of a render texture, e.g. "xray"; a name with no texture behind it draws nothing.
    // With a picture it names the picture's texture instead.
    std::string texture;
    // Pixels to draw with their own alpha; the renderer uploads them again whenever this changes.
    std::shared_ptr<const DownloadedImage> picture;
    // A render texture drawn with its own alpha, for a camera that clears to (0, 0, 0, 0): the
    // screen behind shows round what it draws. Otherwise a render texture is opaque.
    bool keepAlpha = false;
};

}  // namespace eng
