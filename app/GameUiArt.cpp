#include "app/GameUiArt.h"

#include "app/ContentPaths.h"
#include "app/GameSkinPortraits.h"
#include "app/GameSprites.h"
#include "app/Icons.h"
#include "engine/render/UiRenderer.h"

GameUiArt::GameUiArt(const std::string& contentDir, const std::vector<std::string>& skinIcons,
                     unsigned workers)
    : _painters(GameSprites::Painters()), _textFont(ContentPaths::File(contentDir, kTextFont)),
      _iconFont(ContentPaths::File(contentDir, kIconFont)) {
    _painters.push_back(GameSkinPortraits::Painter(skinIcons));
    _sheets.resize(_painters.size());
    _paintersLeft = _painters.size();
    // The font's glyphs take longest: they go first, so no thread is left with them at the end.
    std::vector<eng::TaskGroup::Job> jobs{
        [this] { _fontLoaded = _font.Load(_textFont, _iconFont, Icons::All(), _fontError); }};
    for (size_t i = 0; i < _painters.size(); ++i)
        jobs.emplace_back([this, i] {
            _painters[i](_sheets[i]);
            // The last painter to finish packs: in the painters' order, so the atlas is laid out as
            // if one thread had painted it all.
            if (_paintersLeft.fetch_sub(1, std::memory_order_acq_rel) == 1) Pack();
        });
    _work = std::make_unique<eng::TaskGroup>(std::move(jobs), workers);
}

GameUiArt::~GameUiArt() = default;

void GameUiArt::Pack() {
    for (const eng::SpriteSheet& sheet : _sheets) sheet.PackInto(_atlas);
    _sheets.clear();
}

bool GameUiArt::Finish(std::string& error) {
    _work->Wait();
    if (!_fontLoaded) error = _fontError;
    return _fontLoaded;
}

bool GameUiArt::Install(eng::UiRenderer& ui, std::string& error) {
    if (!Finish(error)) return false;
    ui.Sprites() = std::move(_atlas);
    ui.Font() = std::move(_font);
    return true;
}

bool GameUiArt::Install(eng::UiRenderer& ui, const std::string& contentDir,
                        const std::vector<std::string>& skinIcons, std::string& error) {
    return GameUiArt(contentDir, skinIcons).Install(ui, error);
}
