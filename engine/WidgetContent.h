// The browser content module ("Widget.dll", entry "CreateWidgetContent"): the host record the browser
// control hands it and the content object it answers. The records keep their meaning, not a byte
// layout; both sides are built from this header.
#pragma once

#include <cstdint>

namespace engine {

struct WidgetHost;
struct WidgetContent;

// The host's 21 callbacks, each called with the host first. Entry 0 answers the content kind; the
// others do nothing (those marked "answers" answer 0).
struct WidgetHostCallbacks {
    std::int32_t (*kind)(WidgetHost* host);                                                   // 0
    void (*entry1)(WidgetHost*, std::intptr_t);                                               // 1
    void (*entry2)(WidgetHost*, std::intptr_t);                                               // 2
    void (*entry3)(WidgetHost*, std::intptr_t);                                               // 3
    std::int32_t (*entry4)(WidgetHost*, std::intptr_t);                                       // 4, answers
    std::int32_t (*entry5)(WidgetHost*, std::intptr_t);                                       // 5, answers
    void (*entry6)(WidgetHost*, std::intptr_t, std::intptr_t, std::intptr_t);                 // 6
    void (*entry7)(WidgetHost*, std::intptr_t);                                               // 7
    void (*entry8)(WidgetHost*, std::intptr_t);                                               // 8
    void (*entry9)(WidgetHost*, std::intptr_t);                                               // 9
    void (*entry10)(WidgetHost*, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t,  //
                    std::intptr_t, std::intptr_t);                                            // 10
    void (*entry11)(WidgetHost*, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t); // 11
    void (*entry12)(WidgetHost*, std::intptr_t);                                              // 12
    void (*entry13)(WidgetHost*);                                                             // 13
    void (*entry14)(WidgetHost*);                                                             // 14
    void (*entry15)(WidgetHost*, std::intptr_t);                                              // 15
    void (*entry16)(WidgetHost*, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t,  //
                    std::intptr_t);                                                           // 16
    void (*entry17)(WidgetHost*, std::intptr_t, std::intptr_t);                               // 17
    void (*entry18)(WidgetHost*, std::intptr_t);                                              // 18
    void (*entry19)(WidgetHost*, std::intptr_t);                                              // 19
    std::int32_t (*entry20)(WidgetHost*, std::intptr_t, std::intptr_t, std::intptr_t,         //
                            std::intptr_t);                                                   // 20, answers
};

// The host record: the callbacks, the content kind, the content made for it and the browser's screen
// rectangle (right = left + width, bottom = top + height).
struct WidgetHost {
    const WidgetHostCallbacks* callbacks = nullptr;
    std::int32_t kind = 0;
    WidgetContent* content = nullptr;
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// The content object's operations, by position, each called with the object first.
struct WidgetContentTable {
    void (*release)(WidgetContent* self);                                                    // 0
    void (*setRect)(WidgetContent* self, std::int32_t x, std::int32_t y, std::int32_t width, //
                    std::int32_t height);                                                    // 1
    void (*setFocus)(WidgetContent* self, std::int32_t flag);                                // 2
    void* unused3;                                                                           // 3
    // The window message (code, 0, (y << 16) | (x & 0xFFFF), out result): non-zero on success.
    std::int32_t (*windowMessage)(WidgetContent* self, std::uint32_t code, std::uintptr_t wparam, //
                                  std::intptr_t lparam, std::intptr_t* result);                   // 4
    void* unused5;                                                                                // 5
    // The latest picture: (0, out width, out height, out BGRA rows top-down, two unused outputs);
    // non-zero when a frame is given.
    std::int32_t (*getFrame)(WidgetContent* self, std::int32_t zero, std::int32_t* width, std::int32_t* height,
                             const std::uint8_t** pixels, void** unused1, void** unused2); // 6
    void (*endFrame)(WidgetContent* self);                                                 // 7
    void (*beginFrame)(WidgetContent* self);                                               // 8
    void* unused9;                                                                         // 9
    std::int32_t (*hasNewFrame)(WidgetContent* self);                                      // 10
    void* unused11[6];                                                                     // 11-16
    // Goes to the address (a wide string, terminated).
    void (*navigate)(WidgetContent* self, const wchar_t* url, std::intptr_t zero); // 17
};

struct WidgetContent {
    const WidgetContentTable* table = nullptr;
};

// The module's entry: a content object for the host (version 1), or null.
using CreateWidgetContentFn = WidgetContent* (*)(WidgetHost* host, std::int32_t version);

// Not the engine's: optional exports of the project's module, asked by the browser control for the host's
// scenario waits and expectations. "WidgetContentLoading": non-zero while the content still fetches the
// page it was sent to. "WidgetContentText": the text its latest picture shows (the page's blocks one a
// line, each as far as it is drawn), its length answered and as much of it as fits copied into `text`
// (capacity characters, zero-ended; none with capacity 0).
using WidgetContentLoadingFn = std::int32_t (*)(WidgetContent* self);
constexpr const char* kWidgetContentLoadingSymbol = "WidgetContentLoading";
using WidgetContentTextFn = std::uint32_t (*)(WidgetContent* self, wchar_t* text, std::uint32_t capacity);
constexpr const char* kWidgetContentTextSymbol = "WidgetContentText";

} // namespace engine
