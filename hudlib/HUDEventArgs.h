// Argument records of HUD events. The firing code builds one on the stack; handlers read it and may
// write answers back (accept flags, checked state).
#pragma once

#include <cstdint>

#include "hudlib/HUDGeometry.h"

class CHUDWindow;

// Event ids fired by the library.
namespace HUDEvent {
constexpr int DragOver = 1;
constexpr int Drop = 2;
constexpr int DragEnd = 3;
constexpr int LayoutChanged = 4;
constexpr int CaretMoved = 5;
constexpr int Resizing = 6;
constexpr int LeftPressed = 7;
constexpr int LeftReleased = 8;
constexpr int RightPressed = 9;
constexpr int RightReleased = 10;
constexpr int Enter = 101;
constexpr int Load = 102;
constexpr int Show = 103;
constexpr int Hide = 104;
constexpr int PanelShow = 105;
constexpr int PanelHide = 106;
constexpr int Click = 107;
constexpr int DoubleClick = 108;
constexpr int Checked = 109;
constexpr int MouseEnter = 110;
constexpr int MouseLeave = 111;
constexpr int FocusIn = 112;
constexpr int FocusOut = 113;
constexpr int Char = 114;
constexpr int TextChanged = 115;
constexpr int MenuItem = 116;
constexpr int SelectedItem = 117;
constexpr int DropDown = 118;
constexpr int RowPressed = 119;
constexpr int RowDoubleClicked = 120;
constexpr int HeaderClicked = 121;
// CallScriptFunction handles this id by its bare number 122, so the two must change together.
constexpr int DragCursor = 122;
constexpr int TickerRestart = 125;
constexpr int PageChanged = 126;
constexpr int ClickNotify = 127;
} // namespace HUDEvent

// The virtual destructor makes the records polymorphic, which the dynamic_casts in BindNativeEvent
// and CallScriptFunction need. FireEvent copies a record by its static type, so fire it as its
// real type: through a base reference the script's copy would lose the derived fields.
class CHUDEventArgs {
public:
    CHUDEventArgs() = default;
    CHUDEventArgs(CHUDWindow* s, std::int32_t sid, std::int32_t eid) : sender(s), senderId(sid), eventId(eid) {}
    virtual ~CHUDEventArgs() = default;

    CHUDWindow* sender = nullptr;
    std::int32_t senderId = -1;
    // CallScriptFunction picks the script arguments by this field, not by the id given to
    // FireEvent; left at 0, the script function is not run.
    std::int32_t eventId = 0;
};

class CHUDAcceptEventArgs : public CHUDEventArgs {
public:
    using CHUDEventArgs::CHUDEventArgs;
    // Starts at 1, so the firing code reads 1 back unless a handler writes to it.
    std::int32_t accept = 1;
};

class CHUDCheckEventArgs : public CHUDEventArgs {
public:
    using CHUDEventArgs::CHUDEventArgs;
    // A native handler's change is seen by the firing code but not by the script, which gets a
    // copy made earlier.
    std::int32_t checked = 0;
};

class CHUDCharEventArgs : public CHUDEventArgs {
public:
    using CHUDEventArgs::CHUDEventArgs;
    std::uint16_t character = 0;
    std::int32_t accept = 1;
};

class CHUDItemEventArgs : public CHUDEventArgs {
public:
    using CHUDEventArgs::CHUDEventArgs;
    // Passed to scripts as a raw pointer with SelectedItem; second and third are not passed.
    void* item = nullptr;
    void* second = nullptr; // the previous or the selected row
    std::int32_t third = 0; // the input code: 1 left press, 5 right press, 0 keyboard, 12 double click
};

class CHUDValueEventArgs : public CHUDEventArgs {
public:
    using CHUDEventArgs::CHUDEventArgs;
    // Reaches scripts as the second argument for ids 122 to 124.
    std::int32_t value = 0;
};

class CHUDMenuEventArgs : public CHUDEventArgs {
public:
    using CHUDEventArgs::CHUDEventArgs;
    void* item = nullptr;
    std::int32_t itemId = 0;
};

// PageChanged has no case in CallScriptFunction, so only native handlers receive it.
class CHUDPageEventArgs : public CHUDEventArgs {
public:
    using CHUDEventArgs::CHUDEventArgs;
    std::int32_t previousPage = 0;
    std::int32_t currentPage = 0;
    std::int32_t pageCount = 0;
};

class CHUDResizeEventArgs : public CHUDEventArgs {
public:
    using CHUDEventArgs::CHUDEventArgs;
    HUD_POSITION position;
};

class CHUDClickEventArgs : public CHUDEventArgs {
public:
    using CHUDEventArgs::CHUDEventArgs;
    CHUDWindow* clicked = nullptr;
};
