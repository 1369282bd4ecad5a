#include "app/GameContent.h"

#include "app/ContentPaths.h"
#include "game/progression/SkinCatalogue.h"

bool GameContent::Load(const std::string& folder, GameContent& out, std::string& error) {
    out.folder = folder;
    auto skins = SkinCatalogue::Load(ContentPaths::File(folder, "skins.json"), error);
    if (!skins) return false;
    out.skins = std::move(*skins);
    return true;
}
