// The guide labels: small windows of the label guides that point with an arrow at a HUD control or at
// something in the world, or show a picture, until the player has done what they ask. The system watches
// the labels of the guides in progress, shows or hides each one every frame by its show condition, tests
// the completion conditions against the player's actions (guide events) and, when a label is done, shows
// the guide's next label or reports the guide step to the guide manager.
//
// The labels live on a screen of their own, "ScreenPopup", that takes the mouse before the HUD and is
// drawn above it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "engine/LTMessage.h"
#include "game/guides/GuideLabelEntry.h"
#include "hudlib/HUDEventSink.h"
#include "hudlib/HUDGeometry.h"

class CHUDDesktop;
class CHUDDialog;
class CHUDWindow;
class CHUDClickEventArgs;
struct GuideLabelTemplate;

class GuideLabelSystem : public CHUDEventSink {
public:
    static constexpr int kPopupScreenId = 1;
    static constexpr const char* kPopupScreenName = "ScreenPopup";
    static constexpr int kWorldScreenId = 2;
    static constexpr std::int32_t kAddedLabelGuideBase = 20000; // guide id of labels added by message 357
    // Condition kind tested every frame: the player's level reaching the value closes the label.
    static constexpr std::int32_t kLevelCondition = 64;

    // Guide events.
    static constexpr int kEventEquipped = 3;
    static constexpr int kEventDialog = 20;
    static constexpr int kEventKey = 21;
    static constexpr int kEventTargetCreature = 25;
    static constexpr int kEventTalkOption = 29;
    static constexpr int kEventControlClick = 86;
    static constexpr int kEventMallClick = 90;
    static constexpr int kEventStarLevel = 91;

    // Messages.
    static constexpr std::uint32_t kMsgPlayerLogout = 4;          // INLMSG_S2C_PLAYER_LOGOUT
    static constexpr std::uint32_t kMsgGuideAdd = 352;            // INLMSG_S2C_GUIDE_ADD
    static constexpr std::uint32_t kMsgGuideUpdate = 354;         // INLMSG_S2C_GUIDE_UPDATE
    static constexpr std::uint32_t kMsgGuideUpdateFinish = 355;   // INLMSG_S2C_GUIDE_UPDATE_FINISH
    static constexpr std::uint32_t kMsgAddGuideLabel = 357;       // INLMSG_ADD_GUIDE_LABEL
    static constexpr std::uint32_t kMsgRemoveGuideLabel = 358;    // INLMSG_REMOVE_GUIDE_LABEL
    static constexpr std::uint32_t kMsgWorldObjectAdd = 675;      // INLMSG_WORLD_OBJECT_ADD
    static constexpr std::uint32_t kMsgItemStarLevelChange = 734; // INLMSG_ITEM_STAR_LEVEL_CHANGE

    GuideLabelSystem() = default;
    ~GuideLabelSystem() override;

    // Start-up: subscribes the messages, makes the popup screen and the off-screen point.
    void Init();
    bool IsInitialised() const { return popup_ != nullptr; }
    // The frame pass.
    void Update();
    // Draws the labels above the HUD while the world screen is active.
    void Render();
    // Shut-down: empties the maps and deletes the popup screen with every label.
    void Term();

    // The mouse on the popup screen (codes 1 down, 2 up, 7 move): 1 when a label took it.
    int OnMouse(int code, int x, int y);

    // Tests the watched labels' completion conditions; 1 when any of them was met.
    int OnGuideEvent(int type, int argument, const char* data);
    // While 0 no label is shown.
    void SetLabelsEnabled(int on);
    int GetLabelsEnabled() const { return labelsEnabled_; }

    // 1 when the label was added (it shows from the next frame pass on).
    int AddLabel(std::int32_t guideId, const GuideLabelTemplate* label);
    // Removes the watched labels of the guide.
    void RemoveGuideLabels(std::int32_t guideId);
    // The label's close button: the watched label is closed.
    void CloseLabel(std::int32_t labelId);
    // A done label's fade has ended: it is deleted on the next frame pass.
    void EndLabelFade(std::int32_t labelId);
    // Where the label points: its anchor when it is watched, else the off-screen point.
    HUD_POSITION GetLabelAnchorPoint(std::int32_t labelId) const;
    // Where a label of that template points; the off-screen point for none.
    HUD_POSITION GetAnchorPoint(const GuideLabelTemplate* label);
    // The console command "TestGuideLabel": shows a text label of that template until the popup screen goes.
    void TestLabel(std::int32_t labelId);
    std::int32_t LastTestLabel() const { return lastTestLabel_; }

    // Binds the click notifications of the label's mall-click conditions (anchor 18).
    void BindMallClickConditions(const GuideLabelTemplate* label);

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Looking in.
    CHUDDesktop* GetPopupScreen() const { return popup_.get(); }
    const std::map<std::int32_t, GuideLabelEntry>& GetWatched() const { return watched_; }
    const std::map<std::int32_t, GuideLabelEntry>& GetPending() const { return pending_; }
    const std::map<std::int32_t, GuideLabelEntry>& GetClosing() const { return closing_; }
    std::uint32_t Updates() const { return updates_; }
    // The last event handed to OnGuideEvent.
    int GetLastEventType() const { return lastEventType_; }
    int GetLastEventArgument() const { return lastEventArgument_; }

private:
    using LabelMap = std::map<std::int32_t, GuideLabelEntry>;

    // The event test of one condition; the clicked control for events 86 and 90.
    static bool IsConditionMet(const GuideLabelTemplate& label, int index, int type, int argument, const char* data,
                               CHUDWindow* control);
    int TestEvent(int type, int argument, const char* data, CHUDWindow* control);
    void MergePending();
    void UpdateLabelDisplay(GuideLabelEntry& entry);
    void BindClickConditions(const GuideLabelTemplate* label);
    void OnBoundControlClick(CHUDClickEventArgs* args);
    CHUDDialog* CreateTextLabel(const GuideLabelTemplate* label, bool test);
    CHUDDialog* CreatePicGuide(const GuideLabelTemplate* label);
    void DeleteDialog(GuideLabelEntry& entry);
    void AddGuideLabels(std::uint32_t guideId);
    void Clear();
    void Subscribe();
    void Unsubscribe();

    LabelMap watched_;
    LabelMap pending_;
    LabelMap closing_;
    int labelsEnabled_ = 0;
    int loginPassDone_ = 0;
    bool subscribed_ = false;
    std::unique_ptr<CHUDDesktop> popup_;
    std::uint32_t updates_ = 0;
    std::int32_t lastTestLabel_ = 0;
    int lastEventType_ = 0;
    int lastEventArgument_ = 0;
};

GuideLabelSystem& GuideLabelSystem_Instance();
// Timed start-up step of the guides.
void InitGuideSystem();

// The mouse entries the shell calls before the HUD sees the message: non-zero when a label took it.
int GuideLabelSystem_OnLButtonDown(int x, int y);
int GuideLabelSystem_OnLButtonUp(int x, int y);
int GuideLabelSystem_OnMouseMove(int x, int y);

// The point below the screen where a label without a usable anchor goes: {screen width / 2, screen
// height x 2}, set at start-up.
extern HUD_POSITION GuideLabelOffscreenPoint;
