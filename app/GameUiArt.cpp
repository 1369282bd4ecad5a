#include "app/GameUiArt.h"

#include "app/ContentPaths.h"
#include "app/GameSkinPortraits.h"
#include "app/GameSprites.h"
#include "app/Icons.h"
#include "engine/render/UiRenderer.h"

namespace GameUiArt {

bool Install(eng::UiRenderer& ui, const std::string& contentDir, const std::vector<std::string>& skinIcons,
             std::string& error) {
    GameSprites::Paint(ui.Sprites());
    GameSkinPortraits::Paint(ui.Sprites(), skinIcons);
    return ui.Font().Load(ContentPaths::File(contentDir, kTextFont),
                          ContentPaths::File(contentDir, kIconFont), Icons::All(), error);
}

}  // namespace GameUiArt
