// A content module for the browser tests: it records every call it gets and can refuse window messages.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/WidgetContent.h"

namespace {

std::string g_calls;
int g_refuse = 0;
// A picture the content has ready (FakeWidgetNewPicture) until the browser takes it.
int g_picturePending = 0;
std::vector<std::uint8_t> g_picture;

void Log(const std::string& line) {
    g_calls += line + ";";
}
void Release(engine::WidgetContent* self) {
    Log("release");
    delete self;
}
void SetRect(engine::WidgetContent*, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    Log("rect " + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," + std::to_string(h));
}
void SetFocus(engine::WidgetContent*, std::int32_t flag) {
    Log("focus " + std::to_string(flag));
}
std::int32_t WindowMessage(engine::WidgetContent*, std::uint32_t code, std::uintptr_t, std::intptr_t point,
                           std::intptr_t* result) {
    Log("msg " + std::to_string(code) + " " + std::to_string(point & 0xFFFF) + "," + std::to_string(point >> 16));
    if (result) *result = 0;
    return g_refuse ? 0 : 1;
}
constexpr std::int32_t kPictureWidth = 16, kPictureHeight = 8;
std::int32_t GetFrame(engine::WidgetContent*, std::int32_t, std::int32_t* width, std::int32_t* height,
                      const std::uint8_t** pixels, void**, void**) {
    if (!g_picturePending || !width || !height || !pixels) return 0;
    *width = kPictureWidth;
    *height = kPictureHeight;
    *pixels = g_picture.data();
    return 1;
}
void Nothing(engine::WidgetContent*) {}
void EndFrame(engine::WidgetContent*) {
    g_picturePending = 0;
}
std::int32_t HasNewFrame(engine::WidgetContent*) {
    return g_picturePending;
}
void Navigate(engine::WidgetContent*, const wchar_t* url, std::intptr_t) {
    std::string narrow;
    for (const wchar_t* p = url; p && *p; ++p) narrow += static_cast<char>(*p < 128 ? *p : '?');
    Log("navigate " + narrow);
}

const engine::WidgetContentTable kTable = {
    &Release,  &SetRect, &SetFocus, nullptr, &WindowMessage, nullptr,
    &GetFrame, &EndFrame, &Nothing, nullptr, &HasNewFrame,       {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    &Navigate,
};

} // namespace

extern "C" __attribute__((visibility("default"))) engine::WidgetContent* CreateWidgetContent(engine::WidgetHost* host,
                                                                                             std::int32_t version) {
    Log("create " + std::to_string(host ? host->kind : -1) + " " + std::to_string(version));
    auto* content = new engine::WidgetContent();
    content->table = &kTable;
    return content;
}

// The calls so far (each followed by ';'), then forgotten.
extern "C" __attribute__((visibility("default"))) const char* FakeWidgetTakeCalls() {
    static std::string taken;
    taken.swap(g_calls);
    g_calls.clear();
    return taken.c_str();
}

extern "C" __attribute__((visibility("default"))) void FakeWidgetRefuse(int flag) {
    g_refuse = flag;
}

// The content has a new picture of one colour (0xAARRGGBB) ready; the browser takes it when it asks.
extern "C" __attribute__((visibility("default"))) void FakeWidgetNewPicture(std::uint32_t argb) {
    g_picture.assign(static_cast<std::size_t>(kPictureWidth * kPictureHeight * 4), 0);
    for (std::size_t i = 0; i < g_picture.size(); i += 4) {
        g_picture[i] = static_cast<std::uint8_t>(argb); // rows of BGRA
        g_picture[i + 1] = static_cast<std::uint8_t>(argb >> 8);
        g_picture[i + 2] = static_cast<std::uint8_t>(argb >> 16);
        g_picture[i + 3] = static_cast<std::uint8_t>(argb >> 24);
    }
    g_picturePending = 1;
}

// Whether a picture is ready that the browser has not taken.
extern "C" __attribute__((visibility("default"))) int FakeWidgetPicturePending() {
    return g_picturePending;
}
