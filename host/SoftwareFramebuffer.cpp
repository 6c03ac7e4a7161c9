#include "host/SoftwareFramebuffer.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>

#include "host/RasterThreadPool.h"

namespace host {

namespace {

// A recording of fewer commands, or a screen of fewer rows per band, is drawn on one thread: waking the
// workers would cost more than it saves.
constexpr std::size_t kParallelCommands = 64;
constexpr int kMinBandRows = 8;
// Bands per thread: bands are handed out as threads become free, so a band full of text and one of
// empty rows even out.
constexpr int kBandsPerThread = 4;
// A recorded frame saved as a picture is rasterised this many rows at a time (at least; more on several
// threads, so that each still gets its bands), into colour and depth for those rows alone.
constexpr int kSliceRows = 64;

} // namespace

SoftwareFramebuffer::SoftwareFramebuffer(int width, int height, Drawing drawing)
    : drawing_(drawing), threads_(RasterThreadPool::DefaultThreads()) {
    Resize(width, height);
}

void SoftwareFramebuffer::Resize(int width, int height) {
    std::lock_guard<std::recursive_mutex> device(deviceMutex_);
    width_ = std::max(1, std::min(width, 8192));
    height_ = std::max(1, std::min(height, 8192));
    recording_.reset();
    // The buffers are made again, at the new size, when something first draws into them or reads them.
    std::vector<Rgba>().swap(color_);
    std::vector<float>().swap(depth_);
    pixelsDrawn_ += now_.Drawn();
    now_ = SpanRasteriser();
    std::lock_guard<std::mutex> lock(presentedMutex_);
    presented_.clear();
    presentedRecording_.reset();
    resolvedRecording_.reset();
}

void SoftwareFramebuffer::MakeBuffers() const {
    if (!color_.empty()) return;
    // Made on first use, not by Resize: a frame that is only recorded, presented and saved as a picture
    // is rasterised into a screen of its own and never needs them. Reading pixels does not change what the
    // framebuffer shows; no framebuffer is ever defined const.
    auto& self = const_cast<SoftwareFramebuffer&>(*this);
    self.color_.assign(std::size_t(width_) * height_, kNeverCleared);
    self.depth_.assign(std::size_t(width_) * height_, 1.0f);
    self.now_ = SpanRasteriser(self.color_.data(), self.depth_.data(), width_, height_, 0, height_);
}

void SoftwareFramebuffer::SetThreads(int threads) {
    threads_.store(threads <= 0 ? RasterThreadPool::DefaultThreads()
                                : std::min(threads, RasterThreadPool::kMaxThreads),
                   std::memory_order_relaxed);
}

void SoftwareFramebuffer::Clear(Rgba color, bool colorToo, bool depthToo) {
    std::lock_guard<std::recursive_mutex> device(deviceMutex_);
    if (colorToo && depthToo && drawing_ == Drawing::Deferred) {
        // Whatever was drawn before is gone: the frame starts as a recording of its clear colour. The storage
        // of an old recording nobody else holds is used again.
        std::shared_ptr<Recording> next;
        if (recording_ && recording_.use_count() == 1)
            next = std::move(recording_);
        else if (spare_)
            next = std::move(spare_);
        else
            next = std::make_shared<Recording>();
        next->clear = color;
        next->commands.clear();
        next->slots.clear();
        next->lastSlot = -1;
        next->presented = false;
        recording_ = std::move(next);
        return;
    }
    if (!colorToo && !depthToo) return;
    if (Recording* recording = Recorder()) {
        Command& command = recording->commands.emplace_back();
        command.kind = colorToo && depthToo ? Kind::ClearBoth : colorToo ? Kind::ClearColour : Kind::ClearDepth;
        command.clear = color;
        return;
    }
    ClearNow(color, colorToo, depthToo);
}

void SoftwareFramebuffer::ClearNow(Rgba color, bool colorToo, bool depthToo) {
    Materialise();
    now_.Clear(color, colorToo, depthToo);
}

std::int32_t SoftwareFramebuffer::Recording::Slot(const Texels& view) {
    auto same = [&view](const TexelSlot& s) {
        // A slot whose texels were copied no longer stands for the texture's own (view.data is its copy).
        return s.source == view.data && (view.data || !s.view.data) && s.view.width == view.width &&
               s.view.height == view.height && s.view.pitch == view.pitch && s.view.argb8888 == view.argb8888;
    };
    if (lastSlot >= 0 && same(slots[std::size_t(lastSlot)])) return lastSlot;
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (same(slots[i])) return lastSlot = std::int32_t(i);
    TexelSlot slot;
    slot.view = view;
    slot.source = view.data;
    slots.push_back(std::move(slot));
    return lastSlot = std::int32_t(slots.size() - 1);
}

SoftwareFramebuffer::Recording* SoftwareFramebuffer::Recorder() {
    if (!recording_) return nullptr;
    if (recording_->presented) { // the frame on the screen is drawn on: it takes no more draws
        Materialise();
        return nullptr;
    }
    return recording_.get();
}

void SoftwareFramebuffer::DrawTriangle(const engine::PrimVertex& a, const engine::PrimVertex& b,
                                       const engine::PrimVertex& c, const Sampler* sampler, const States& states) {
    std::lock_guard<std::recursive_mutex> device(deviceMutex_);
    Materialise();
    now_.Triangle(a, b, c, sampler, states);
}

void SoftwareFramebuffer::DrawTriangle(const engine::PrimVertex& a, const engine::PrimVertex& b,
                                       const engine::PrimVertex& c, const Texels* texels, const States& states) {
    std::lock_guard<std::recursive_mutex> device(deviceMutex_);
    if (Recording* recording = Recorder()) {
        Command& command = recording->commands.emplace_back();
        command.v[0] = a;
        command.v[1] = b;
        command.v[2] = c;
        command.states = states;
        command.kind = Kind::Triangle;
        command.slot = texels ? recording->Slot(*texels) : -1;
        return;
    }
    MakeBuffers();
    now_.Triangle(a, b, c, texels, states);
}

void SoftwareFramebuffer::DrawQuad(const engine::PrimQuad& quad, const Texels* texels, const States& states) {
    std::lock_guard<std::recursive_mutex> device(deviceMutex_);
    if (Recording* recording = Recorder()) {
        Command& command = recording->commands.emplace_back();
        std::copy(std::begin(quad.verts), std::end(quad.verts), command.v);
        command.states = states;
        command.kind = Kind::Quad;
        command.slot = texels ? recording->Slot(*texels) : -1;
        return;
    }
    MakeBuffers();
    now_.Triangle(quad.verts[0], quad.verts[1], quad.verts[2], texels, states);
    now_.Triangle(quad.verts[0], quad.verts[2], quad.verts[3], texels, states);
}

void SoftwareFramebuffer::DrawLine(const engine::PrimVertex& a, const engine::PrimVertex& b, const States& states) {
    std::lock_guard<std::recursive_mutex> device(deviceMutex_);
    if (Recording* recording = Recorder()) {
        Command& command = recording->commands.emplace_back();
        command.v[0] = a;
        command.v[1] = b;
        command.states = states;
        command.kind = Kind::Line;
        return;
    }
    MakeBuffers();
    now_.Line(a, b, states);
}

void SoftwareFramebuffer::Draw(const Recording& recording, const Command& command, SpanRasteriser& band) {
    const Texels* texels = command.slot < 0 ? nullptr : &recording.slots[std::size_t(command.slot)].view;
    const engine::PrimVertex* v = command.v;
    switch (command.kind) {
        case Kind::Triangle:
            band.Triangle(v[0], v[1], v[2], texels, command.states);
            break;
        case Kind::Quad:
            band.Triangle(v[0], v[1], v[2], texels, command.states);
            band.Triangle(v[0], v[2], v[3], texels, command.states);
            break;
        case Kind::Line:
            band.Line(v[0], v[1], command.states);
            break;
        case Kind::ClearColour:
        case Kind::ClearDepth:
        case Kind::ClearBoth:
            band.Clear(command.clear, command.kind != Kind::ClearDepth, command.kind != Kind::ClearColour);
            break;
    }
}

std::uint64_t SoftwareFramebuffer::Render(const Recording& recording, Rgba* color, float* depth, int width,
                                          int height, int threads, int rowBegin, int rowEnd) {
    rowBegin = std::max(0, rowBegin);
    rowEnd = std::min(height, rowEnd);
    const int rows = rowEnd - rowBegin;
    if (rows <= 0) return 0;
    const int bands = std::min(threads * kBandsPerThread, rows / kMinBandRows);
    if (threads <= 1 || bands < 2 || recording.commands.size() < kParallelCommands) {
        SpanRasteriser whole(color, depth, width, height, rowBegin, rowEnd, rowBegin);
        whole.Clear(recording.clear, true, true);
        for (const Command& command : recording.commands) Draw(recording, command, whole);
        return whole.Drawn();
    }
    // Band b holds the rows from First(b) to First(b + 1) - 1. Each command goes to the bands its rows may
    // reach, in the recording's order; a band draws only its rows of each.
    auto first = [&](int band) { return rowBegin + int(std::int64_t(band) * rows / bands); };
    auto bandOf = [&](int row) {
        int band = int(std::int64_t(row - rowBegin) * bands / rows);
        while (band + 1 < bands && first(band + 1) <= row) ++band;
        while (band > 0 && first(band) > row) --band;
        return band;
    };
    std::vector<std::vector<std::uint32_t>> bins(static_cast<std::size_t>(bands));
    const std::size_t share = recording.commands.size() / std::size_t(bands) + 16;
    for (auto& bin : bins) bin.reserve(share);
    for (std::size_t i = 0; i < recording.commands.size(); ++i) {
        const Command& command = recording.commands[i];
        int from = 0, to = bands - 1; // lines, wire edges and clears: every band
        if ((command.kind == Kind::Triangle || command.kind == Kind::Quad) && !command.states.wire) {
            const int corners = command.kind == Kind::Quad ? 4 : 3;
            float minY = command.v[0].y, maxY = command.v[0].y;
            for (int k = 1; k < corners; ++k) {
                minY = std::min(minY, command.v[k].y);
                maxY = std::max(maxY, command.v[k].y);
            }
            // The rows the rasteriser visits: from floor(min y) to ceil(max y), within the rows drawn.
            const float top = std::floor(minY), bottom = std::ceil(maxY);
            if (std::isfinite(top) && std::isfinite(bottom)) {
                if (bottom < float(rowBegin) || top > float(rowEnd - 1)) continue;
                from = bandOf(top < float(rowBegin) ? rowBegin : int(top));
                to = bandOf(bottom > float(rowEnd - 1) ? rowEnd - 1 : int(bottom));
            }
        }
        for (int band = from; band <= to; ++band) bins[std::size_t(band)].push_back(std::uint32_t(i));
    }
    std::vector<std::uint64_t> drawn(static_cast<std::size_t>(bands), 0);
    RasterThreadPool::Shared().Run(bands, threads, [&](int b) {
        SpanRasteriser band(color, depth, width, height, first(b), first(b + 1), rowBegin);
        band.Clear(recording.clear, true, true);
        for (const std::uint32_t i : bins[std::size_t(b)]) Draw(recording, recording.commands[i], band);
        drawn[std::size_t(b)] = band.Drawn();
    });
    std::uint64_t total = 0;
    for (const std::uint64_t n : drawn) total += n;
    return total;
}

void SoftwareFramebuffer::Materialise() const {
    MakeBuffers();
    if (!recording_) return;
    // Reading pixels does not change what the framebuffer shows; no framebuffer is ever defined const.
    auto& self = const_cast<SoftwareFramebuffer&>(*this);
    const std::shared_ptr<Recording> recording = std::move(self.recording_);
    self.pixelsDrawn_ +=
        Render(*recording, self.color_.data(), self.depth_.data(), width_, height_, Threads(), 0, height_);
    if (recording->presented) { // the presented frame is these pixels too: it need not be rasterised again
        std::lock_guard<std::mutex> lock(presentedMutex_);
        if (presentedRecording_ == recording) {
            presented_ = color_;
            presentedRecording_.reset();
            resolvedRecording_.reset();
        }
    }
}

void SoftwareFramebuffer::Flush() const {
    std::lock_guard<std::recursive_mutex> device(deviceMutex_);
    Materialise();
}

std::size_t SoftwareFramebuffer::Recorded() const {
    std::lock_guard<std::recursive_mutex> device(deviceMutex_);
    return recording_ ? recording_->commands.size() : 0;
}

template <typename Keep>
void SoftwareFramebuffer::LetGoOfTexels(const std::uint8_t* texels, Keep&& keep) {
    auto letGo = [&](Recording& recording) {
        for (TexelSlot& slot : recording.slots) {
            if (slot.source != texels) continue;
            keep(slot);
            slot.source = nullptr; // a texture made later at this address is another one
        }
    };
    if (recording_) letGo(*recording_);
    if (presentedRecording_ && presentedRecording_ != recording_) letGo(*presentedRecording_);
}

void SoftwareFramebuffer::KeepCopy(TexelSlot& slot, const std::uint8_t* texels,
                                   std::shared_ptr<const std::vector<std::uint8_t>>& copy) {
    const std::size_t bytes = std::size_t(slot.view.pitch) * slot.view.height;
    if (!copy || copy->size() != bytes) copy = copies_->Copy(texels, bytes);
    slot.kept = copy;
    slot.view.data = copy->data();
}

void SoftwareFramebuffer::TexelsChanging(const std::uint8_t* texels) {
    if (!texels) return;
    std::lock_guard<std::recursive_mutex> device(deviceMutex_);
    std::lock_guard<std::mutex> lock(presentedMutex_); // the presented recording may be read on another thread
    ++texelChanges_;
    std::shared_ptr<const std::vector<std::uint8_t>> copy;
    LetGoOfTexels(texels, [&](TexelSlot& slot) { KeepCopy(slot, texels, copy); });
}

void SoftwareFramebuffer::TexelsFreed(const std::uint8_t* texels, std::shared_ptr<const void> storage) {
    if (!texels) return;
    std::lock_guard<std::recursive_mutex> device(deviceMutex_);
    std::lock_guard<std::mutex> lock(presentedMutex_); // the presented recording may be read on another thread
    ++texelChanges_;
    LetGoOfTexels(texels, [&](TexelSlot& slot) { slot.kept = storage; });
}

Rgba SoftwareFramebuffer::Pixel(int x, int y) const {
    std::lock_guard<std::recursive_mutex> device(deviceMutex_);
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Rgba{};
    Materialise();
    return color_[std::size_t(y) * width_ + x];
}

const Rgba* SoftwareFramebuffer::Pixels() const {
    std::lock_guard<std::recursive_mutex> device(deviceMutex_);
    Materialise();
    return color_.data();
}

float SoftwareFramebuffer::Depth(int x, int y) const {
    std::lock_guard<std::recursive_mutex> device(deviceMutex_);
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 1.0f;
    Materialise();
    return depth_[std::size_t(y) * width_ + x];
}

std::uint64_t SoftwareFramebuffer::PixelsDrawn() const {
    std::lock_guard<std::recursive_mutex> device(deviceMutex_);
    Materialise();
    return pixelsDrawn_ + now_.Drawn();
}

bool SoftwareFramebuffer::SavePng(const std::string& path) const {
    std::lock_guard<std::recursive_mutex> device(deviceMutex_);
    {
        std::lock_guard<std::mutex> lock(presentedMutex_);
        if (recording_ && presentedRecording_ == recording_) {
            // The screen shows the recorded frame: it is rasterised a slice of rows at a time into colour and
            // depth for the slice alone, each slice's rows written as they are done, instead of into the
            // framebuffer's screens (never made for a frame that is only recorded, presented and saved). The
            // recording stays, as the presented frame and for whoever reads the framebuffer itself next (a
            // new frame's clear drops it unread).
            return WriteRecordingPng(path, *recording_, presentedWidth_, presentedHeight_, Threads());
        }
    }
    Materialise();
    return WritePng(path, color_, width_, height_);
}

bool SoftwareFramebuffer::WriteRecordingPng(const std::string& path, const Recording& recording, int width,
                                            int height, int threads) {
    struct Slices {
        const Recording* recording;
        int width, height, threads, rows;
        std::vector<Rgba> color;
        std::vector<float> depth;
        int first = 0, end = 0; // the screen rows the slice holds
        static const Rgba* Row(void* context, int y) {
            auto& self = *static_cast<Slices*>(context);
            if (y >= self.end) {
                self.first = y;
                self.end = std::min(self.height, y + self.rows);
                Render(*self.recording, self.color.data(), self.depth.data(), self.width, self.height, self.threads,
                       self.first, self.end);
            }
            return self.color.data() + std::size_t(y - self.first) * std::size_t(self.width);
        }
    };
    if (width <= 0 || height <= 0) return false;
    const int rows = std::min(height, std::max(kSliceRows, threads * kBandsPerThread * kMinBandRows));
    Slices slices{&recording, width, height, threads, rows, {}, {}};
    slices.color.resize(std::size_t(width) * std::size_t(rows));
    slices.depth.resize(std::size_t(width) * std::size_t(rows));
    return WritePng(path, width, height, &Slices::Row, &slices);
}

void SoftwareFramebuffer::Present() {
    std::lock_guard<std::recursive_mutex> device(deviceMutex_);
    std::lock_guard<std::mutex> lock(presentedMutex_);
    std::shared_ptr<Recording> previous = std::move(presentedRecording_);
    presentedWidth_ = width_;
    presentedHeight_ = height_;
    if (recording_) { // the recorded frame is kept as it is: rasterised only if someone saves it
        recording_->presented = true;
        presentedRecording_ = recording_;
    } else {
        MakeBuffers();
        presented_ = color_;
        resolvedRecording_.reset();
    }
    if (previous && previous.use_count() == 1) spare_ = std::move(previous);
}

bool SoftwareFramebuffer::SameFrame(const Recording& a, const Recording& b) {
    auto sameColour = [](Rgba x, Rgba y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; };
    if (!sameColour(a.clear, b.clear) || a.commands.size() != b.commands.size() || a.slots.size() != b.slots.size())
        return false;
    for (std::size_t i = 0; i < a.slots.size(); ++i) {
        const TexelSlot& x = a.slots[i];
        const TexelSlot& y = b.slots[i];
        // A copy's texels may differ from the texture's: only slots reading the textures themselves compare.
        if (x.source != x.view.data || y.source != y.view.data || x.view.data != y.view.data ||
            x.view.width != y.view.width || x.view.height != y.view.height || x.view.pitch != y.view.pitch ||
            x.view.argb8888 != y.view.argb8888)
            return false;
    }
    for (std::size_t i = 0; i < a.commands.size(); ++i) {
        const Command& x = a.commands[i];
        const Command& y = b.commands[i];
        if (x.kind != y.kind || x.slot != y.slot || !sameColour(x.clear, y.clear) || x.states.depth != y.states.depth ||
            x.states.blend != y.states.blend || x.states.modulate != y.states.modulate || x.states.wire != y.states.wire ||
            std::memcmp(x.v, y.v, sizeof x.v) != 0)
            return false;
    }
    return true;
}

void SoftwareFramebuffer::ResolvePresented() const {
    if (!presentedRecording_) return;
    const std::size_t pixels = std::size_t(presentedWidth_) * std::size_t(presentedHeight_);
    const bool unchanged = resolvedRecording_ && presented_.size() == pixels && resolvedTexelChanges_ == texelChanges_ &&
                           SameFrame(*resolvedRecording_, *presentedRecording_);
    if (!unchanged) {
        // Into the last presented frame's storage: a window resolves every frame, and fresh buffers of a
        // screen's size each time cost their pages anew (Render clears the rows before it draws).
        presented_.resize(pixels);
        presentedDepth_.resize(pixels);
        Render(*presentedRecording_, presented_.data(), presentedDepth_.data(), presentedWidth_, presentedHeight_,
               Threads(), 0, presentedHeight_);
    }
    resolvedRecording_ = std::move(presentedRecording_); // leaves presentedRecording_ empty
    resolvedTexelChanges_ = texelChanges_;
}

bool SoftwareFramebuffer::SavePresentedPng(const std::string& path) const {
    {
        std::lock_guard<std::mutex> lock(presentedMutex_);
        ResolvePresented();
        if (!presented_.empty()) return WritePng(path, presented_, presentedWidth_, presentedHeight_);
    }
    return SavePng(path); // nothing presented yet: the framebuffer itself
}

Rgba SoftwareFramebuffer::PresentedPixel(int x, int y) const {
    {
        std::lock_guard<std::mutex> lock(presentedMutex_);
        ResolvePresented();
        if (!presented_.empty()) {
            if (x < 0 || y < 0 || x >= presentedWidth_ || y >= presentedHeight_) return Rgba{};
            return presented_[std::size_t(y) * std::size_t(presentedWidth_) + std::size_t(x)];
        }
    }
    return Pixel(x, y); // nothing presented yet: the framebuffer itself
}

void SoftwareFramebuffer::PresentedFrame(std::vector<Rgba>& into, int& width, int& height) const {
    {
        std::lock_guard<std::mutex> lock(presentedMutex_);
        ResolvePresented();
        if (!presented_.empty()) {
            width = presentedWidth_;
            height = presentedHeight_;
            into.assign(presented_.begin(), presented_.end());
            return;
        }
    }
    std::lock_guard<std::recursive_mutex> device(deviceMutex_); // nothing presented yet: the framebuffer itself
    Materialise();
    width = width_;
    height = height_;
    into.assign(color_.begin(), color_.end());
}

bool SoftwareFramebuffer::WritePng(const std::string& path, const std::vector<Rgba>& pixels, int width, int height) {
    if (width <= 0 || height <= 0 || pixels.size() < std::size_t(width) * std::size_t(height)) return false;
    struct Picture {
        const Rgba* pixels;
        int width;
        static const Rgba* Row(void* context, int y) {
            const auto& self = *static_cast<const Picture*>(context);
            return self.pixels + std::size_t(y) * std::size_t(self.width);
        }
    } picture{pixels.data(), width};
    return WritePng(path, width, height, &Picture::Row, &picture);
}

bool SoftwareFramebuffer::WritePng(const std::string& path, int width, int height, RowSource rows, void* context) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool ok = WritePngRows(file, width, height, rows, context);
    const bool closed = std::fclose(file) == 0;
    if (!ok || !closed) {
        std::remove(path.c_str());
        return false;
    }
    return true;
}

bool SoftwareFramebuffer::WritePngRows(std::FILE* file, int width, int height, RowSource rows, void* context) {
    // Each row goes to the writer as the source hands it out: the PNG's own RGBA rows, top to bottom. The
    // fastest compression and one fixed filter: screenshots are written every run and read back as pixels,
    // and the references kept in the tree are written with the strongest by the visual tests' own writer.
    // Nothing with a destructor lives in this function: a libpng error returns here through longjmp (the
    // row source runs between the writer's calls, never inside one).
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, reinterpret_cast<png_const_bytep>(rows(context, y)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace host
