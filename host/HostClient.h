// The engine's client interface in the host.
#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/ILTClient.h"
#include "host/EngineHost.h"

namespace host {

// A particle system's state: its set-up and its particles (stable addresses, linked through next).
struct HostParticleSystem {
    bool setUp = false;
    std::string texture;
    float gravity = 0;
    std::uint32_t flags = 0;
    float radius = 0;
    std::list<engine::LTParticle> particles;
    std::uint32_t added = 0; // every particle ever added
};

// A callback-drawn object: its set-up and what its callback gave back in the last rendered frame.
struct HostDrawObject {
    engine::DrawCallbackSetup setup;
    std::string texture;
    std::vector<engine::DrawVertex> vertices;
    std::vector<engine::LitVertexRecord> second;
    std::uint32_t calls = 0;  // callback calls in the last rendered frame
    std::uint32_t frames = 0; // rendered frames that asked the callback
};

class HostClient : public engine::ILTClient {
public:
    explicit HostClient(EngineHost& host) : host_(host) {}
    const char* GetClassName() override { return "HostClient"; }

    void DebugPrint(const char* text) override;
    void ConsolePrint(const char* text) override;
    engine::HCONSOLEVAR FindConsoleVariable(const char* name) override;
    float ConsoleVariableFloat(engine::HCONSOLEVAR variable) override;
    const char* ConsoleVariableText(engine::HCONSOLEVAR variable) override;
    engine::LTRESULT ExecuteConsoleLine(const char* line) override;
    engine::LTRESULT RegisterConsoleCommand(const char* name, engine::ConsoleProgramFn handler) override;
    engine::LTRESULT LoadConfigurationFile(const char* fileName) override;
    engine::LTRESULT SendMessageToServer(engine::MessageReader* message, std::uint32_t flags) override;
    engine::LTRESULT GetEngineInfo(void* record) override;
    engine::LTRESULT GetEngineHandle(const char* name, void** out) override;
    engine::LTRESULT SetRenderMode(const engine::RenderMode& mode) override;
    engine::LTRESULT RequestStartGame(const void* request, std::size_t bytes) override;
    std::uint32_t GetRenderStatus() override { return renderStatus; }
    engine::LTRESULT ClearFrame(const engine::LTRect* rect, std::uint32_t flags,
                                const engine::LTRGBColor* color) override;
    engine::LTRESULT Start3D() override;
    engine::LTRESULT End3D(std::uint32_t flags) override;
    engine::LTRESULT Begin2D() override;
    engine::LTRESULT End2D() override;
    engine::LTRESULT FlipScreen(std::uint32_t flags) override;
    float GetFrameDuration() override;
    float GetEngineTime() override;
    void StopEngine() override;
    void StopEngineWithMessage(const char* message) override;
    engine::LTRESULT Reactivate() override;
    engine::LTRESULT SetReflectionTarget(engine::HTEXTURE target) override;
    bool IsCommandActive(std::uint32_t command) override { return activeCommands.count(command) != 0; }
    engine::LTRESULT ShowCursor(bool show) override;
    bool IsQuitRequested() override;
    engine::HOBJECT GetLocalPlayerObject() override { return host_.localPlayer; }
    engine::LTRESULT QueryObjectPosition(engine::HOBJECT object, engine::LTVector* position) override;
    engine::LTRESULT QueryObjectRotation(engine::HOBJECT object, engine::LTRotation* rotation) override;
    engine::LTRESULT MoveObjectTo(engine::HOBJECT object, const engine::LTVector& position,
                                  std::uint32_t flags) override;
    engine::LTRESULT TurnObjectTo(engine::HOBJECT object, const engine::LTRotation& rotation) override;
    engine::LTRESULT FindObjectsNear(const engine::LTVector& position, float radius, engine::HOBJECT* objects,
                                     std::uint32_t maxObjects, std::uint32_t* found) override;
    bool TraceRay(const engine::RayQuery& query, engine::RayHit* hit) override;
    engine::LTRESULT GetObjectKind(engine::HOBJECT object, std::uint32_t* kind) override;
    engine::HOBJECT SpawnClientObject(const engine::ObjectCreateRecord& record) override;
    engine::LTRESULT ChangeCameraViewport(engine::HOBJECT camera, const engine::LTRect& viewport) override;
    engine::LTRESULT ChangeCameraFov(engine::HOBJECT camera, float fovX, float fovY) override;
    engine::LTRESULT RenderCamera(engine::HOBJECT camera, float argument) override;
    engine::LTRESULT ScreenPointToWorld(engine::HOBJECT camera, int x, int y, engine::LTVector* point) override;
    engine::LTRESULT DeleteClientObject(engine::HOBJECT object) override;
    engine::ILTSpriteControl* GetSpriteControl(engine::HOBJECT object) override { return host_.SpriteControl(object); }
    engine::LTRESULT OpenResourceFile(const char* fileName, engine::ILTStream** stream) override;
    engine::LTRESULT MountResourceFile(const char* fileName) override;
    engine::LTRESULT QuerySurfaceSize(engine::HSURFACE surface, std::uint32_t* width, std::uint32_t* height) override;
    engine::LTRESULT QueryTextureSize(engine::HTEXTURE texture, std::uint32_t* width, std::uint32_t* height) override;
    const char* EngineStringText(engine::HSTRING str) override;
    // Client effects (HostEffects.cpp).
    engine::LTRESULT GetFileList(const char* folder, engine::FileListEntry** list) override;
    void FreeFileList(engine::FileListEntry* list) override;
    engine::LTRESULT CopyFileToDisk(const char* resource, const char* diskPath) override;
    bool IsObjectShown(engine::HOBJECT object) override;
    void BeginEffectsUpdate() override { ++effectsUpdates; }
    engine::LTRESULT QueryCameraFov(engine::HOBJECT camera, float* fovX, float* fovY) override;
    engine::LTRESULT DrawObjectList(engine::HOBJECT camera, const engine::HOBJECT* objects, std::uint32_t count,
                                    float seconds) override;
    engine::LTRESULT SetObjectColor(engine::HOBJECT object, float r, float g, float b, float a) override;
    // Render to texture: draws go into a framebuffer of the texture's size, copied into the texture's
    // texels at the end. Only textures made with kTexRenderTarget qualify; nesting is refused.
    engine::LTRESULT BeginRenderToTexture(engine::HTEXTURE target) override;
    engine::LTRESULT EndRenderToTexture() override;
    // Draws the markers the camera sees (all visible markers, or only the given list).
    void DrawMarkers(engine::HOBJECT camera, const engine::HOBJECT* objects, std::uint32_t count);
    void ReleaseEngineString(engine::HSTRING str) override;

    // Particle systems and callback-drawn objects (HostSceneObjects.cpp). The host counts particle life
    // down on its clock every frame pass (AgeParticles) and moves particles by their velocity; every
    // camera render asks each shown callback-drawn object for its vertices in batches of
    // drawBufferCapacity vertices and draws markers for particles and written vertices.
    engine::LTRESULT SetupParticleSystem(engine::HOBJECT system, const char* texture, float gravity,
                                         std::uint32_t flags, float radius) override;
    engine::LTParticle* AddParticle(engine::HOBJECT system, const engine::LTVector& position,
                                    const engine::LTVector& velocity, const engine::LTVector& colour,
                                    float life) override;
    engine::LTRESULT QueryParticles(engine::HOBJECT system, engine::LTParticle** first,
                                    engine::LTParticle** end) override;
    engine::LTRESULT RemoveParticle(engine::HOBJECT system, engine::LTParticle* particle) override;
    engine::LTRESULT ChangeObjectDrawCallback(engine::HOBJECT object, const engine::DrawCallbackSetup& setup) override;
    void AgeParticles(float seconds);
    void ForgetSceneObject(engine::HOBJECT object);
    void RenderSceneObjects(engine::HOBJECT camera);
    std::map<engine::HOBJECT, HostParticleSystem> particleSystems;
    std::map<engine::HOBJECT, HostDrawObject> drawObjects;
    std::uint32_t drawBufferCapacity = 3000;
    // The batches' buffers, kept from frame to frame (made at the first callback's use, all zeros, and
    // each second-stream record taken zeroed again).
    std::vector<engine::DrawVertex> drawBuffer;
    std::vector<engine::LitVertexRecord> drawSecondBuffer;

    // Effect-shader queries: versions from the host options, height grids and light from the objects and
    // lightDirection; every reflection query is counted.
    engine::LTRESULT QueryShaderVersions(std::uint32_t* vertex, std::uint32_t* pixel) override;
    engine::LTRESULT QueryHeightGridTexturing(engine::HOBJECT grid, float* panX, float* panY, float* scaleX,
                                              float* scaleY, float* fifth, float* sixth) override;
    engine::LTRESULT QueryHeightGridReflection(engine::HOBJECT grid, engine::HTEXTURE* texture, float* scale) override;
    engine::LTRESULT QueryLightDirection(engine::LTVector* direction) override;
    engine::LTVector lightDirection{0.0f, -1.0f, 0.0f};

    // Scene effects (HostScene.cpp): tint, size, group and layer states, height grids, image pixels, world
    // data blocks and box planes. Tests and scenarios fill images, blocks and planes.
    engine::LTRESULT QueryObjectTint(engine::HOBJECT object, float* r, float* g, float* b, float* a) override;
    engine::LTRESULT ChangeObjectTint(engine::HOBJECT object, float r, float g, float b, float a) override;
    engine::LTRESULT ChangeObjectSize(engine::HOBJECT object, const engine::LTVector& size) override;
    engine::LTRESULT ChangeGroupState(std::uint32_t group, bool on) override;
    engine::LTRESULT ChangeLayerState(std::uint8_t layer, bool on) override;
    engine::LTRESULT BuildHeightGrid(engine::HOBJECT grid, std::uint32_t width, std::uint32_t height,
                                     std::uint32_t flags, const std::uint8_t* validMask) override;
    engine::LTRESULT ChangeHeightGridTexture(engine::HOBJECT grid, const char* name) override;
    engine::LTRESULT ChangeHeightGridEnvMap(engine::HOBJECT grid, const char* name) override;
    engine::LTRESULT ChangeHeightGridReflection(engine::HOBJECT grid, engine::HTEXTURE texture, float scale) override;
    engine::LTRESULT ChangeHeightGridTexturing(engine::HOBJECT grid, float panX, float panY, float scaleX, float scaleY,
                                               float fifth, float sixth) override;
    engine::LTRESULT QueryHeightGridData(engine::HOBJECT grid, std::int8_t** heights, std::uint32_t* width,
                                         std::uint32_t* height, engine::LTRGBColor** palette) override;
    engine::LTRESULT ChangeHeightGridShader(engine::HOBJECT grid, std::int32_t shader) override;
    engine::LTRESULT ReadImagePixels(const char* name, std::uint32_t* width, std::uint32_t* height,
                                     std::uint8_t** pixels) override;
    void ReleaseImagePixels(std::uint8_t* pixels) override;
    engine::LTRESULT GetWorldDataBlock(std::uint32_t index, std::uint32_t tag, const std::uint8_t** data,
                                       std::uint32_t* size) override;
    engine::LTRESULT FreeWorldDataBlock(std::uint32_t index, std::uint32_t tag) override;
    engine::LTRESULT QueryBoxPlanes(const engine::LTVector& centre, const engine::LTVector& halfSize,
                                    std::uint32_t* planes, std::uint32_t max, std::uint32_t* count) override;
    engine::LTRESULT QueryPlane(std::uint32_t plane, engine::WorldPlane* out) override;
    // Marks the shown height grids drawn (their flag 0x10) and draws each as a field of cell markers
    // coloured by its palette; hidden grids lose the flag.
    void DrawGrids(engine::HOBJECT camera);

    // Largest grid the host builds (cells).
    std::uint32_t maxGridCells = 1u << 22;
    // Most particles one particle system holds (AddParticle fails beyond it).
    std::size_t maxParticles = SIZE_MAX;
    std::map<std::uint32_t, bool> groupStates;
    std::map<std::uint32_t, bool> layerStates;
    std::vector<std::string> stateLog; // "group ID 0|1" and "layer ID 0|1", in call order
    struct Image {
        std::uint32_t width = 0, height = 0;
        std::vector<std::uint8_t> pixels; // rows top-down
    };
    std::map<std::string, Image> images; // by name as given
    std::uint32_t imagesOut = 0;         // read and not yet released
    struct DataBlock {
        std::uint32_t tag = 0;
        std::vector<std::uint8_t> bytes;
        bool out = false;
    };
    std::map<std::uint32_t, DataBlock> dataBlocks; // by index
    struct BoxPlane {
        engine::WorldPlane plane;
        engine::LTVector boxMin, boxMax; // the plane's extent, for QueryBoxPlanes
    };
    std::vector<BoxPlane> planes; // plane id = index + 1
    std::uint32_t reflectionQueries = 0;
    engine::HTEXTURE reflectionTarget = 0;

    std::atomic<std::uint32_t> renderStatus{0}; // also read by the module's redraw thread
    // Frame calls that answer LT_ERROR ("Start3D", "RenderCamera", "End3D", "FlipScreen"; tests fail them
    // to see the rest of the frame run); set it only while no module thread draws.
    std::set<std::string> failingFrameCalls;
    // What GetEngineInfo reports (tests make the engine look older or failing).
    std::uint32_t engineVersion = engine::kEngineVersion;
    engine::LTRESULT engineInfoResult = engine::LT_OK;
    std::set<std::uint32_t> activeCommands;
    engine::RenderMode renderMode;
    std::vector<std::vector<std::uint8_t>> startGameRequests;
    std::vector<std::string> mounted;
    // Every resource file the module asked to open, found or not.
    std::vector<std::string> openedResources;
    bool cursorShown = true;
    std::uint32_t effectsUpdates = 0;
    // Every DrawObjectList call: camera and object count.
    std::vector<std::pair<engine::HOBJECT, std::uint32_t>> objectLists;
    // Every texture rendered into (in the order the renders ended).
    std::vector<engine::HTEXTURE> textureRenders;
    // For each texture rendered into: the objects its last finished render drew within the picture.
    std::map<engine::HTEXTURE, std::vector<engine::HOBJECT>> textureObjects;
    // Answers ray traces when set, in place of the host's own trace through the objects' boxes.
    std::function<bool(const engine::RayQuery& query, engine::RayHit* hit)> traceHandler;

private:
    EngineHost& host_;
    // What GetEngineHandle ("d3ddevice") hands out: a device of no content.
    struct OpaqueDevice {
        std::uint32_t tag = 0x44334444;
    } device_;
    std::unique_ptr<SoftwareFramebuffer> textureTarget_;
    engine::HTEXTURE textureTargetHandle_ = 0;
    std::vector<engine::HOBJECT> textureTargetObjects_; // drawn so far by the render under way
    // The images of markers made with a texture name, loaded at their first drawing (0: not found).
    std::map<std::string, engine::HTEXTURE> markerImages_;
    engine::HTEXTURE MarkerImage(const std::string& name);
};

} // namespace host
