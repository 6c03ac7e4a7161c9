// The gang technology window ("DlgGang_Technology.xml" on the world screen): the gang's technology tree
// in a scrolled area, and its development figures (technology points, level, money and flourish with
// what they cost a day). It also asks the server for the gang's technology tree, once until the gang
// page asks for a fresh one.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;
class CHUDMouseMsg;
class CHUDScrollBar;
class CHUDValueEventArgs;
class PnlGangTechnologyTree;

namespace engine {
class MessageReader;
}

class DlgGangTechnology : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgRequestTree = 571; // INLMSG_GUILDSCIENCE_REQUEST_TREE
    static constexpr std::uint32_t kMsgPlayerLogin = 3;   // INLMSG_S2C_PLAYER_LOGIN
    static constexpr std::uint32_t kMsgGangData = 552;    // INLMSG_GANG_DATA_NOTIFY
    static constexpr std::uint32_t kMsgTechnology = 566;  // INLMSG_GANG_TECHNOLOGY_UPDATE

    // Becomes the module-wide instance.
    DlgGangTechnology();
    ~DlgGangTechnology() override;
    DlgGangTechnology(const DlgGangTechnology&) = delete;
    DlgGangTechnology& operator=(const DlgGangTechnology&) = delete;

    static constexpr int kScrollBarId = 5000;

    // Before the layout's children: the tree page and its (hidden) scroll bar.
    int OnCreate() override;
    // Binds the figures and subscribes the gang messages (only a loaded dialog listens).
    int OnInitDialog() override;
    // The wheel scrolls the tree while its scroll bar shows.
    void OnMouseWheel(CHUDMouseMsg& msg) override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // 571 with the gang id when the player has a gang and the request is armed; then disarmed.
    void RequestTree();
    // The tree is asked for again at the next RequestTree.
    void ArmTreeRequest() { armed_ = true; }
    bool IsTreeRequestArmed() const { return armed_; }
    // The six figures from the gang record; all empty without a gang.
    void UpdateFigures();

    CHUDLabel* GetFigure(int index) const { return index >= 0 && index < kFigures ? figures_[index] : nullptr; }
    PnlGangTechnologyTree* GetTree() const { return tree_; }
    CHUDScrollBar* GetScrollBar() const { return scroll_; }
    // The groove the scroll bar's thumb runs in (the layout's "DlgGang_Technology_FrmScrollTrack"; null
    // without one): a scroll bar draws only its arrows and thumb.
    CHUDWindow* GetScrollTrack() const { return track_; }
    // The scroll bar (over its groove) beside the tree when the tree is taller than its view, else both
    // hidden and the tree at its top.
    void LayOutScrollArea();

private:
    static constexpr int kFigures = 6;
    void OnClose(CHUDEventArgs*);
    void OnScroll(CHUDValueEventArgs* args);

    CHUDLabel* figures_[kFigures] = {};
    CHUDButton* m_pBtnHelp = nullptr;
    CHUDButton* m_pBtnClose = nullptr;
    PnlGangTechnologyTree* tree_ = nullptr;
    CHUDScrollBar* scroll_ = nullptr;
    CHUDWindow* track_ = nullptr;
    bool armed_ = true;
    bool subscribed_ = false;
};

// Null until the dialog is created.
extern DlgGangTechnology* g_pDlgGangTechnology;
