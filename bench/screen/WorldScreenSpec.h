// The benchmark world screen, described once for both widget libraries: 40 dialogs on a 1024 x 768
// screen, each with labels, buttons (with tooltips), check boxes, edit boxes holding text and progress
// bars; every fourth dialog holds a two-column list of 50 rows, the next one a tree of 6 x 5 items.
// Captions mix Latin and CJK characters, drawn from a few hundred distinct characters.
#pragma once

#include <cstddef>
#include <string>

namespace benchscreen {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kDialogs = 40;
// The most dialogs the frame-growth figures open (as many as the world screen holds), laid out by the
// same rules as the first 40.
constexpr int kMaxDialogs = 137;
constexpr int kDialogWidth = 320;
constexpr int kDialogHeight = 300;
constexpr int kLabels = 10;
constexpr int kButtons = 6;
constexpr int kCheckBoxes = 4;
constexpr int kEditBoxes = 3;
constexpr int kProgressBars = 2;
constexpr int kListRows = 50;
constexpr int kListColumns = 2;
constexpr int kTreeParents = 6;
constexpr int kTreeChildren = 5;
constexpr int kFontSize = 12;
constexpr char kFontFile[] = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

inline bool HasList(int dialog) {
    return dialog % 4 == 0;
}
inline bool HasTree(int dialog) {
    return dialog % 4 == 1;
}

// Top-left corner of a dialog: spread so that dialogs overlap in layers.
inline int DialogX(int dialog) {
    return (dialog * 97) % (kScreenWidth - kDialogWidth);
}
inline int DialogY(int dialog) {
    return (dialog * 61) % (kScreenHeight - kDialogHeight);
}

// Widgets of the screen (dialogs, controls, list cells; tree items are not windows in either library).
inline int WidgetCount() {
    int count = 0;
    for (int d = 0; d < kDialogs; ++d) {
        count += 1 + kLabels + kButtons + kCheckBoxes + kEditBoxes + kProgressBars;
        if (HasList(d)) count += 1 + kListRows * kListColumns;
        if (HasTree(d)) count += 1;
    }
    return count;
}

// A caption: a Latin word, a number and a few CJK characters (`seed` picks them).
inline std::wstring Caption(const wchar_t* word, int seed, int cjk = 3) {
    std::wstring text = word;
    text += L' ';
    text += std::to_wstring(seed % 1000);
    text += L' ';
    for (int k = 0; k < cjk; ++k) text += static_cast<wchar_t>(0x4E00 + (seed * 7 + k * 13) % 400);
    return text;
}

inline std::string Utf8(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) {
        const auto u = static_cast<unsigned>(c);
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x800) {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

inline std::wstring DialogCaption(int d) {
    return Caption(L"Dialog", d, 4);
}
inline std::wstring LabelText(int d, int i) {
    return Caption(L"Label", d * 31 + i);
}
inline std::wstring ButtonText(int d, int i) {
    return Caption(L"Btn", d * 17 + i, 2);
}
inline std::wstring TipText(int d, int i) {
    return Caption(L"Tooltip", d * 13 + i, 6);
}
inline std::wstring CheckText(int d, int i) {
    return Caption(L"Opt", d * 11 + i, 1);
}
inline std::wstring EditText(int d, int i) {
    return Caption(L"edit text", d * 23 + i, 4);
}
inline std::wstring CellText(int d, int row, int column) {
    return Caption(column ? L"Lv" : L"Name", d * 101 + row * 3 + column);
}
inline std::wstring TreeText(int d, int parent, int child) {
    return Caption(L"Node", d * 37 + parent * 7 + child, 2);
}

// Frames in which one label changes, the same in both libraries (a frame is a 60th of a second):
// - a server message: in every frame a message gives one dialog's label 1 a new value (an HP figure);
//   the dialog moves on by 7 each frame, so every dialog of the screen takes its turn;
// - a ticking label: label 2 of the middle dialog is set in every frame to the time left (minutes and
//   seconds), so its text changes once a second and stays in 59 frames of 60: a steady frame with a setter
//   called in it;
// - one label changed in every frame in the bottom (first drawn), middle or top (last drawn) dialog;
// - a running label: label 2 of the middle dialog set in every frame to the time left in hundredths, so its
//   text changes in every frame.
enum ChangeMode {
    kChangeMessage = 3,
    kChangeTimer = 4,
    kChangeBottom = 5,
    kChangeMiddle = 6,
    kChangeTop = 7,
    kChangeRunning = 8
};
struct LabelChange {
    int dialog = 0;
    int label = 0;
    std::wstring text;
};
inline LabelChange ChangeFor(int mode, std::size_t step, int dialogs = kDialogs) {
    LabelChange change;
    change.label = 1;
    const std::wstring value = std::to_wstring(1000 + step % 9000);
    switch (mode) {
        case kChangeMessage:
            change.dialog = static_cast<int>((step * 7) % static_cast<std::size_t>(dialogs));
            change.text = L"HP 生命 " + value + L"/9999";
            break;
        case kChangeTimer: {
            const std::size_t left = 3600 - (step / 60) % 3600;
            change.dialog = dialogs / 2;
            change.label = 2;
            change.text = L"剩余 " + std::to_wstring(left / 60) + (left % 60 < 10 ? L":0" : L":") +
                          std::to_wstring(left % 60);
            break;
        }
        case kChangeRunning: {
            const std::size_t left = 360000 - (step * 100 / 60) % 360000; // hundredths; a frame is 1.67 of them
            change.dialog = dialogs / 2;
            change.label = 2;
            change.text = L"剩余 " + std::to_wstring(left / 6000) + L":" + std::to_wstring(left / 100 % 60 / 10) +
                          std::to_wstring(left / 100 % 10) + L"." + std::to_wstring(left % 100 / 10) +
                          std::to_wstring(left % 10);
            break;
        }
        case kChangeBottom:
        case kChangeMiddle:
        case kChangeTop:
            change.dialog = mode == kChangeBottom ? 0 : mode == kChangeMiddle ? dialogs / 2 : dialogs - 1;
            change.text = L"Value 数值 " + value;
            break;
        default:
            change.dialog = -1;
            break;
    }
    return change;
}

// Slots, for the slot-change frame: four 32 x 32 slots in a row at the foot of each dialog, each showing an
// object with a count (a bag's stack, a shortcut's charges). In every frame the count of one slot changes,
// the dialog moving on by 7 each frame as the server message's does.
constexpr int kSlotsPerDialog = 4;
constexpr int kSlotSize = 32;
inline int SlotX(int slot) {
    return 10 + slot * (kSlotSize + 2);
}
constexpr int kSlotY = 258;
struct SlotChange {
    int dialog = 0;
    int slot = 0;
    std::wstring count;
};
inline SlotChange SlotChangeFor(std::size_t step, int dialogs = kDialogs) {
    SlotChange change;
    change.dialog = static_cast<int>((step * 7) % static_cast<std::size_t>(dialogs));
    change.slot = static_cast<int>((step / 3) % kSlotsPerDialog);
    change.count = std::to_wstring(1 + step % 99);
    return change;
}

// The chat view's change: a list of kChatLines lines, moved up by one each frame as a new line comes in.
constexpr int kChatLines = 8;
inline std::wstring ChatLineText(std::size_t step) {
    return L"line " + std::to_wstring(step) + L" 组队刷副本";
}

} // namespace benchscreen
