// Web-like content inside the HUD, rendered by the content module "Widget.dll" (loaded from the client
// folder by absolute path): the control hands it a host record, its screen rectangle, the address, its
// focus and the mouse messages that fall on it. Content changes on its own (a page loading, an animation):
// every frame, while the control is shown, the HUD's update asks it for a new picture (UpdateShown), and a
// new one marks the control; its draw draws the latest.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/WidgetContent.h"
#include "hudlib/HUDButton.h"
#include "hudlib/IHUDTextureDevice.h"

class CHUDBrowser : public CHUDButton {
public:
    static constexpr int kTypeId = 3;
    // Window message codes sent to the content.
    static constexpr std::uint32_t kMouseMove = 512, kLeftDown = 513, kLeftUp = 514, kMouseLeave = 675;

    CHUDBrowser(CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~CHUDBrowser() override;

    void SetFocus(int flag) override;
    void OnLeftButtonDown(CHUDMouseMsg& msg) override;
    void OnLeftButtonUp(CHUDMouseMsg& msg) override;
    void OnMouseMove(CHUDMouseMsg& msg) override;
    void OnMouseWheel(CHUDMouseMsg& msg) override;
    void Draw(const CHUDDrawContext& context) override;
    void OnDeviceLost() override;
    void OnDeviceReset() override;

    // Once: builds the host and asks the module for a content object (a missing module or entry leaves
    // the control without content, drawing nothing). Answers 1.
    int Create(int kind);
    void Destroy();
    // Stores the address and, with a content object, goes there.
    void SetURL(const CHUDString& url);
    const CHUDString& GetURL() const { return url_; }
    bool IsCreated() const { return created_ != 0; }
    bool HasContent() const { return content_ != nullptr; }
    HUDTexture GetTexture() const { return texture_; }
    const engine::WidgetHost* GetHost() const { return host_.get(); }
    // Ties the control to the game's main window (its content is made on first use).
    void Attach(std::intptr_t window);
    std::intptr_t GetAttachedWindow() const { return window_; }
    // Goes to the address, also when it is the one shown (the page loads again).
    void Navigate(const CHUDString& url);
    int GetNavigationCount() const { return navigations_; }

    // Whether the content still fetches its page, and the text its latest picture shows (the page's blocks
    // one a line, as far as they are drawn): asked of the module's optional exports (engine/WidgetContent.h),
    // false and empty without them.
    bool IsLoading() const;
    std::wstring GetPageText() const;
    // The controls with content whose page is still on its way (the host's scenario waits ask it).
    static int LoadingCount();

    // The module's file in the client folder; tests point it elsewhere ("" restores the default).
    static void SetModulePath(const std::string& absolutePath);

    // The frame's update of one control: its rectangle to the content, and the content's new picture, if
    // any (the control is marked when it takes one). Answers whether it took one.
    bool UpdateFrame();
    // Once a frame (CHUDInput::Update): UpdateFrame of every control with content that the HUD's walk
    // reaches (itself and every window above it shown, its dialog on the active screen).
    static void UpdateShown();

private:
    void UpdateRect();
    bool UpdatePicture();
    bool IsShownOnActiveScreen() const;
    void SendMessage(std::uint32_t code, const CHUDMouseMsg& msg);
    void ReleaseTexture();

    HUDTexture texture_ = 0;
    std::unique_ptr<engine::WidgetHost> host_;
    engine::WidgetContent* content_ = nullptr;
    engine::WidgetContentLoadingFn loadingFn_ = nullptr;
    engine::WidgetContentTextFn textFn_ = nullptr;
    CHUDString url_;
    std::int32_t kind_ = 0;
    std::uint8_t created_ = 0;
    std::intptr_t window_ = 0;
    int navigations_ = 0;
};
