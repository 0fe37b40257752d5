// The hero selection dialog: a modal panel with the strip of the five heroes, whose action button rates the
// app for a locked hero 1 and shares it for a locked hero 2; while it exists it turns the rating and share
// confirmations into the unlocking of those heroes.
#pragma once

#include "engine/Layer.h"

class SelectHeroDialog : public engine::Layer {
public:
    // The dialog with hero heroId at the centre of its strip, not yet added anywhere (the caller adds it
    // to the running scene); null when it cannot be built.
    static SelectHeroDialog* create(int heroId);

    // The hero the dialog was opened on.
    int getHeroId() const { return m_heroId; }

protected:
    bool initWithHeroId(int heroId);

    int m_heroId = 0;
};
