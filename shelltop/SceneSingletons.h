// The scene singletons made by the timed step "InitSingle" in a fixed order and destroyed at shut-down
// in the order of their tear-down. The token tells whether they exist.
#pragma once

namespace engine {
class ILTClient;
}

class SceneSingletons {
public:
    // Creates them (once); false when the effects database could not be initialised (the engine is
    // then stopped with "Error, Could not init ClientFXDB!").
    static bool Create(engine::ILTClient* client);
};

// The token: non-null while the singletons exist.
SceneSingletons* SceneSingletons_Instance();
void SceneSingletons_Destroy();
