// Only the browser build has a page to record in.
#ifdef __EMSCRIPTEN__
#include "engine/media/WebPageRecorder.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

// Each answers as the page's clip object does when it is missing (an old page): nothing to record.
EM_JS(char*, bonefall_clip_start, (int width, int height, int fps, const char* name), {
    var why = Module['bonefallClip'] ? Module['bonefallClip'].start(width, height, fps, UTF8ToString(name))
                                     : 'this page cannot record';
    if (!why) return 0;
    var size = lengthBytesUTF8(why) + 1;
    var out = _malloc(size);
    stringToUTF8(why, out, size);
    return out;
});
EM_JS(void, bonefall_clip_crop, (double x, double y, double width, double height), {
    if (Module['bonefallClip']) Module['bonefallClip'].crop(x, y, width, height);
});
EM_JS(void, bonefall_clip_progress, (int percent), {
    if (Module['bonefallClip']) Module['bonefallClip'].progress(percent);
});
EM_JS(void, bonefall_clip_stop, (), {
    if (Module['bonefallClip']) Module['bonefallClip'].stop();
});
// 0 idle, 1 recording, 2 finishing, 3 ready, 4 failed.
EM_JS(int, bonefall_clip_state, (), {
    var states = { idle: 0, recording: 1, finishing: 2, ready: 3, failed: 4 };
    return Module['bonefallClip'] ? states[Module['bonefallClip'].state] : 0;
});
// `&&` binds tighter than `?:`, so a missing clip object and a refusal both give 0.
EM_JS(int, bonefall_clip_can_share, (), {
    return Module['bonefallClip'] && Module['bonefallClip'].canShare() ? 1 : 0;
});
EM_JS(void, bonefall_clip_offer, (), {
    if (Module['bonefallClip']) Module['bonefallClip'].offer();
});
EM_JS(void, bonefall_clip_discard, (), {
    if (Module['bonefallClip']) Module['bonefallClip'].discard();
});

}  // namespace

namespace eng {

// The recording lives in the page's single clip object and not in this class, so it would outlive
// the recorder if it were not dropped here.
WebPageRecorder::~WebPageRecorder() { bonefall_clip_discard(); }

// A null answer means recording has begun, and `error` is then left untouched. Otherwise the page
// has allocated the reason on the module's heap with _malloc, so it is copied and then freed here.
bool WebPageRecorder::Start(const Settings& settings, std::string& error) {
    char* why = bonefall_clip_start(settings.width, settings.height, settings.fps, settings.name.c_str());
    if (!why) return true;
    error = why;
    std::free(why);
    return false;
}

void WebPageRecorder::Crop(const Rect& area) { bonefall_clip_crop(area.x, area.y, area.width, area.height); }
void WebPageRecorder::Progress(int percent) { bonefall_clip_progress(percent); }
void WebPageRecorder::Stop() { bonefall_clip_stop(); }

// The numbers must match the table in bonefall_clip_state. A page without a clip object answers 0
// and so reads as Idle, as does a state name the table lacks: its lookup gives undefined, which
// becomes 0 as an int.
PageRecorder::State WebPageRecorder::Poll() {
    switch (bonefall_clip_state()) {
    case 1: return State::Recording;
    case 2: return State::Finishing;
    case 3: return State::Ready;
    case 4: return State::Failed;
    default: return State::Idle;
    }
}

bool WebPageRecorder::CanShare() { return bonefall_clip_can_share() != 0; }
// Runs the page's code synchronously, so a call made while handling the player's tap reaches the
// page within that same gesture.
void WebPageRecorder::Offer() { bonefall_clip_offer(); }
void WebPageRecorder::Discard() { bonefall_clip_discard(); }

}  // namespace eng
#endif
