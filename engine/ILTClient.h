// The engine's client interface: console, configuration, messages to the server, frame calls,
// objects, resources, engine strings and time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/IBase.h"
#include "engine/LTMessage.h"
#include "engine/LTTypes.h"
#include "engine/ObjectCreateRecord.h"
#include "engine/SceneDrawTypes.h"

namespace engine {

// One entry of a resource folder listing: kind 1 a file, 2 a folder; the name is relative to the
// resource tree ("ClientFX\\Base.fxf").
struct FileListEntry {
    std::uint32_t kind = 0;
    std::string name;
    FileListEntry* next = nullptr;
};

// A world plane: normal and distance (n . p + distance = 0 on the plane) and its edges, each {a, b, c, e}
// bounding the plane's polygon by a * x + c * z <= e.
struct WorldPlane {
    static constexpr std::uint32_t kMaxEdges = 16;
    LTVector normal;
    float distance = 0;
    std::uint32_t edgeCount = 0;
    float edges[kMaxEdges][4] = {};
};

class ILTClient : public IBase {
public:
    // Console output (the texts are printed as given).
    virtual void DebugPrint(const char* text) = 0;
    virtual void ConsolePrint(const char* text) = 0;

    // Console variables and commands. Lines: `name value`, `"name" "value"`, statements separated
    // by ';'. A line whose first word is a registered command runs it with the remaining words.
    virtual HCONSOLEVAR FindConsoleVariable(const char* name) = 0;
    virtual float ConsoleVariableFloat(HCONSOLEVAR variable) = 0;
    virtual const char* ConsoleVariableText(HCONSOLEVAR variable) = 0; // null for an unknown handle
    virtual LTRESULT ExecuteConsoleLine(const char* line) = 0;
    virtual LTRESULT RegisterConsoleCommand(const char* name, ConsoleProgramFn handler) = 0;
    virtual LTRESULT LoadConfigurationFile(const char* fileName) = 0;

    // The engine keeps its own reference to the message.
    virtual LTRESULT SendMessageToServer(MessageReader* message, std::uint32_t flags) = 0;

    // record: kEngineInfoSize bytes, first 32-bit word the caller's record size.
    virtual LTRESULT GetEngineInfo(void* record) = 0;
    virtual LTRESULT GetEngineHandle(const char* name, void** out) = 0;
    virtual LTRESULT SetRenderMode(const RenderMode& mode) = 0;
    virtual LTRESULT RequestStartGame(const void* request, std::size_t bytes) = 0;
    virtual std::uint32_t GetRenderStatus() = 0;

    // Frame calls.
    virtual LTRESULT ClearFrame(const LTRect* rect, std::uint32_t flags, const LTRGBColor* color) = 0;
    virtual LTRESULT Start3D() = 0;
    virtual LTRESULT End3D(std::uint32_t flags) = 0;
    virtual LTRESULT Begin2D() = 0;
    virtual LTRESULT End2D() = 0;
    virtual LTRESULT FlipScreen(std::uint32_t flags) = 0;
    virtual float GetFrameDuration() = 0; // seconds
    virtual float GetEngineTime() = 0;    // seconds since the engine started
    virtual void StopEngine() = 0;
    virtual void StopEngineWithMessage(const char* message) = 0;
    virtual LTRESULT Reactivate() = 0;
    // The texture water and floors reflect into (0: none).
    virtual LTRESULT SetReflectionTarget(HTEXTURE target) = 0;
    virtual bool IsCommandActive(std::uint32_t command) = 0;
    virtual LTRESULT ShowCursor(bool show) = 0;
    // Runs one whole engine frame re-entrantly (input, message delivery, OnFrame, render) and
    // answers whether the engine was asked to stop.
    virtual bool IsQuitRequested() = 0;

    // Objects.
    virtual HOBJECT GetLocalPlayerObject() = 0;
    virtual LTRESULT QueryObjectPosition(HOBJECT object, LTVector* position) = 0;
    virtual LTRESULT QueryObjectRotation(HOBJECT object, LTRotation* rotation) = 0;
    virtual LTRESULT MoveObjectTo(HOBJECT object, const LTVector& position, std::uint32_t flags) = 0;
    virtual LTRESULT TurnObjectTo(HOBJECT object, const LTRotation& rotation) = 0;
    // Up to maxObjects objects within radius of position; *found gets their number.
    virtual LTRESULT FindObjectsNear(const LTVector& position, float radius, HOBJECT* objects, std::uint32_t maxObjects,
                                     std::uint32_t* found) = 0;
    virtual bool TraceRay(const RayQuery& query, RayHit* hit) = 0;
    virtual LTRESULT GetObjectKind(HOBJECT object, std::uint32_t* kind) = 0;
    virtual HOBJECT SpawnClientObject(const ObjectCreateRecord& record) = 0;
    virtual LTRESULT DeleteClientObject(HOBJECT object) = 0;
    virtual ILTSpriteControl* GetSpriteControl(HOBJECT object) = 0;

    // Resources: files of the client folder.
    virtual LTRESULT OpenResourceFile(const char* fileName, ILTStream** stream) = 0;
    virtual LTRESULT MountResourceFile(const char* fileName) = 0;
    virtual LTRESULT QuerySurfaceSize(HSURFACE surface, std::uint32_t* width, std::uint32_t* height) = 0;
    virtual LTRESULT QueryTextureSize(HTEXTURE texture, std::uint32_t* width, std::uint32_t* height) = 0;

    // Engine strings (made with ILTServer::MakeEngineString or taken from a message).
    virtual const char* EngineStringText(HSTRING str) = 0; // "" for 0 or a released string
    virtual void ReleaseEngineString(HSTRING str) = 0;

    // Device and scene queries of the effect shaders (engines without them answer LT_UNSUPPORTED).
    // The device's vertex- and pixel-shader versions (engine/VertexElement.h gives the encoding).
    virtual LTRESULT QueryShaderVersions(std::uint32_t* vertex, std::uint32_t* pixel) { return LT_UNSUPPORTED; }
    virtual HSURFACE GetScreenSurface() { return kScreenSurface; }
    // A height grid's texturing: pan, scale and two further values.
    virtual LTRESULT QueryHeightGridTexturing(HOBJECT grid, float* panX, float* panY, float* scaleX, float* scaleY,
                                              float* fifth, float* sixth) {
        return LT_UNSUPPORTED;
    }
    // A height grid's reflection texture (LT_OK with 0 when it has none) and scale.
    virtual LTRESULT QueryHeightGridReflection(HOBJECT grid, HTEXTURE* texture, float* scale) { return LT_UNSUPPORTED; }
    virtual LTRESULT QueryLightDirection(LTVector* direction) { return LT_UNSUPPORTED; }

    // Cameras (objects of type 5): viewport in screen pixels, field of view in radians, rendering of the
    // scene through the camera, and the world point a screen point shows (on the view ray, one unit in
    // front of the camera).
    virtual LTRESULT ChangeCameraViewport(HOBJECT camera, const LTRect& viewport) { return LT_OK; }
    virtual LTRESULT ChangeCameraFov(HOBJECT camera, float fovX, float fovY) { return LT_OK; }
    virtual LTRESULT RenderCamera(HOBJECT camera, float argument) { return LT_OK; }
    virtual LTRESULT ScreenPointToWorld(HOBJECT camera, int x, int y, LTVector* point) { return LT_UNSUPPORTED; }

    // Client effects: resource listings, copies of resources to disk, object visibility, the per-update
    // call of the effects code, the field of view of a camera, drawing a list of objects through a camera
    // (those objects are then the caller's to draw), and the colour of a plain object drawn as a marker.
    virtual LTRESULT GetFileList(const char* folder, FileListEntry** list) { return LT_UNSUPPORTED; }
    virtual void FreeFileList(FileListEntry* list) {}
    // 0 when the resource was copied to the file (which must not exist yet).
    virtual LTRESULT CopyFileToDisk(const char* resource, const char* diskPath) { return LT_UNSUPPORTED; }
    virtual bool IsObjectShown(HOBJECT object) { return true; }
    virtual void BeginEffectsUpdate() {}
    virtual LTRESULT QueryCameraFov(HOBJECT camera, float* fovX, float* fovY) { return LT_UNSUPPORTED; }
    virtual LTRESULT DrawObjectList(HOBJECT camera, const HOBJECT* objects, std::uint32_t count, float seconds) {
        return LT_UNSUPPORTED;
    }
    virtual LTRESULT SetObjectColor(HOBJECT object, float r, float g, float b, float a) { return LT_UNSUPPORTED; }

    // Particle systems (objects of type 6): set-up (texture, gravity, flags, particle radius), particles
    // added with a colour (0..255) and a life in seconds, the list from *first along next up to *end,
    // and removal of one particle.
    virtual LTRESULT SetupParticleSystem(HOBJECT system, const char* texture, float gravity, std::uint32_t flags,
                                         float radius) {
        return LT_UNSUPPORTED;
    }
    virtual LTParticle* AddParticle(HOBJECT system, const LTVector& position, const LTVector& velocity,
                                    const LTVector& colour, float life) {
        return nullptr;
    }
    virtual LTRESULT QueryParticles(HOBJECT system, LTParticle** first, LTParticle** end) { return LT_UNSUPPORTED; }
    virtual LTRESULT RemoveParticle(HOBJECT system, LTParticle* particle) { return LT_UNSUPPORTED; }
    // Callback-drawn objects (type 11): how the object is drawn; while it is shown the engine asks the
    // callback for its vertices every rendered frame.
    virtual LTRESULT ChangeObjectDrawCallback(HOBJECT object, const DrawCallbackSetup& setup) {
        return LT_UNSUPPORTED;
    }

    // Scene effects: object tint (colour 0..1 and alpha), object size, group and layer states, height grids
    // (heights as signed bytes, a 256-entry RGBA palette) and the 8-bit pixels of an image file.
    virtual LTRESULT QueryObjectTint(HOBJECT object, float* r, float* g, float* b, float* a) { return LT_UNSUPPORTED; }
    virtual LTRESULT ChangeObjectTint(HOBJECT object, float r, float g, float b, float a) { return LT_UNSUPPORTED; }
    virtual LTRESULT ChangeObjectSize(HOBJECT object, const LTVector& size) { return LT_UNSUPPORTED; }
    virtual LTRESULT ChangeGroupState(std::uint32_t group, bool on) { return LT_UNSUPPORTED; }
    virtual LTRESULT ChangeLayerState(std::uint8_t layer, bool on) { return LT_UNSUPPORTED; }
    // Makes the object a grid of width x height cells; validMask (width * height bytes, 1 = valid) may be null.
    virtual LTRESULT BuildHeightGrid(HOBJECT grid, std::uint32_t width, std::uint32_t height, std::uint32_t flags,
                                     const std::uint8_t* validMask) {
        return LT_UNSUPPORTED;
    }
    virtual LTRESULT ChangeHeightGridTexture(HOBJECT grid, const char* name) { return LT_UNSUPPORTED; }
    virtual LTRESULT ChangeHeightGridEnvMap(HOBJECT grid, const char* name) { return LT_UNSUPPORTED; }
    virtual LTRESULT ChangeHeightGridReflection(HOBJECT grid, HTEXTURE texture, float scale) { return LT_UNSUPPORTED; }
    virtual LTRESULT ChangeHeightGridTexturing(HOBJECT grid, float panX, float panY, float scaleX, float scaleY,
                                               float fifth, float sixth) {
        return LT_UNSUPPORTED;
    }
    // The grid's heights (width * height signed bytes, row by row) and palette (256 RGBA entries), both
    // owned by the engine and written in place by the caller.
    virtual LTRESULT QueryHeightGridData(HOBJECT grid, std::int8_t** heights, std::uint32_t* width,
                                         std::uint32_t* height, LTRGBColor** palette) {
        return LT_UNSUPPORTED;
    }
    virtual LTRESULT ChangeHeightGridShader(HOBJECT grid, std::int32_t shader) { return LT_UNSUPPORTED; }
    // An 8-bit image's pixels (rows top-down), released with ReleaseImagePixels.
    virtual LTRESULT ReadImagePixels(const char* name, std::uint32_t* width, std::uint32_t* height,
                                     std::uint8_t** pixels) {
        return LT_UNSUPPORTED;
    }
    virtual void ReleaseImagePixels(std::uint8_t* pixels) {}
    // A block of the world file (tagged); *data stays valid until FreeWorldDataBlock with the same index.
    virtual LTRESULT GetWorldDataBlock(std::uint32_t index, std::uint32_t tag, const std::uint8_t** data,
                                       std::uint32_t* size) {
        return LT_UNSUPPORTED;
    }
    virtual LTRESULT FreeWorldDataBlock(std::uint32_t index, std::uint32_t tag) { return LT_UNSUPPORTED; }
    // The ids of the world planes inside a box (centre and half-size): up to max of them; *count their number.
    virtual LTRESULT QueryBoxPlanes(const LTVector& centre, const LTVector& halfSize, std::uint32_t* planes,
                                    std::uint32_t max, std::uint32_t* count) {
        return LT_UNSUPPORTED;
    }
    virtual LTRESULT QueryPlane(std::uint32_t plane, WorldPlane* out) { return LT_UNSUPPORTED; }

    // Rendering into a texture made as a render target (kTexRenderTarget): between the two calls every
    // draw of objects goes into that texture, cleared to transparent black at the start.
    virtual LTRESULT BeginRenderToTexture(HTEXTURE target) { return LT_UNSUPPORTED; }
    virtual LTRESULT EndRenderToTexture() { return LT_UNSUPPORTED; }

protected:
    ~ILTClient() = default;
};

} // namespace engine
