// A window that owns an ordered list of children: it routes mouse messages to the child under the
// cursor and keys to its focused child, tracks the hovered child and draws its children in order.
#pragma once

#include <vector>

#include "hudlib/HUDWindow.h"

class CHUDContainer : public CHUDWindow {
public:
    static constexpr int kTypeId = 8;
    static constexpr int kFirstChildId = 40000;

    CHUDContainer(CHUDWindow* parent, int id, const HUD_RECT& rect);
    CHUDContainer(int typeId, CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~CHUDContainer() override;

    CHUDWindow* FindWindowByName(const std::string& name) override;
    CHUDWindow* FindWindowByID(int id) override;
    CHUDWindow* FindWindow(CHUDWindow* window) override;
    void SetFocus(int flag) override;

    void OnLeftButtonDown(CHUDMouseMsg& msg) override;
    void OnLeftButtonUp(CHUDMouseMsg& msg) override;
    void OnMButtonDown(CHUDMouseMsg& msg) override;
    void OnMButtonUp(CHUDMouseMsg& msg) override;
    void OnRightButtonDown(CHUDMouseMsg& msg) override;
    void OnRightButtonUp(CHUDMouseMsg& msg) override;
    void OnLeftButtonDblClk(CHUDMouseMsg& msg) override;
    void OnRightButtonDblClk(CHUDMouseMsg& msg) override;
    void OnMouseMove(CHUDMouseMsg& msg) override;
    void OnMouseWheel(CHUDMouseMsg& msg) override;
    void OnMouseEnter(CHUDMouseMsg& msg) override;
    void OnMouseLeave() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;
    void OnKeyUp(CHUDKeyMsg& msg) override;
    void OnChar(CHUDKeyMsg& msg) override;
    void Draw(const CHUDDrawContext& context) override;
    CHUDWindow* WindowFromPoint(const HUD_POSITION& point, HUD_POSITION& local) override;
    void OnDeviceLost() override;
    void OnDeviceReset() override;

    virtual int AddChild(CHUDWindow* window, int id);
    virtual void RemoveAllChildren();
    virtual void RemoveChild(CHUDWindow* window);
    // Takes a child out without deleting it; the screens and the input front end drop what points
    // into it (capture, popups, focus, hover, drag). 1 when it was a child.
    int DetachChild(CHUDWindow* window);
    virtual CHUDWindow* FindChildByID(int id);
    virtual CHUDWindow* FindChildByName(const std::string& name);
    virtual bool IsChild(const CHUDWindow* window) const;
    virtual const std::vector<CHUDWindow*>& GetChildren() const { return children_; }
    virtual int GetChildCount() const { return static_cast<int>(children_.size()); }
    // The next id from 40000 up that no child holds: a layout may give its own children ids in that range,
    // and a window made with id -1 must never be refused for one of them.
    virtual int GetNextChildID();
    virtual CHUDWindow* ChildFromPoint(const HUD_POSITION& point, HUD_POSITION& local);

    int SetFocusChild(CHUDWindow* child);
    void SetHoverChild(CHUDWindow* child, CHUDMouseMsg& msg);
    CHUDWindow* GetFocusChild() const { return focusChild_; }
    CHUDWindow* GetHoverChild() const { return hoverChild_; }
    int SendChildToBack(CHUDWindow* child);
    int BringChildToTop(CHUDWindow* child);
    CHUDWindow* FindChildIf(bool (*predicate)(CHUDWindow* child, void* user), void* user);

protected:
    // Draws the children with this container's clip and origin.
    void DrawChildren(const CHUDDrawContext& context);

private:
    friend class CHUDWindow;

    using Slot = void (CHUDWindow::*)(CHUDMouseMsg&);
    // Routes to the child under the point; false when the container's own default is to run.
    bool RouteButton(CHUDMouseMsg& msg, Slot slot, bool press);
    bool RouteKey(CHUDKeyMsg& msg, void (CHUDWindow::*slot)(CHUDKeyMsg&));
    // A child that is being destroyed leaves the list without being deleted again.
    void ForgetChild(CHUDWindow* child);
    // A window built for this container whose id another child holds: it is not a child (not drawn,
    // routed or found) but is deleted with the container, so it belongs to someone.
    void KeepUnlisted(CHUDWindow* window) { unlisted_.push_back(window); }
    void DeleteUnlisted();

    std::vector<CHUDWindow*> children_;
    std::vector<CHUDWindow*> unlisted_;
    CHUDWindow* hoverChild_ = nullptr;
    CHUDWindow* focusChild_ = nullptr;
    int nextChildId_ = kFirstChildId;
};
