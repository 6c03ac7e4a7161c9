// The activity information dialog ("DlgActivityInfo.xml" on the world screen): one activity's icon, its
// second description with the remaining count filled in (scrolled when it is taller than its panel), a
// join button and a path button to the hosting NPC. The activity item panels open it on the activity
// the player clicked.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

struct ActivityRecord;
struct ActivityTemplate;
class CHUDButton;
class CHUDContainer;
class CHUDEventArgs;
class CHUDScrollBar;
class HUDSlot;
class RichDocument;

class DlgActivityInfo : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgEnroll = 524; // INLMSG_ACTIVITY_ENROLL
    static constexpr int kScrollBarId = 5000;
    static constexpr int kScrollStep = 10;

    // Becomes the module-wide instance.
    DlgActivityInfo();
    ~DlgActivityInfo() override;
    DlgActivityInfo(const DlgActivityInfo&) = delete;
    DlgActivityInfo& operator=(const DlgActivityInfo&) = delete;

    int OnInitDialog() override;
    void OnMouseWheel(CHUDMouseMsg& msg) override;

    // Hides the dialog, then fills it with the record's activity and shows it when `show`; a record
    // without an activity template leaves it hidden. The owner tag tells the opener its dialog again.
    void ShowActivity(const ActivityRecord* record, bool show, std::int32_t ownerTag);

    std::int32_t GetActivityId() const { return activityId_; }
    std::int32_t GetOwnerTag() const { return ownerTag_; }
    const ActivityTemplate* GetTemplate() const { return template_; }
    RichDocument* GetDescription() const { return m_ui.m_pRblDesc; }
    HUDSlot* GetIcon() const { return m_ui.m_pSlotIcon; }
    CHUDButton* GetJoinButton() const { return m_ui.m_pBtnJoin; }
    CHUDButton* GetPathButton() const { return m_ui.m_pBtnGoPath; }
    CHUDScrollBar* GetScrollBar() const { return scrollBar_; }

private:
    void Fill(const ActivityRecord& record);
    void LayoutDescription();
    void OnClose(CHUDEventArgs*);
    void OnJoin(CHUDEventArgs*);
    void OnGoPath(CHUDEventArgs*);

    struct Controls {
        CHUDButton* m_pBtnClose = nullptr;
        CHUDButton* m_pBtnJoin = nullptr;
        CHUDButton* m_pBtnGoPath = nullptr;
        CHUDButton* m_pBtnCancel = nullptr;
        CHUDContainer* m_pPanel = nullptr;
        RichDocument* m_pRblDesc = nullptr;
        HUDSlot* m_pSlotIcon = nullptr;
    } m_ui;
    CHUDScrollBar* scrollBar_ = nullptr;
    std::int32_t activityId_ = 0;
    const ActivityTemplate* template_ = nullptr;
    std::int32_t ownerTag_ = 0;
};

// Null while the dialog does not exist.
extern DlgActivityInfo* g_pDlgActivityInfo;
