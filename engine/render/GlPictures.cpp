/*
 * Keeps one GL texture for each picture name and hands out its id. Texture looks the name up,
 * stamps it with the caller's frame, and lets Upload send the pixels when the picture behind the
 * name is another one than last time. Evict then deletes the entries whose stamp has grown too
 * old. Both take their frame number from the caller, so they need the same rising counter, with
 * Evict called after the frame's pictures have been asked for.
 */
#include "engine/render/GlPictures.h"

#include "engine/core/Logger.h"
#include "engine/services/ImageDownload.h"

#include <epoxy/gl.h>

namespace eng {

GlPictures::~GlPictures() {
    for (Entry& entry : _entries) glDeleteTextures(1, &entry.texture);
}

unsigned GlPictures::Texture(const std::string& name, const std::shared_ptr<const DownloadedImage>& picture,
                             uint64_t frame) {
    // Checked before the list is touched: an unusable picture makes no entry and does not refresh
    // an old one's age. The sides are widened before multiplying so a large product does not
    // overflow an int; a 2x3 picture must hold exactly 24 bytes.
    if (!picture || picture->width <= 0 || picture->height <= 0 ||
        picture->rgba.size() != static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height) * 4)
        return 0;
    Entry* entry = nullptr;
    for (Entry& e : _entries)
        if (e.name == name) entry = &e;
    if (!entry) {
        _entries.push_back(Entry{name, {}, nullptr, 0, 0});
        entry = &_entries.back();
    }
    entry->usedFrame = frame;
    // The pointer alone could be a new picture at a freed one's address: the weak reference tells.
    // A picture refused once is not tried again.
    bool same = entry->uploaded == picture.get() && !entry->source.expired();
    if (!same) {
        entry->source = picture;
        entry->uploaded = picture.get();
        if (!Upload(*entry, *picture)) {
            // The name may still hold the texture of its former picture, which must not be shown
            // for the new one. Deleting texture 0 does nothing, so a first refusal passes here
            // too.
            glDeleteTextures(1, &entry->texture);
            entry->texture = 0;
        }
    }
    return entry->texture;
}

bool GlPictures::Upload(Entry& entry, const DownloadedImage& picture) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    if (picture.width > largest || picture.height > largest) {
        Logger::Warning("The picture \"" + entry.name + "\" is " + std::to_string(picture.width) + "x" +
                        std::to_string(picture.height) + ", larger than this driver draws (" +
                        std::to_string(largest) + " a side); not drawn");
        return false;
    }
    // Premultiplied, as the interface blends, so its filtered edges do not fringe dark.
    std::vector<uint8_t> premultiplied(picture.rgba.size());
    // Adding 127 before dividing rounds to the nearest value: a channel of 201 at alpha 128 gives
    // 25728 + 127 = 25855, and 25855 / 255 = 101, where plain division would give 100.
    for (size_t i = 0; i < picture.rgba.size(); i += 4) {
        const unsigned a = picture.rgba[i + 3];
        for (size_t c = 0; c < 3; ++c)
            premultiplied[i + c] = static_cast<uint8_t>((picture.rgba[i + c] * a + 127) / 255);
        premultiplied[i + 3] = static_cast<uint8_t>(a);
    }
    if (!entry.texture) glGenTextures(1, &entry.texture);
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 premultiplied.data());
    // A large picture shown small stays smooth.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

void GlPictures::Evict(uint64_t frame) {
    for (size_t i = 0; i < _entries.size();) {
        // The sum stays on the left because frame - kKeepFrames would wrap around in the first 120
        // frames. A picture last used in frame 10 is kept through frame 130 and released in 131.
        // After an erase the next entry has moved into slot i, so i stays.
        if (_entries[i].usedFrame + kKeepFrames < frame) {
            glDeleteTextures(1, &_entries[i].texture);
            _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

}  // namespace eng
