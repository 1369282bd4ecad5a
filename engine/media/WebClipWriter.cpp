// The browser's ClipWriter: the page records clips itself (the canvas and the game's sound, through
// the browser's own recorder), so the engine writes none there.
#ifdef __EMSCRIPTEN__
#include "engine/media/ClipWriter.h"

namespace eng {

struct ClipWriter::State {};

ClipWriter::ClipWriter() = default;
ClipWriter::~ClipWriter() = default;

bool ClipWriter::IsClipName(const std::string& path) {
    auto ends = [&](const std::string& end) {
        return path.size() >= end.size() && path.compare(path.size() - end.size(), end.size(), end) == 0;
    };
    return ends(".webm") || ends(".mp4");
}

bool ClipWriter::Open(const std::string&, const Settings&, std::string& error) {
    error = "in the browser the page records the clip";
    return false;
}
bool ClipWriter::AddFrame(const uint8_t*, bool) { return false; }
bool ClipWriter::AddSound(const float*, int) { return false; }
bool ClipWriter::Finish(std::string& error) {
    error = "in the browser the page records the clip";
    return false;
}
int64_t ClipWriter::FramesWritten() const { return 0; }

}  // namespace eng
#endif
