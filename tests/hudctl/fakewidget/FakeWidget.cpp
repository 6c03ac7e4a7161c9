// A content module for the browser tests: it records every call it gets and can refuse window messages.
#include <cstdint>
#include <string>

#include "engine/WidgetContent.h"

namespace {

std::string g_calls;
int g_refuse = 0;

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
std::int32_t GetFrame(engine::WidgetContent*, std::int32_t, std::int32_t*, std::int32_t*, const std::uint8_t**, void**,
                      void**) {
    return 0;
}
void Nothing(engine::WidgetContent*) {}
std::int32_t NoFrame(engine::WidgetContent*) {
    return 0;
}
void Navigate(engine::WidgetContent*, const wchar_t* url, std::intptr_t) {
    std::string narrow;
    for (const wchar_t* p = url; p && *p; ++p) narrow += static_cast<char>(*p < 128 ? *p : '?');
    Log("navigate " + narrow);
}

const engine::WidgetContentTable kTable = {
    &Release,  &SetRect, &SetFocus, nullptr, &WindowMessage, nullptr,
    &GetFrame, &Nothing, &Nothing,  nullptr, &NoFrame,       {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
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
