// The only dialog of the level-loading screen ("DlgLevelLoading.xml"): the map's loading picture kept
// at 4:3 in the middle of the screen, a tip and a progress bar in a panel on the picture.
#pragma once

#include <atomic>
#include <cstdint>

#include "hudlib/HUDDialog.h"
#include "hudlib/HUDImageRender.h"

class CHUDLabel;
class CHUDPanel;
class CHUDProgressBar;
struct CHUDBGStyle;

class DlgLevelLoading : public CHUDDialog {
public:
    // The style shown when a map's loading picture has none.
    static constexpr int kDefaultPictureStyle = 1000423;

    // Becomes the module-wide instance.
    DlgLevelLoading();
    ~DlgLevelLoading() override;
    DlgLevelLoading(const DlgLevelLoading&) = delete;
    DlgLevelLoading& operator=(const DlgLevelLoading&) = delete;

    int OnInitDialog() override;
    void Draw(const CHUDDrawContext& context) override;

    // Stores the value and moves the bar to it.
    void SetProgress(int value);
    int GetProgress() const { return progress_.load(); }
    // Fits the dialog to the screen, sets the bar to 0, then shows the map's loading picture and a tip
    // (a map without a template keeps the picture and tip shown before).
    void Prepare(std::int32_t mapId);

    CHUDPanel* GetPicturePanel() const { return m_pPnlScale; }
    CHUDPanel* GetCenterPanel() const { return m_pPnlCenter; }
    CHUDLabel* GetTipsLabel() const { return m_pLblTips; }
    CHUDProgressBar* GetProgressBar() const { return m_pPbr; }
    // The style the loading picture draws, null when none.
    const CHUDBGStyle* GetPicture() const { return picture_; }

private:
    void ReleasePicture();

    std::atomic<std::int32_t> progress_{0};
    CHUDPanel* m_pPnlScale = nullptr;
    CHUDPanel* m_pPnlCenter = nullptr;
    CHUDLabel* m_pLblTips = nullptr;
    CHUDProgressBar* m_pPbr = nullptr;
    const CHUDBGStyle* picture_ = nullptr;
    bool pictureHeld_ = false; // taken from the dynamic styles (given back on release)
    CHUDImageRender pictureRender_;
};

// Null while the dialog does not exist.
extern DlgLevelLoading* g_pDlgLevelLoading;
