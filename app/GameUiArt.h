#pragma once
// The game's look for a UI renderer: the sprites, painted, and the display and icon fonts from the
// content folder (content/fonts), turned into their glyph atlas. Made on worker threads from the
// moment it is started, so the window and its shaders come up meanwhile; only handing the result to
// the renderer needs its GL thread.
#include "engine/core/TaskGroup.h"
#include "engine/render/SdfFont.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteSheet.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class UiRenderer;
}

class GameUiArt {
public:
    static constexpr const char* kTextFont = "fonts/LeagueSpartan-Black.otf";
    static constexpr const char* kIconFont = "fonts/MaterialDesignIcons.ttf";

    // Starts the painting; `skinIcons[i]` names the portrait painted for skin i.
    GameUiArt(const std::string& contentDir, const std::vector<std::string>& skinIcons,
              unsigned workers = eng::TaskGroup::DefaultWorkers());
    ~GameUiArt();

    // Waits for the art; false with a one-line reason when a font cannot be read.
    bool Finish(std::string& error);
    // After Finish.
    const eng::SpriteAtlas& Sprites() const { return _atlas; }
    const eng::SdfFont& Font() const { return _font; }
    // Finishes and moves the art into the renderer.
    bool Install(eng::UiRenderer& ui, std::string& error);

    // Start and install in one go.
    static bool Install(eng::UiRenderer& ui, const std::string& contentDir,
                        const std::vector<std::string>& skinIcons, std::string& error);

private:
    void Pack();

    std::vector<eng::SpritePainter> _painters;
    std::vector<eng::SpriteSheet> _sheets;  // one per painter
    std::atomic<size_t> _paintersLeft{0};
    std::string _textFont, _iconFont;
    eng::SdfFont _font;
    std::string _fontError;
    bool _fontLoaded = false;
    eng::SpriteAtlas _atlas;
    std::unique_ptr<eng::TaskGroup> _work;  // last: it stops before what its jobs write goes away
};
