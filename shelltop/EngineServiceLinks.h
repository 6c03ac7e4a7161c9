// The links from the module's libraries to the running engine: the attribute files' access to its
// resource tree, the HUD's texture device over its texture interface, and the HUD manager's frame pump,
// console, time, sprite objects and primitive drawing. The client shell makes them during start-up and
// takes them down at shut-down; the module's tear-down takes down whatever is left.
#pragma once

namespace engine {
class ILTClient;
class ILTDrawPrim;
class ILTTexInterface;
} // namespace engine

class EngineServiceLinks {
public:
    // Attribute files are read through the engine's resource files while installed.
    static void InstallAttributeAccess(engine::ILTClient* client);
    static void RemoveAttributeAccess();

    // HUD textures are made, loaded and dropped through the engine while installed. Removing it first
    // drops the HUD fonts' glyph pages, so no texture of the engine stays in the HUD's hands.
    static void InstallHUDTextures(engine::ILTTexInterface* textures);
    static void RemoveHUDTextures();

    // The HUD manager's engine services.
    static void AttachHUDManager(engine::ILTClient* client, engine::ILTDrawPrim* drawPrim);
    static void DetachHUDManager();
};
