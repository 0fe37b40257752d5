// The hero selection dialog, as far as the after-game offer needs it: an empty panel that knows its hero.
#include "scene/SelectHeroDialog.h"

#include <new>

#include "engine/Log.h"

SelectHeroDialog* SelectHeroDialog::create(int heroId) {
    auto* dialog = new (std::nothrow) SelectHeroDialog();
    if (dialog && dialog->initWithHeroId(heroId)) {
        dialog->autorelease();
        return dialog;
    }
    delete dialog;
    return nullptr;
}

bool SelectHeroDialog::initWithHeroId(int heroId) {
    if (!Layer::init()) return false;
    m_heroId = heroId;
    engine::log("SelectHeroDialog: opened on hero %d", heroId);
    return true;
}
