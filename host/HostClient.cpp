/*
 * Answers the module's client-side engine calls from the host's own state: its console,
 * framebuffer, object list, textures and log. Most methods check their pointers or object handle,
 * then read or change that state and return an engine result code. The clear, 3D, 2D and flip
 * calls hold the device mutex and note their name with the host, and some frame calls report an
 * error when their name is in failingFrameCalls. Frames advance through IsQuitRequested, which
 * runs one before it answers. Several methods also record what the module asked for, such as
 * opened files and start requests.
 */
#include "host/HostClient.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <strings.h>
#include <vector>

#include "host/EngineStringTable.h"
#include "host/HostResourceStream.h"
#include "platform/PathResolver.h"

namespace host {

namespace {

// Strips the line ends at the end of a text, so "ready\r\n" becomes "ready"; breaks inside the
// text stay. Null gives an empty string.
std::string Chomp(const char* text) {
    std::string s = text ? text : "";
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

} // namespace

void HostClient::DebugPrint(const char* text) {
    host_.ModuleLine(Chomp(text));
}

void HostClient::ConsolePrint(const char* text) {
    host_.ModuleLine(Chomp(text));
}

engine::HCONSOLEVAR HostClient::FindConsoleVariable(const char* name) {
    return name ? host_.Console().Find(name) : 0;
}

float HostClient::ConsoleVariableFloat(engine::HCONSOLEVAR variable) {
    return host_.Console().Float(variable);
}

const char* HostClient::ConsoleVariableText(engine::HCONSOLEVAR variable) {
    return host_.Console().Text(variable);
}

engine::LTRESULT HostClient::ExecuteConsoleLine(const char* line) {
    if (!line) return engine::LT_INVALIDPARAMS;
    return host_.Console().Execute(line) ? engine::LT_OK : engine::LT_ERROR;
}

engine::LTRESULT HostClient::RegisterConsoleCommand(const char* name, engine::ConsoleProgramFn handler) {
    if (!name || !handler) return engine::LT_INVALIDPARAMS;
    // Any refusal by the console is reported as LT_ALREADYEXISTS.
    return host_.Console().RegisterCommand(name, handler) ? engine::LT_OK : engine::LT_ALREADYEXISTS;
}

engine::LTRESULT HostClient::LoadConfigurationFile(const char* fileName) {
    if (!fileName) return engine::LT_INVALIDPARAMS;
    // The module's file name goes through the path resolver first, as in OpenResourceFile.
    const std::string path = platform::PathResolver::Instance().Resolve(fileName);
    return host_.Console().ExecuteFile(path) ? engine::LT_OK : engine::LT_MISSINGFILE;
}

engine::LTRESULT HostClient::SendMessageToServer(engine::MessageReader* message, std::uint32_t flags) {
    if (!message) return engine::LT_INVALIDPARAMS;
    // The message goes no further than the host's record here, and the module is told that sending
    // worked.
    host_.RecordSent(message, flags);
    return engine::LT_OK;
}

engine::LTRESULT HostClient::GetEngineInfo(void* record) {
    if (!record) return engine::LT_INVALIDPARAMS;
    std::uint32_t size;
    // The record starts with its own size, filled in by the caller. It is read with memcpy because
    // the untyped pointer promises no alignment.
    std::memcpy(&size, record, 4);
    // The version field takes 4 bytes at its offset, so a record that ends sooner is turned down
    // before anything is written to it.
    if (size < engine::kEngineInfoVersionOffset + 4) return engine::LT_BUFFERTOOSMALL;
    // A result set in advance replaces the answer, but only for a record that is large enough; the
    // version is then left unwritten.
    if (engineInfoResult != engine::LT_OK) return engineInfoResult;
    const std::uint32_t version = engineVersion;
    std::memcpy(static_cast<std::uint8_t*>(record) + engine::kEngineInfoVersionOffset, &version, 4);
    return engine::LT_OK;
}

// Names are compared without regard to case. The pointers handed out refer to objects that the
// host or this client keeps, so the caller gets no ownership. An unknown name sets the output to
// null.
engine::LTRESULT HostClient::GetEngineHandle(const char* name, void** out) {
    if (!name || !out) return engine::LT_INVALIDPARAMS;
    if (strcasecmp(name, "HWND") == 0) {
        *out = &host_.Window();
        return engine::LT_OK;
    }
    // The device is opaque to the module: a handle it may pass on, never look into.
    if (strcasecmp(name, "d3ddevice") == 0) {
        *out = &device_;
        return engine::LT_OK;
    }
    *out = nullptr;
    return engine::LT_NOTFOUND;
}

engine::LTRESULT HostClient::SetRenderMode(const engine::RenderMode& mode) {
    // Each side must be 1 to 8192 pixels. A refused mode leaves both renderMode and the
    // framebuffer as they were.
    if (mode.width <= 0 || mode.height <= 0 || mode.width > 8192 || mode.height > 8192) return engine::LT_INVALIDPARAMS;
    renderMode = mode;
    host_.Framebuffer().Resize(mode.width, mode.height);
    host_.Log("SetRenderMode " + std::to_string(mode.width) + "x" + std::to_string(mode.height));
    return engine::LT_OK;
}

engine::LTRESULT HostClient::RequestStartGame(const void* request, std::size_t bytes) {
    if (!request) return engine::LT_INVALIDPARAMS;
    const auto* p = static_cast<const std::uint8_t*>(request);
    // The whole request is kept byte for byte, whatever the name below turns out to be.
    startGameRequests.emplace_back(p, p + bytes);
    std::string world;
    // The world name is read from byte 4 up to the first zero byte, at most 100 characters and
    // never past the end of the request. A 20-byte request can thus give 16 characters at most.
    for (std::size_t i = 4; i < bytes && i < 104 && p[i]; ++i) world.push_back(char(p[i]));
    host_.Log("RequestStartGame \"" + world + "\"");
    return engine::LT_OK;
}

// The rectangle is ignored: the clear covers the whole framebuffer, with the flags choosing
// screen, depth or both. Without a colour it clears to opaque black.
engine::LTRESULT HostClient::ClearFrame(const engine::LTRect*, std::uint32_t flags, const engine::LTRGBColor* color) {
    std::lock_guard<std::recursive_mutex> device(host_.DeviceMutex());
    const Rgba c = color ? Rgba{color->r, color->g, color->b, 255} : Rgba{0, 0, 0, 255};
    host_.Framebuffer().Clear(c, (flags & engine::kClearScreen) != 0, (flags & engine::kClearDepth) != 0);
    host_.NoteFrameCall("ClearFrame");
    return engine::LT_OK;
}

engine::LTRESULT HostClient::Start3D() {
    // The device mutex is recursive, so a thread that already holds it can make frame calls
    // without blocking itself.
    std::lock_guard<std::recursive_mutex> device(host_.DeviceMutex());
    // Noted before the result is chosen, so a call set to fail still shows up in the host's
    // record.
    host_.NoteFrameCall("Start3D");
    return failingFrameCalls.count("Start3D") ? engine::LT_ERROR : engine::LT_OK;
}

engine::LTRESULT HostClient::End3D(std::uint32_t) {
    std::lock_guard<std::recursive_mutex> device(host_.DeviceMutex());
    host_.NoteFrameCall("End3D");
    return failingFrameCalls.count("End3D") ? engine::LT_ERROR : engine::LT_OK;
}

engine::LTRESULT HostClient::Begin2D() {
    std::lock_guard<std::recursive_mutex> device(host_.DeviceMutex());
    host_.NoteFrameCall("Begin2D");
    return engine::LT_OK;
}

engine::LTRESULT HostClient::End2D() {
    std::lock_guard<std::recursive_mutex> device(host_.DeviceMutex());
    host_.NoteFrameCall("End2D");
    return engine::LT_OK;
}

engine::LTRESULT HostClient::FlipScreen(std::uint32_t) {
    std::lock_guard<std::recursive_mutex> device(host_.DeviceMutex());
    host_.NoteFrameCall("FlipScreen");
    // The picture is presented and the flip counted even when the call is set to report an error.
    host_.Framebuffer().Present();
    ++host_.flips;
    return failingFrameCalls.count("FlipScreen") ? engine::LT_ERROR : engine::LT_OK;
}

float HostClient::GetFrameDuration() {
    return host_.FrameSeconds();
}

float HostClient::GetEngineTime() {
    // The host counts milliseconds and the module expects seconds: 1500 becomes 1.5.
    return float(host_.ElapsedMs()) / 1000.0f;
}

void HostClient::StopEngine() {
    // Only asks for the quit; the module learns of it through IsQuitRequested.
    host_.RequestQuit("");
}

void HostClient::StopEngineWithMessage(const char* message) {
    host_.RequestQuit(message ? message : "");
}

engine::LTRESULT HostClient::Reactivate() {
    return engine::LT_OK;
}

engine::LTRESULT HostClient::SetReflectionTarget(engine::HTEXTURE target) {
    reflectionTarget = target;
    return engine::LT_OK;
}

engine::LTRESULT HostClient::ShowCursor(bool show) {
    cursorShown = show;
    return engine::LT_OK;
}

// More than a query: each call runs one host frame first, so a module that polls this in its main
// loop drives the host. A quit requested during that frame is already seen in the answer.
bool HostClient::IsQuitRequested() {
    host_.RunFrame();
    return host_.QuitRequested();
}

engine::LTRESULT HostClient::QueryObjectPosition(engine::HOBJECT object, engine::LTVector* position) {
    HostObject* o = host_.Object(object);
    if (!o || !position) return engine::LT_INVALIDPARAMS;
    *position = o->position;
    return engine::LT_OK;
}

engine::LTRESULT HostClient::QueryObjectRotation(engine::HOBJECT object, engine::LTRotation* rotation) {
    HostObject* o = host_.Object(object);
    if (!o || !rotation) return engine::LT_INVALIDPARAMS;
    *rotation = o->rotation;
    return engine::LT_OK;
}

// Sets the position at once, with no collision test; the flags are ignored.
engine::LTRESULT HostClient::MoveObjectTo(engine::HOBJECT object, const engine::LTVector& position, std::uint32_t) {
    HostObject* o = host_.Object(object);
    if (!o) return engine::LT_INVALIDPARAMS;
    o->position = position;
    return engine::LT_OK;
}

engine::LTRESULT HostClient::TurnObjectTo(engine::HOBJECT object, const engine::LTRotation& rotation) {
    HostObject* o = host_.Object(object);
    if (!o) return engine::LT_INVALIDPARAMS;
    o->rotation = rotation;
    return engine::LT_OK;
}

// Collects objects whose position lies within the radius, edge included; their extent plays no
// part. The search stops at maxObjects, so a full result does not tell whether there were more.
// With a null array the matches are still counted up to that limit.
engine::LTRESULT HostClient::FindObjectsNear(const engine::LTVector& p, float radius, engine::HOBJECT* objects,
                                             std::uint32_t maxObjects, std::uint32_t* found) {
    std::uint32_t n = 0;
    for (const auto& [handle, o] : host_.Objects()) {
        if (n >= maxObjects) break;
        const float dx = o.position.x - p.x, dy = o.position.y - p.y, dz = o.position.z - p.z;
        // Compares squares, which saves the root: an offset of (3, 4, 0) gives 25 and is just
        // inside radius 5.
        if (dx * dx + dy * dy + dz * dz <= radius * radius) {
            if (objects) objects[n] = handle;
            ++n;
        }
    }
    if (found) *found = n;
    return engine::LT_OK;
}

bool HostClient::TraceRay(const engine::RayQuery& query, engine::RayHit* hit) {
    // An installed handler replaces the whole trace, including the filters below.
    if (traceHandler) return traceHandler(query, hit);
    // The host's world is the boxes of its objects (HostObject::extent). Each box the segment enters,
    // nearest first, is offered to the query's filters; the first all of them accept is the hit.
    // A box the segment starts in is never entered.
    struct Candidate {
        // Position along the segment as a fraction: 0 is its start, 1 its end.
        float t;
        engine::HOBJECT object;
        engine::LTVector normal;
    };
    const float from[3] = {query.from.x, query.from.y, query.from.z};
    const float delta[3] = {query.to.x - query.from.x, query.to.y - query.from.y, query.to.z - query.from.z};
    std::vector<Candidate> candidates;
    for (const auto& [handle, o] : host_.Objects()) {
        const float centre[3] = {o.position.x, o.position.y, o.position.z};
        const float half[3] = {o.extent.x, o.extent.y, o.extent.z};
        // Objects without any extent cannot be hit. A box that is flat in one or two axes still
        // can.
        if (half[0] <= 0 && half[1] <= 0 && half[2] <= 0) continue;
        // The segment is cut against the box one axis at a time; enter and leave bound the part
        // inside all slabs so far. Starting leave at 1 ends the search at the segment's end, and
        // starting enter below 0 lets a start inside the box be told apart.
        float enter = -1, leave = 1;
        int enterAxis = -1;
        bool missed = false;
        for (int axis = 0; axis < 3 && !missed; ++axis) {
            const float lo = centre[axis] - half[axis], hi = centre[axis] + half[axis];
            // The segment runs parallel to these two faces, so there is nothing to divide by: it
            // is between them all along or misses the box.
            if (delta[axis] == 0) {
                missed = from[axis] < lo || from[axis] > hi;
                continue;
            }
            // For a segment from x 0 to 10 and a box from x 4 to 6, t0 is 0.4 and t1 is 0.6.
            float t0 = (lo - from[axis]) / delta[axis], t1 = (hi - from[axis]) / delta[axis];
            // When the segment runs towards lower coordinates the far face comes first in lo and
            // hi order, so the two are exchanged.
            if (t0 > t1) std::swap(t0, t1);
            if (t0 > enter) {
                enter = t0;
                // The axis entered last is the one whose face the segment really crosses into the
                // box, which gives the normal below.
                enterAxis = axis;
            }
            leave = std::min(leave, t1);
            missed = enter > leave;
        }
        // A negative enter means the start is already past the entry face, so the box is either
        // around the start or behind it.
        if (missed || enterAxis < 0 || enter < 0 || enter > 1 || !std::isfinite(enter)) continue;
        float n[3] = {0, 0, 0};
        // The normal points back against the segment: travelling towards higher x, the hit face
        // has normal (-1, 0, 0).
        n[enterAxis] = delta[enterAxis] > 0 ? -1.0f : 1.0f;
        candidates.push_back({enter, handle, engine::LTVector{n[0], n[1], n[2]}});
    }
    // Equal distances are ordered by handle, so the result does not depend on the order in which
    // the host lists its objects.
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.t != b.t ? a.t < b.t : a.object < b.object; });
    for (const Candidate& c : candidates) {
        // A filter that is not set accepts everything. They run in this order and stop at the
        // first refusal, so later filters are not called for a refused object.
        if (query.objectFilterFn && !query.objectFilterFn(c.object)) continue;
        if (query.secondFilterFn && !query.secondFilterFn(c.object)) continue;
        if (query.surfaceFilterFn && !query.surfaceFilterFn(c.object, 0)) continue;
        if (hit) {
            hit->point = engine::LTVector{from[0] + c.t * delta[0], from[1] + c.t * delta[1], from[2] + c.t * delta[2]};
            hit->normal = c.normal;
            hit->object = c.object;
            // The plane's distance from the origin along its normal. In the example, a hit at x 4
            // with normal (-1, 0, 0) gives -4.
            hit->planeDistance = c.normal.x * hit->point.x + c.normal.y * hit->point.y + c.normal.z * hit->point.z;
        }
        return true;
    }
    return false;
}

engine::LTRESULT HostClient::GetObjectKind(engine::HOBJECT object, std::uint32_t* kind) {
    HostObject* o = host_.Object(object);
    if (!o || !kind) return engine::LT_INVALIDPARAMS;
    *kind = o->kind;
    return engine::LT_OK;
}

engine::HOBJECT HostClient::SpawnClientObject(const engine::ObjectCreateRecord& record) {
    return host_.CreateObject(record);
}

engine::LTRESULT HostClient::ChangeCameraViewport(engine::HOBJECT camera, const engine::LTRect& viewport) {
    HostObject* o = host_.Object(camera);
    if (!o) return engine::LT_INVALIDPARAMS;
    o->viewport = viewport;
    return engine::LT_OK;
}

engine::LTRESULT HostClient::ChangeCameraFov(engine::HOBJECT camera, float fovX, float fovY) {
    HostObject* o = host_.Object(camera);
    if (!o) return engine::LT_INVALIDPARAMS;
    o->fovX = fovX;
    o->fovY = fovY;
    return engine::LT_OK;
}

// Draws markers, then height grids, then scene objects. The render is counted and drawn even when
// the call is set to report an error.
engine::LTRESULT HostClient::RenderCamera(engine::HOBJECT camera, float) {
    HostObject* o = host_.Object(camera);
    if (!o) return engine::LT_INVALIDPARAMS;
    ++o->renders;
    DrawMarkers(camera, nullptr, 0);
    DrawGrids(camera);
    RenderSceneObjects(camera);
    return failingFrameCalls.count("RenderCamera") ? engine::LT_ERROR : engine::LT_OK;
}

// The point one unit in front of the camera on the ray through the screen point (pixel centres of
// the camera's viewport, field of view of the camera).
engine::LTRESULT HostClient::ScreenPointToWorld(engine::HOBJECT camera, int x, int y, engine::LTVector* point) {
    HostObject* o = host_.Object(camera);
    if (!o || !point) return engine::LT_INVALIDPARAMS;
    float width = float(o->viewport.right - o->viewport.left), height = float(o->viewport.bottom - o->viewport.top);
    // A camera whose viewport has no area uses the size of the whole framebuffer.
    if (width <= 0 || height <= 0) {
        width = float(host_.Framebuffer().Width());
        height = float(host_.Framebuffer().Height());
    }
    if (width <= 0 || height <= 0) return engine::LT_ERROR;
    // Maps the pixel centre to -1 at the left edge and 1 at the right. In a viewport 640 wide, its
    // first column gives 1/640 - 1, about -0.998. The vertical formula is turned round because
    // screen rows count downwards while up is positive.
    const float nx = 2.0f * (float(x - o->viewport.left) + 0.5f) / width - 1.0f;
    const float ny = 1.0f - 2.0f * (float(y - o->viewport.top) + 0.5f) / height;
    // At distance 1 the view reaches tan(fov / 2) to each side, so the scaled values are offsets
    // in world units. The field of view is in radians.
    const float sx = nx * std::tan(o->fovX / 2), sy = ny * std::tan(o->fovY / 2);
    const engine::LTRotation& q = o->rotation;
    // These three vectors are the columns of the rotation matrix for the quaternion, which must
    // have unit length. With no rotation they are the x, y and z axes, and the camera looks along
    // positive z.
    const engine::LTVector right{1 - 2 * (q.y * q.y + q.z * q.z), 2 * (q.x * q.y + q.w * q.z),
                                 2 * (q.x * q.z - q.w * q.y)};
    const engine::LTVector up{2 * (q.x * q.y - q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z),
                              2 * (q.y * q.z + q.w * q.x)};
    const engine::LTVector forward{2 * (q.x * q.z + q.w * q.y), 2 * (q.y * q.z - q.w * q.x),
                                   1 - 2 * (q.x * q.x + q.y * q.y)};
    *point = {o->position.x + forward.x + right.x * sx + up.x * sy,
              o->position.y + forward.y + right.y * sx + up.y * sy,
              o->position.z + forward.z + right.z * sx + up.z * sy};
    return engine::LT_OK;
}

engine::LTRESULT HostClient::DeleteClientObject(engine::HOBJECT object) {
    return host_.DeleteObject(object) ? engine::LT_OK : engine::LT_INVALIDPARAMS;
}

engine::LTRESULT HostClient::OpenResourceFile(const char* fileName, engine::ILTStream** stream) {
    if (!fileName || !stream) return engine::LT_INVALIDPARAMS;
    *stream = nullptr;
    // Recorded before the file is looked for, so names that turn out to be missing are listed too.
    openedResources.push_back(fileName);
    std::string data;
    const std::string path = platform::PathResolver::Instance().Resolve(fileName);
    // The output was set to null above and stays so on this path. On success the caller gets a new
    // stream that holds the whole file in memory.
    if (!platform::ReadWholeFile(path, data)) return engine::LT_MISSINGFILE;
    *stream = new HostResourceStream(std::move(data));
    return engine::LT_OK;
}

engine::LTRESULT HostClient::MountResourceFile(const char* fileName) {
    if (!fileName) return engine::LT_INVALIDPARAMS;
    // Only the name is remembered; nothing is opened or checked here.
    mounted.push_back(fileName);
    return engine::LT_OK;
}

// The surface handle is ignored: every surface is reported with the framebuffer's current size, so
// the answer changes after SetRenderMode.
engine::LTRESULT HostClient::QuerySurfaceSize(engine::HSURFACE, std::uint32_t* width, std::uint32_t* height) {
    if (width) *width = std::uint32_t(host_.Framebuffer().Width());
    if (height) *height = std::uint32_t(host_.Framebuffer().Height());
    return engine::LT_OK;
}

engine::LTRESULT HostClient::QueryTextureSize(engine::HTEXTURE texture, std::uint32_t* width, std::uint32_t* height) {
    auto* t = host_.Textures().Get(texture);
    if (!t) return engine::LT_INVALIDPARAMS;
    if (width) *width = t->width;
    if (height) *height = t->height;
    return engine::LT_OK;
}

// The returned text belongs to the string table and lasts until the handle's last release, so the
// module must copy it before giving up its reference.
const char* HostClient::EngineStringText(engine::HSTRING str) {
    return EngineStringTable::Instance().Text(str);
}

void HostClient::ReleaseEngineString(engine::HSTRING str) {
    EngineStringTable::Instance().Release(str);
}

// Effect-shader queries.

engine::LTRESULT HostClient::QueryShaderVersions(std::uint32_t* vertex, std::uint32_t* pixel) {
    const HostOptions& options = host_.Options();
    // Disabled shader support and a null pointer give the same error, and neither output is
    // written.
    if (!options.shaderCaps || !vertex || !pixel) return engine::LT_ERROR;
    *vertex = options.vertexShaderVersion;
    *pixel = options.pixelShaderVersion;
    return engine::LT_OK;
}

// Works only for objects that are height grids. The six values are stored in the order of the
// parameters, and a caller may pass null for those it does not want.
engine::LTRESULT HostClient::QueryHeightGridTexturing(engine::HOBJECT grid, float* panX, float* panY, float* scaleX,
                                                      float* scaleY, float* fifth, float* sixth) {
    const HostObject* o = host_.Object(grid);
    if (!o || !o->heightGrid) return engine::LT_INVALIDPARAMS;
    float* out[6] = {panX, panY, scaleX, scaleY, fifth, sixth};
    for (int i = 0; i < 6; ++i)
        if (out[i]) *out[i] = o->gridTexturing[i];
    return engine::LT_OK;
}

engine::LTRESULT HostClient::QueryHeightGridReflection(engine::HOBJECT grid, engine::HTEXTURE* texture, float* scale) {
    // Counted before the handle is checked, so refused queries are included.
    ++reflectionQueries;
    const HostObject* o = host_.Object(grid);
    if (!o || !o->heightGrid) return engine::LT_INVALIDPARAMS;
    if (texture) *texture = o->gridReflection;
    if (scale) *scale = o->gridReflectionScale;
    return engine::LT_OK;
}

engine::LTRESULT HostClient::QueryLightDirection(engine::LTVector* direction) {
    if (!direction) return engine::LT_INVALIDPARAMS;
    *direction = lightDirection;
    return engine::LT_OK;
}

} // namespace host
