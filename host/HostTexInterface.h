// Engine textures in the host. Every call holds the drawing device's lock (EngineHost::DeviceMutex).
#pragma once

#include <mutex>

#include "engine/ILTTexInterface.h"
#include "host/EngineHost.h"

namespace host {

// Puts the texture interface in front of the host's texture store. Each texture call takes the
// device lock, checks its arguments, passes the work to the store and turns the handle or flag it
// gets back into a result code. Reading or writing texels goes through a map and unmap pair: the
// lock is released when the map call returns, while the texture's mapped flag stays set until
// UnmapTexture. The mutex is recursive, so a thread already holding it may call in.
class HostTexInterface : public engine::ILTTexInterface {
public:
    explicit HostTexInterface(EngineHost& host) : host_(host) {}
    const char* GetClassName() override { return "HostTexInterface"; }

    engine::LTRESULT LoadTextureFile(const char* fileName, engine::HTEXTURE* texture) override {
        std::lock_guard<std::recursive_mutex> device(host_.DeviceMutex());
        if (!fileName || !texture) return engine::LT_INVALIDPARAMS;
        *texture = host_.Textures().Load(fileName);
        // A file that is found but cannot be decoded also yields 0, and so the same
        // LT_MISSINGFILE.
        return *texture ? engine::LT_OK : engine::LT_MISSINGFILE;
    }
    engine::LTRESULT MakeTexture(std::uint32_t width, std::uint32_t height, std::uint32_t format, std::uint32_t flags,
                                 const void* texels, std::uint32_t pitch, engine::HTEXTURE* texture) override {
        std::lock_guard<std::recursive_mutex> device(host_.DeviceMutex());
        if (!texture) return engine::LT_INVALIDPARAMS;
        *texture = host_.Textures().Make(width, height, format, texels, pitch);
        // The store knows nothing of the flags, so the render target mark is set on the finished
        // texture; when Make has refused there is nothing to mark.
        if (HostTextureStore::Texture* made = host_.Textures().Get(*texture))
            made->renderTarget = (flags & engine::kTexRenderTarget) != 0;
        return *texture ? engine::LT_OK : engine::LT_INVALIDPARAMS;
    }
    engine::LTRESULT CreateTextureFromMemory(const void* bytes, std::uint32_t length,
                                             engine::HTEXTURE* texture) override {
        std::lock_guard<std::recursive_mutex> device(host_.DeviceMutex());
        if (!texture) return engine::LT_INVALIDPARAMS;
        *texture = 0;
        // The handle is already cleared here, so a refused image leaves the caller with 0 and not
        // an old value.
        if (!bytes || length == 0 || length > kMaxImageBytes) return engine::LT_INVALIDPARAMS;
        *texture = host_.Textures().Decode(bytes, length, kMaxImageSide);
        return *texture ? engine::LT_OK : engine::LT_ERROR;
    }
    engine::LTRESULT QueryTextureInfo(engine::HTEXTURE texture, engine::TextureInfo* info) override {
        std::lock_guard<std::recursive_mutex> device(host_.DeviceMutex());
        auto* t = host_.Textures().Get(texture);
        if (!t || !info) return engine::LT_INVALIDPARAMS;
        *info = engine::TextureInfo{t->width, t->height, t->format, t->pitch};
        return engine::LT_OK;
    }
    engine::LTRESULT MapTexture(engine::HTEXTURE texture, void** texels, std::uint32_t* pitch) override {
        std::lock_guard<std::recursive_mutex> device(host_.DeviceMutex());
        if (!texels) return engine::LT_ERROR;
        auto* t = host_.Textures().Get(texture);
        // One mapping at a time, for reading or writing. Loads of the same file share a handle, so
        // a mapping by one user holds off the others too.
        if (!t || t->mapped) return engine::LT_ERROR;
        // Called after the checks because it has effects: it tells the watcher and gives a texture
        // with shared texels its own copy. From then on texels, not the shared block, holds the
        // data.
        t = host_.Textures().Write(texture);
        t->mapped = true;
        *texels = t->texels.data();
        if (pitch) *pitch = t->pitch;
        return engine::LT_OK;
    }
    engine::LTRESULT MapTextureForReading(engine::HTEXTURE texture, const void** texels, std::uint32_t* pitch) override {
        std::lock_guard<std::recursive_mutex> device(host_.DeviceMutex());
        if (!texels) return engine::LT_ERROR;
        auto* t = host_.Textures().Get(texture);
        if (!t || t->mapped) return engine::LT_ERROR;
        // Read in place: neither the framebuffer's recorded draws nor a shared decoded image need hear of it.
        t->mapped = true;
        *texels = t->Data();
        if (pitch) *pitch = t->pitch;
        return engine::LT_OK;
    }
    engine::LTRESULT UnmapTexture(engine::HTEXTURE texture) override {
        std::lock_guard<std::recursive_mutex> device(host_.DeviceMutex());
        auto* t = host_.Textures().Get(texture);
        // One flag serves both kinds of mapping, so this ends either; a second unmap is an error.
        if (!t || !t->mapped) return engine::LT_ERROR;
        t->mapped = false;
        return engine::LT_OK;
    }
    engine::LTRESULT DropTexture(engine::HTEXTURE texture) override {
        std::lock_guard<std::recursive_mutex> device(host_.DeviceMutex());
        // Gives back one reference: a file loaded twice needs two drops before its texture goes.
        return host_.Textures().Drop(texture) ? engine::LT_OK : engine::LT_INVALIDPARAMS;
    }
    engine::LTRESULT ComposeTexture(engine::HTEXTURE base, std::uint32_t width, std::uint32_t height,
                                    const std::uint8_t* layers, std::uint32_t count,
                                    engine::HTEXTURE* texture) override {
        std::lock_guard<std::recursive_mutex> device(host_.DeviceMutex());
        // A null layer list is fine when count is 0; the result is then the base alone, or a
        // transparent image without one.
        if (!texture || (count && !layers)) return engine::LT_INVALIDPARAMS;
        *texture = host_.Textures().Compose(base, width, height, layers, count);
        return *texture ? engine::LT_OK : engine::LT_ERROR;
    }

private:
    EngineHost& host_;
};

} // namespace host
