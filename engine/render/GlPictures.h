#pragma once
// The textures of pictures held in memory (a downloaded promotion picture), by name: uploaded the
// first frame one is drawn and again whenever its pixels change, released once it has not been
// drawn for a while. Needs a current GL context for its whole life.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct DownloadedImage;

class GlPictures {
public:
    // Frames a picture's texture is kept after it was last drawn.
    static constexpr uint64_t kKeepFrames = 120;

    GlPictures() = default;
    GlPictures(const GlPictures&) = delete;
    GlPictures& operator=(const GlPictures&) = delete;
    ~GlPictures();

    // The texture of `picture` under `name`, uploaded if it is new or changed; 0 when it is empty
    // or too large for the driver (said once a picture).
    unsigned Texture(const std::string& name, const std::shared_ptr<const DownloadedImage>& picture,
                     uint64_t frame);
    // Releases the textures not drawn since `frame` - kKeepFrames.
    void Evict(uint64_t frame);
    size_t Count() const { return _entries.size(); }

private:
    struct Entry {
        std::string name;
        std::weak_ptr<const DownloadedImage> source;
        const DownloadedImage* uploaded = nullptr;
        unsigned texture = 0;
        uint64_t usedFrame = 0;
    };
    bool Upload(Entry& entry, const DownloadedImage& picture);

    std::vector<Entry> _entries;
};

}  // namespace eng
