// The HUD input front end: the registered screens and the active one, the mouse and key entries turned
// into message records for the active screen, the drag-and-drop session of item slots, and the
// per-frame update, drawing and device notices of the screens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDGeometry.h"
#include "hudlib/HUDRenderer.h"

class CHUDDesktop;
class CHUDDragArgs;
class CHUDWindow;

// The icon drawn at the cursor during a drag: position (replaced by the cursor when drawn), quad data
// handed to the batch renderer as it is (size and texture coordinates), the texture, one spare word.
struct HUDDragIcon {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    float u = 0, v = 0, du = 0, dv = 0;
    std::uint32_t texture = 0;
    std::int32_t spare = 0;
};

class CHUDInput {
public:
    CHUDInput() = default;
    CHUDInput(const CHUDInput&) = delete;
    CHUDInput& operator=(const CHUDInput&) = delete;

    // Screens.
    int AddScreen(CHUDDesktop* screen);
    CHUDDesktop* FindScreen(int id) const;
    // Makes the screen's kept-back dialogs first (`CHUDDesktop::EnsureDialogs`).
    CHUDDesktop* SetActiveScreen(int id);
    CHUDDesktop* GetActiveScreen() const { return active_; }
    const std::vector<CHUDDesktop*>& GetScreens() const { return screens_; }
    int CreateAllDialogs();
    CHUDWindow* FindWindowByName(const char* name) const;
    CHUDWindow* FindDialogById(int id) const;
    bool IsScreenDialog(const CHUDWindow* window) const;
    void DeleteScreens();

    // Per frame and device.
    void Update();
    // Draws the active screen and the drag icon, flushes the HUD renderer and resets its depth to 1.0.
    // A frame in which nothing changed (see CHUDChangeStamp) is not walked: the renderer hands the last
    // frame's primitives to the engine again.
    void Render();
    void OnDeviceLost();
    void OnDeviceReset();

    // Capture and drag.
    int SetCapture(CHUDWindow* window);
    void ReleaseCapture(CHUDWindow* window);
    CHUDWindow* GetCapture() const;
    // Runs nested frames until the session ends; answers the last frame answer (0 when quitting).
    int DoDragDrop(CHUDDragArgs* session);
    bool IsDragging() const { return drag_ != nullptr; }
    CHUDDragArgs* GetDragSession() const { return drag_; }
    void CancelDrag();
    void SetDragIcon(const HUDDragIcon& icon);
    void HideDragIcon() {
        if (dragIconShown_) HUDMarkChanged();
        dragIconShown_ = 0;
    }
    bool IsDragIconShown() const { return dragIconShown_ != 0; }

    // Entries; each answers whether the HUD took the input (0 without an active screen).
    int OnLeftButtonDown(const HUD_POSITION& point);
    int OnLeftButtonUp(const HUD_POSITION& point);
    int OnRightButtonDown(const HUD_POSITION& point);
    int OnRightButtonUp(const HUD_POSITION& point);
    int OnLeftButtonDblClk(const HUD_POSITION& point);
    int OnRightButtonDblClk(const HUD_POSITION& point);
    int OnMouseMove(const HUD_POSITION& point);
    int OnMouseWheel(int delta, const HUD_POSITION& point);
    int OnKeyDown(int virtualKey);
    int OnKeyUp(int virtualKey);
    int OnChar(std::uint16_t character);

    // A window is going away or leaves its screen: a drag it (or its subtree) started is dropped.
    void OnWindowGone(CHUDWindow* window);
    void OnScreenGone(CHUDDesktop* screen);

private:
    bool DragRules() const;
    void EndDrag();
    int Mouse(int code, const HUD_POSITION& point, int wheel = 0);

    std::vector<CHUDDesktop*> screens_;
    CHUDDesktop* active_ = nullptr;
    CHUDDragArgs* drag_ = nullptr;
    std::int32_t dragIconShown_ = 0;
    HUDDragIcon dragIcon_;

    // What the last frame was drawn from, and whether it can stand for the next one.
    struct FrameKey {
        const CHUDDesktop* screen = nullptr;
        std::uint64_t stamp = 0;
        HUD_SIZE size;
        HUD_POSITION cursor;
        float depth = 0.0f;
        int glyphMode = 0;
        bool operator==(const FrameKey& o) const {
            return screen == o.screen && stamp == o.stamp && size == o.size && cursor == o.cursor && depth == o.depth &&
                   glyphMode == o.glyphMode;
        }
    };
    FrameKey lastKey_;
    bool lastWalked_ = false;
    bool lastRepeatable_ = false;
    bool lastOneSegment_ = false; // the last walked frame was drawn in one flush of the HUD renderer
    CHUDRenderer::SegmentMark lastSegment_;
    int lastTriangles_ = 0;
};

// The instance, made on first use.
CHUDInput& CHUDInput_Instance();
// The instance when one is made and not released, else null. Destructors and tear-down use it: after
// CHUDInput_Release a window or screen that goes away must not make a new instance.
CHUDInput* CHUDInput_Existing();
// Frees the instance (module tear-down); a later CHUDInput_Instance() makes a new one.
void CHUDInput_Release();
