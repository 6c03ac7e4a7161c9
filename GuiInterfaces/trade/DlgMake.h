// The crafting dialog ("DlgMake.xml"), opened by the server at a crafting NPC: the material-making panel,
// a start button that becomes a cancel button while a batch is made, and an intonation bar that fills in
// 1.5 s while the server makes one batch. A small crafting state decides the start button and which
// controls may be used.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDProgressBar;
class CHUDRadioButton;
class DlgMake_Material;

namespace engine {
class MessageReader;
}

class DlgMake : public CHUDDialog {
public:
    enum State : int {
        kIdle = 0,
        kNothingToMake = 1,
        kReady = 2,
        kRequested = 3,
        kIntoning = 4,
        kCancelling = 5,
        kCancelled = 6,
    };
    static constexpr std::int32_t kRule = 1022;
    static constexpr std::uint64_t kGuiId = 0x400000;
    static constexpr int kBarMaximum = 1000;
    static constexpr float kBarPerSecond = 666.66669f;

    // Becomes the module-wide instance.
    DlgMake();
    ~DlgMake() override;
    DlgMake(const DlgMake&) = delete;
    DlgMake& operator=(const DlgMake&) = delete;

    int OnInitDialog() override;
    void OnShow() override;
    void OnHide() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;
    void Update() override;

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Setting the state it has does nothing.
    void SetState(int state);
    int GetState() const { return state_; }
    // The selected state of the material-making tab.
    bool IsMaterialTabSelected() const;
    // Whether material making is available (the make state's flag).
    static bool IsMaterialMakingAvailable();
    // The intonation bar's value for the HUD clock's time now.
    void UpdateBar();

    DlgMake_Material* GetPanel() const { return panel_; }
    CHUDButton* GetStartButton() const { return start_; }
    CHUDRadioButton* GetTab() const { return tab_; }
    CHUDProgressBar* GetBar() const { return bar_; }

private:
    void PrepareMaterialTab(std::uint32_t show);
    void StartIntonation();
    void EnableTabAndPanel();
    void OnStart(CHUDEventArgs*);
    void OnTab(CHUDEventArgs*);
    void OnClose(CHUDEventArgs*);

    CHUDButton* help_ = nullptr;
    CHUDButton* close_ = nullptr;
    CHUDRadioButton* tab_ = nullptr;
    CHUDProgressBar* bar_ = nullptr;
    CHUDButton* start_ = nullptr;
    DlgMake_Material* panel_ = nullptr;
    int state_ = kIdle;
    float intonationStart_ = 0;
};

// Null while the dialog does not exist.
extern DlgMake* g_pDlgMake;
