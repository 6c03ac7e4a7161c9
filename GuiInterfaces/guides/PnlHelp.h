// The help page of the guide book ("DlgGuide_Help.xml"): a tree of help catalogues holding the help
// topics, and a pane with the selected topic's text whose links lead to an NPC.
#pragma once

#include <cstdint>

#include "hudlib/HUDPanel.h"

class CHUDEventArgs;
class CHUDLabel;
class CHUDMouseMsg;
class CHUDScrollBar;
class CHUDTree;
class CHUDTreeItem;
class GuiStringEvent;
class RichDocument;

namespace engine {
class MessageReader;
}

class PnlHelp : public CHUDPanel {
public:
    static constexpr std::uint32_t kMsgPlayerLogout = 4;
    static constexpr const char* kTreeFile = "hud//TreeHelp.xml";

    explicit PnlHelp(CHUDWindow* parent);
    ~PnlHelp() override;

    bool OnLayoutLoaded() override;
    void OnMouseWheel(CHUDMouseMsg& msg) override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Shows the topic and selects its tree item under its expanded catalogue; nothing for the topic shown.
    void SelectHelp(std::int32_t helpId);
    // The topic's caption (when the tree lists it) and text.
    void ShowHelp(std::int32_t helpId);
    std::int32_t GetShownId() const { return shownId_; }
    CHUDTree* GetTree() const { return m_ui.m_pTreeCtlg; }
    RichDocument* GetText() const { return m_ui.m_pRichInfo; }
    CHUDLabel* GetTitle() const { return m_ui.m_pLblTitle; }
    // The tree item of the topic (the first child of a catalogue carrying it), or null.
    CHUDTreeItem* FindTopicItem(std::int32_t helpId) const;

private:
    void BuildTree();
    void OnItemSelected(CHUDEventArgs*);
    void OnLink(GuiStringEvent* args);

    struct Controls {
        CHUDLabel* m_pLblTitle = nullptr;
        RichDocument* m_pRichInfo = nullptr;
        CHUDTree* m_pTreeCtlg = nullptr;
    } m_ui;
    CHUDScrollBar* scrollBar_ = nullptr;
    std::int32_t shownId_ = 0;
};
