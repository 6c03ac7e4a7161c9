// Shared pieces of the HUD core tests: a probe window that records what reaches it, a dialog with a
// caption band, and a fixture with one registered screen on the test's HUD.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/HudFixture.h"
#include "hudlib/HUDContainer.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDWindow.h"

struct ProbeLog {
    struct Entry {
        std::string window;
        std::string what;
        HUD_POSITION point;
    };
    std::vector<Entry> entries;
    void Add(const std::string& w, const std::string& what, const HUD_POSITION& p = HUD_POSITION()) {
        entries.push_back({w, what, p});
    }
    // "window:what" of every entry, in order.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const Entry& e : entries) out.push_back(e.window + ":" + e.what);
        return out;
    }
    void Clear() { entries.clear(); }
};

// A plain window that logs its mouse and key slots and then runs the default behaviour.
class ProbeWindow : public CHUDWindow {
public:
    ProbeWindow(CHUDWindow* parent, int id, const HUD_RECT& rect, const std::string& name, ProbeLog* log)
        : CHUDWindow(1, parent, id, rect), log_(log) {
        SetWindowName(name);
    }
    void OnLeftButtonDown(CHUDMouseMsg& m) override {
        Log("LDown", m);
        CHUDWindow::OnLeftButtonDown(m);
    }
    void OnLeftButtonUp(CHUDMouseMsg& m) override {
        Log("LUp", m);
        CHUDWindow::OnLeftButtonUp(m);
    }
    void OnRightButtonDown(CHUDMouseMsg& m) override {
        Log("RDown", m);
        CHUDWindow::OnRightButtonDown(m);
    }
    void OnRightButtonUp(CHUDMouseMsg& m) override {
        Log("RUp", m);
        CHUDWindow::OnRightButtonUp(m);
    }
    void OnLeftButtonDblClk(CHUDMouseMsg& m) override {
        Log("LDbl", m);
        CHUDWindow::OnLeftButtonDblClk(m);
    }
    void OnMouseWheel(CHUDMouseMsg& m) override {
        Log("Wheel", m);
        CHUDWindow::OnMouseWheel(m);
    }
    void OnMouseEnter(CHUDMouseMsg& m) override {
        Log("Enter", m);
        CHUDWindow::OnMouseEnter(m);
    }
    void OnMouseLeave() override {
        if (log_) log_->Add(GetWindowName(), "Leave");
        CHUDWindow::OnMouseLeave();
    }
    void OnKeyDown(CHUDKeyMsg& m) override {
        if (log_) log_->Add(GetWindowName(), "Key");
        CHUDWindow::OnKeyDown(m);
    }

private:
    void Log(const char* what, const CHUDMouseMsg& m) {
        if (log_) log_->Add(GetWindowName(), what, m.point);
    }
    ProbeLog* log_;
};

// A dialog with a caption band of a given height at its top.
class TestDialog : public CHUDDialog {
public:
    TestDialog(int id, const HUD_RECT& rect, const std::string& name, int caption = 20)
        : CHUDDialog(nullptr, id, rect), caption_(caption) {
        SetWindowName(name);
    }
    void OnKeyDown(CHUDKeyMsg& m) override {
        keys.push_back(m.virtualKey);
        CHUDDialog::OnKeyDown(m);
    }
    void Update() override {
        ++updates;
        if (onUpdate) onUpdate();
    }
    void OnDeviceLost() override {
        ++devicesLost;
        CHUDDialog::OnDeviceLost();
    }
    std::vector<int> keys;
    int updates = 0;
    std::function<void()> onUpdate;
    int devicesLost = 0;

protected:
    HUD_RECT GetCaptionBand() override { return HUD_RECT(0, 0, GetSize().width, caption_); }

private:
    int caption_;
};

// One registered screen ("ScreenWorld", id 2) on the test's HUD.
class ScreenFixture : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        screen = AddScreen();
    }

    TestDialog* AddDialog(int id, const HUD_RECT& rect, const std::string& name, CHUDDesktop* on = nullptr) {
        auto* d = new TestDialog(id, rect, name);
        EXPECT_EQ((on ? on : screen)->AddDialog(d), 1);
        return d;
    }

    CHUDDesktop* screen = nullptr;
    ProbeLog log;
};
