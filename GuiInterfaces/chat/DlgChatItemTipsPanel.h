// One panel of the chat item tips ("DlgChatItemTips_Panel.xml"): the item's picture and its tooltip text
// in a rich label; the panel takes the label's size plus its margins.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDPanel.h"

class CHUDPicture;
class RichDocument;

class DlgChatItemTipsPanel : public CHUDPanel {
public:
    explicit DlgChatItemTipsPanel(CHUDWindow* parent);

    bool OnLayoutLoaded() override;
    // Empties the label, hides the picture, then fills both: the text appended to the label (false when
    // it would not go in) and, with the item template, its icon background on the picture.
    bool SetContent(const std::string& markup, std::int32_t templateId);
    int GetCompare() const { return compare_; }
    void SetCompare(int compare) { compare_ = compare; }
    RichDocument* GetLabel() const { return m_pRblItem; }
    CHUDPicture* GetPicture() const { return m_pPicItem; }

private:
    RichDocument* m_pRblItem = nullptr;
    CHUDPicture* m_pPicItem = nullptr;
    HUD_SIZE margins_;
    int compare_ = 1;
};
