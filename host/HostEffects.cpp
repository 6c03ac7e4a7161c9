// The client-effects side of the host's client interface: resource listings and copies, object
// visibility, camera fields of view, and markers drawn for effect objects.
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <dirent.h>
#include <string>

#include "host/HostClient.h"
#include "host/HostFigure.h"
#include "platform/PathResolver.h"

namespace host {

// On success the caller owns the entries and gives them back through FreeFileList. Kind 2 marks a
// folder and kind 1 anything else.
engine::LTRESULT HostClient::GetFileList(const char* folder, engine::FileListEntry** list) {
    if (!folder || !list) return engine::LT_INVALIDPARAMS;
    *list = nullptr;
    // An absent folder lists as empty, as a folder no resource file holds.
    const std::string path = platform::PathResolver::Instance().Resolve(folder);
    DIR* dir = ::opendir(path.c_str());
    if (!dir) return engine::LT_OK;
    std::vector<std::pair<std::string, std::uint32_t>> names;
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat info {};
        // stat follows links, so a link to a folder is listed as a folder, and a link whose target
        // is gone is left out.
        if (::stat((path + "/" + name).c_str(), &info) != 0) continue;
        names.emplace_back(name, S_ISDIR(info.st_mode) ? 2u : 1u);
    }
    ::closedir(dir);
    // readdir promises no order. Sorting by name makes the listing repeatable; the comparison is
    // by character code, so "Z" comes before "a".
    std::sort(names.begin(), names.end());
    // tail is the address of the link to fill next: first the caller's list pointer, then the next
    // field of the entry just added. This appends in sorted order without a special case for the
    // first entry.
    engine::FileListEntry** tail = list;
    for (const auto& [name, kind] : names) {
        auto* entry = new engine::FileListEntry;
        entry->kind = kind;
        // Names carry the folder as the caller wrote it, not the resolved disk path: folder "fx"
        // holding "a.dat" gives "fx\a.dat".
        entry->name = std::string(folder) + "\\" + name;
        *tail = entry;
        tail = &entry->next;
    }
    return engine::LT_OK;
}

// The next link is read before its entry is deleted. A null list does nothing.
void HostClient::FreeFileList(engine::FileListEntry* list) {
    while (list) {
        engine::FileListEntry* next = list->next;
        delete list;
        list = next;
    }
}

// The resource of the client folder, or, for the effects module, the one the host was given. The disk
// file is made with an exclusive create.
engine::LTRESULT HostClient::CopyFileToDisk(const char* resource, const char* diskPath) {
    if (!resource || !diskPath) return engine::LT_INVALIDPARAMS;
    std::string source = platform::PathResolver::Instance().Resolve(resource);
    // Only a missing file named ClientFX.fxd, in any letter case and any folder, falls back to the
    // effects module from the options. Any other missing resource fails.
    if (!platform::FileExists(source)) {
        const std::string base = platform::PathResolver::Instance().Resolve(resource);
        const std::string name = base.substr(base.find_last_of('/') + 1);
        if (strcasecmp(name.c_str(), "ClientFX.fxd") != 0 || host_.Options().effectsModule.empty())
            return engine::LT_MISSINGFILE;
        source = host_.Options().effectsModule;
    }
    std::string data;
    if (!platform::ReadWholeFile(source, data)) return engine::LT_MISSINGFILE;
    // O_EXCL makes the open fail when diskPath already exists, so an existing file is neither
    // overwritten nor, on a later failure, unlinked. The mode gives access to the owner alone.
    const int fd = ::open(diskPath, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0700);
    if (fd < 0) return engine::LT_ERROR;
    std::size_t done = 0;
    // write may take fewer bytes than asked, so the loop goes on from done. An empty resource
    // skips the loop and still succeeds with an empty file.
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n <= 0) break;
        done += std::size_t(n);
    }
    ::close(fd);
    // A partial copy is removed, so that a failed call does not leave a truncated file that would
    // also block the next exclusive create.
    if (done != data.size()) {
        ::unlink(diskPath);
        return engine::LT_ERROR;
    }
    return engine::LT_OK;
}

// Two separate switches must both be on: the shown field and bit 0 of the first flag word.
// DrawMarkers tests only the bit.
bool HostClient::IsObjectShown(engine::HOBJECT object) {
    HostObject* o = host_.Object(object);
    return o && o->shown && (o->flags[0] & 1) != 0;
}

// Either output may be null when the caller wants one angle. The angles are full ones in radians;
// DrawMarkers halves them before taking the tangent.
engine::LTRESULT HostClient::QueryCameraFov(engine::HOBJECT camera, float* fovX, float* fovY) {
    HostObject* o = host_.Object(camera);
    if (!o || o->type != 5) return engine::LT_INVALIDPARAMS;
    if (fovX) *fovX = o->fovX;
    if (fovY) *fovY = o->fovY;
    return engine::LT_OK;
}

// Giving an object a colour also makes it a marker. HostFigure::IsFigure refuses markers, so a
// model that was drawn as a figure is drawn as a box, square or image from then on. Values are
// stored as given and clamped to 0..1 only when drawn.
engine::LTRESULT HostClient::SetObjectColor(engine::HOBJECT object, float r, float g, float b, float a) {
    HostObject* o = host_.Object(object);
    if (!o) return engine::LT_INVALIDPARAMS;
    o->marker = true;
    o->color[0] = r;
    o->color[1] = g;
    o->color[2] = b;
    o->color[3] = a;
    return engine::LT_OK;
}

engine::LTRESULT HostClient::DrawObjectList(engine::HOBJECT camera, const engine::HOBJECT* objects, std::uint32_t count,
                                            float) {
    if (!host_.Object(camera) || (count && !objects)) return engine::LT_INVALIDPARAMS;
    objectLists.emplace_back(camera, count);
    host_.NoteFrameCall("DrawObjectList");
    // The mark is set even on objects that turn out to be hidden or off screen. It keeps them out
    // of the pass that DrawMarkers makes over all objects when it gets no list.
    for (std::uint32_t i = 0; i < count; ++i)
        if (HostObject* o = host_.Object(objects[i])) o->listDrawn = true;
    DrawMarkers(camera, objects, count);
    return engine::LT_OK;
}

// Opens a render that EndRenderToTexture must close; a second call before that is refused. While
// it is open, DrawMarkers draws into this private framebuffer instead of the host's. The format
// check matters because the end writes four bytes for each pixel.
engine::LTRESULT HostClient::BeginRenderToTexture(engine::HTEXTURE target) {
    HostTextureStore::Texture* t = host_.Textures().Get(target);
    if (textureTarget_ || !t || !t->renderTarget || t->format != engine::kTexARGB8888) return engine::LT_INVALIDPARAMS;
    // Read back as a whole at the end: drawn at once.
    textureTarget_ = std::make_unique<SoftwareFramebuffer>(int(t->width), int(t->height),
                                                           SoftwareFramebuffer::Drawing::Immediate);
    // Alpha starts at 0, so pixels that nothing covers stay transparent in the finished texture.
    textureTarget_->Clear(Rgba{0, 0, 0, 0}, true, true);
    textureTargetHandle_ = target;
    textureTargetObjects_.clear();
    return engine::LT_OK;
}

engine::LTRESULT HostClient::EndRenderToTexture() {
    if (!textureTarget_) return engine::LT_ERROR;
    // The target is moved out before anything can fail, so the render is closed even when an error
    // is returned and a new one can begin.
    std::unique_ptr<SoftwareFramebuffer> frame = std::move(textureTarget_);
    const engine::HTEXTURE handle = textureTargetHandle_;
    textureTargetHandle_ = 0;
    HostTextureStore::Texture* t = host_.Textures().Get(handle);
    // The texture may have been released or changed since the render began. The loop indexes the
    // frame by the texture's width, so the sizes must still agree.
    if (!t || t->width != std::uint32_t(frame->Width()) || t->height != std::uint32_t(frame->Height()))
        return engine::LT_ERROR;
    t = host_.Textures().Write(handle);
    const Rgba* pixels = frame->Pixels();
    for (std::uint32_t y = 0; y < t->height; ++y) {
        for (std::uint32_t x = 0; x < t->width; ++x) {
            const Rgba p = pixels[std::size_t(y) * t->width + x];
            // Packs alpha into the top byte: a = 255, r = 16, g = 32, b = 48 gives 0xFF102030.
            // Rows are placed by pitch, which need not equal width * 4.
            const std::uint32_t argb =
                (std::uint32_t(p.a) << 24) | (std::uint32_t(p.r) << 16) | (std::uint32_t(p.g) << 8) | p.b;
            std::memcpy(t->texels.data() + std::size_t(y) * t->pitch + std::size_t(x) * 4, &argb, 4);
        }
    }
    textureRenders.push_back(handle);
    // textureRenders gains an entry for each finished render, while this map keeps just the latest
    // object list of a texture. The clear is needed because a moved-from vector has no guaranteed
    // content.
    textureObjects[handle] = std::move(textureTargetObjects_);
    textureTargetObjects_.clear();
    return engine::LT_OK;
}

// A failed load is cached as 0 too, so a missing image is looked up and logged once, not on each
// draw.
engine::HTEXTURE HostClient::MarkerImage(const std::string& name) {
    const auto it = markerImages_.find(name);
    if (it != markerImages_.end()) return it->second;
    const engine::HTEXTURE texture = host_.Textures().Load(name);
    if (!texture) host_.Log("Marker image not found: " + name);
    markerImages_[name] = texture;
    return texture;
}

// Projects objects through the camera and paints them flat. With a list it draws those objects,
// figures included; with a null list it goes over all the host's objects and draws markers only.
void HostClient::DrawMarkers(engine::HOBJECT camera, const engine::HOBJECT* objects, std::uint32_t count) {
    HostObject* cam = host_.Object(camera);
    if (!cam) return;
    SoftwareFramebuffer& fb = textureTarget_ ? *textureTarget_ : host_.Framebuffer();
    float left = float(cam->viewport.left), top = float(cam->viewport.top);
    float width = float(cam->viewport.right - cam->viewport.left),
          height = float(cam->viewport.bottom - cam->viewport.top);
    // A camera without a usable viewport covers the whole target.
    if (width <= 0 || height <= 0) {
        left = top = 0;
        width = float(fb.Width());
        height = float(fb.Height());
    }
    const engine::LTRotation& q = cam->rotation;
    // The camera's axes in world space, taken from its rotation, which must be a unit quaternion.
    // The identity (0, 0, 0, 1) gives right +x, up +y and forward +z.
    const engine::LTVector right{1 - 2 * (q.y * q.y + q.z * q.z), 2 * (q.x * q.y + q.w * q.z),
                                 2 * (q.x * q.z - q.w * q.y)};
    const engine::LTVector up{2 * (q.x * q.y - q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z),
                              2 * (q.y * q.z + q.w * q.x)};
    const engine::LTVector forward{2 * (q.x * q.z + q.w * q.y), 2 * (q.y * q.z - q.w * q.x),
                                   1 - 2 * (q.x * q.x + q.y * q.y)};
    // Half the view's width and height at depth 1. A 90 degree angle gives 1, so at depth 10 the
    // view reaches 10 units to either side.
    const float tx = std::tan(cam->fovX / 2), ty = std::tan(cam->fovY / 2);
    // Used to decide whether an object counts as seen; it does not cut the drawing.
    const float clip[4] = {left, top, left + width, top + height};
    // Object lists also draw figures (models made from files); the world's renders draw markers only.
    auto draw = [&](engine::HOBJECT handle, const HostObject& o, bool figures) {
        const bool figure = figures && HostFigure::IsFigure(o);
        if ((!o.marker && !figure) || !(o.flags[0] & 1)) return;
        const engine::LTVector d{o.position.x - cam->position.x, o.position.y - cam->position.y,
                                 o.position.z - cam->position.z};
        const float z = d.x * forward.x + d.y * forward.y + d.z * forward.z;
        // Skips what lies behind or almost at the camera, and fields of view without a positive
        // tangent; the divisions below rely on both.
        if (z <= 0.01f || tx <= 0 || ty <= 0) return;
        const float x = d.x * right.x + d.y * right.y + d.z * right.z;
        const float y = d.x * up.x + d.y * up.y + d.z * up.z;
        // With left 0, width 640, tx 1 and z 10, an object 5 units to the right lands at (0.5 + 1)
        // * 0.5 * 640 = 480. The vertical formula subtracts instead, because screen rows grow
        // downwards.
        const float sx = left + (x / (z * tx) + 1) * 0.5f * width;
        const float sy = top + (1 - y / (z * ty)) * 0.5f * height;
        if (figure) {
            // The last two factors are pixels per world unit at this depth, 32 for the numbers
            // above. Draw must stay first in the condition: it does the painting, which is wanted
            // without a texture target as well.
            if (HostFigure::Draw(fb, o, sx, sy, 0.5f * width / (z * tx), 0.5f * height / (z * ty), clip) &&
                textureTarget_)
                textureTargetObjects_.push_back(handle);
            return;
        }
        // A model with a box is drawn as its box seen from the front, any other marker as a square of its scale.
        const bool box = o.extent.x > 0 && o.extent.y > 0;
        // Extent and scale are half sizes: scale 1 at 32 pixels per unit makes a square 64 pixels
        // wide. The lower limits keep distant markers from shrinking to nothing.
        const float halfX = box ? std::max(1.0f, o.extent.x / (z * tx) * 0.5f * width)
                                : std::max(2.0f, o.scale.x / (z * tx) * 0.5f * width);
        const float halfY = box ? std::max(1.0f, o.extent.y / (z * ty) * 0.5f * height) : halfX;
        auto corner = [&](float px, float py) {
            engine::PrimVertex v;
            v.x = px;
            v.y = py;
            // Clamped first, because converting a float outside the byte's range is undefined. 0.5
            // becomes 127.
            v.r = std::uint8_t(std::clamp(o.color[0], 0.0f, 1.0f) * 255);
            v.g = std::uint8_t(std::clamp(o.color[1], 0.0f, 1.0f) * 255);
            v.b = std::uint8_t(std::clamp(o.color[2], 0.0f, 1.0f) * 255);
            v.a = std::uint8_t(std::clamp(o.color[3], 0.0f, 1.0f) * 255);
            return v;
        };
        SoftwareFramebuffer::States states;
        states.depth = false;
        states.modulate = false;
        // A marker made with a texture name shows that image, as wide as the marker, its own shape high,
        // seen through the marker's alpha.
        const HostTextureStore::Texture* image =
            o.textureName.empty() ? nullptr : host_.Textures().Get(MarkerImage(o.textureName));
        // An image that is missing or has no size falls through to the plain coloured shape, and
        // the division by its width below is avoided.
        if (image && image->width && image->height) {
            // Height follows the image's proportions: a 128 by 64 image with halfX 40 gets 20.
            const float imageHalfY = halfX * float(image->height) / float(image->width);
            auto texel = [&](float px, float py, float u, float v) {
                engine::PrimVertex vertex = corner(px, py);
                // White vertices let the image keep its own colours; only the alpha still comes
                // from the object.
                vertex.r = vertex.g = vertex.b = 255;
                // Maps the corners to the centres of the edge texels, not the outer border: for a
                // width of 64, u runs from 0.5/64 to 63.5/64.
                vertex.u = (u * float(image->width - 1) + 0.5f) / float(image->width);
                vertex.v = (v * float(image->height - 1) + 0.5f) / float(image->height);
                return vertex;
            };
            states.modulate = true;
            const SoftwareFramebuffer::Texels texels = HostTextureStore::View(image);
            const auto a = texel(sx - halfX, sy - imageHalfY, 0, 0), b = texel(sx + halfX, sy - imageHalfY, 1, 0),
                       c = texel(sx + halfX, sy + imageHalfY, 1, 1), e = texel(sx - halfX, sy + imageHalfY, 0, 1);
            fb.DrawTriangle(a, b, c, &texels, states);
            fb.DrawTriangle(a, c, e, &texels, states);
        } else {
            const auto a = corner(sx - halfX, sy - halfY), b = corner(sx + halfX, sy - halfY),
                       c = corner(sx + halfX, sy + halfY), e = corner(sx - halfX, sy + halfY);
            fb.DrawTriangle(a, b, c, nullptr, states);
            fb.DrawTriangle(a, c, e, nullptr, states);
        }
        // Objects are noted only during a texture render. The comparisons are strict, so touching
        // the viewport's edge does not count.
        if (textureTarget_ && sx + halfX > clip[0] && sx - halfX < clip[2] && sy + halfY > clip[1] &&
            sy - halfY < clip[3])
            textureTargetObjects_.push_back(handle);
    };
    if (objects) {
        for (std::uint32_t i = 0; i < count; ++i)
            if (const HostObject* o = host_.Object(objects[i])) draw(objects[i], *o, true);
        return;
    }
    // Skips objects that an object list has already taken, which would otherwise appear twice, and
    // the camera itself.
    for (const auto& [handle, o] : host_.Objects())
        if (!o.listDrawn && handle != camera) draw(handle, o, false);
}

// Creates an object straight ahead of the camera with the most renders; on a tie the first one met
// is kept. Without a camera nothing is created and the null object is returned.
engine::HOBJECT EngineHost::SpawnAhead(float distance) {
    const HostObject* camera = nullptr;
    for (const auto& [handle, o] : objects_)
        if (o.type == 5 && (!camera || o.renders > camera->renders)) camera = &o;
    if (!camera) return engine::kNullObject;
    const engine::LTRotation& q = camera->rotation;
    // The same forward axis as in DrawMarkers: with an identity rotation, a distance of 100 adds
    // 100 to z.
    const engine::LTVector forward{2 * (q.x * q.z + q.w * q.y), 2 * (q.y * q.z - q.w * q.x),
                                   1 - 2 * (q.x * q.x + q.y * q.y)};
    engine::ObjectCreateRecord record;
    record.objectType = 1;
    record.flags = 1;
    record.position = {camera->position.x + forward.x * distance, camera->position.y + forward.y * distance,
                       camera->position.z + forward.z * distance};
    // The camera pointer refers into objects_, so all that is needed from it is read before this
    // call, which may change that container.
    const engine::HOBJECT object = CreateObject(record);
    if (HostObject* o = Object(object)) o->flags[2] = 0x200;
    Log("Scenario object " + std::to_string(object));
    return object;
}

// Without a shell or a message the call is dropped silently.
void EngineHost::SpecialEffectMessage(engine::HOBJECT object, engine::MessageReader* message) {
    if (shell_ && message) shell_->OnSpecialEffectMessage(object, message);
}

} // namespace host
