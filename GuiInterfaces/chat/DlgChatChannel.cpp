/*
 * Shows two channel masks as two columns of check boxes and reports changes to them. At start the
 * chat manager's masks are put into the boxes and read back; after that a check event leads to
 * Recompute, which reads both columns and fires an event for a mask that differs from the stored
 * one.
 */
#include "GuiInterfaces/chat/DlgChatChannel.h"

#include "GuiInterfaces/chat/ChatManager.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDEventArgs.h"

namespace {
constexpr const char* kDlgChatChannelFile = "DlgChatChannel";
}

DlgChatChannel::DlgChatChannel() : CHUDDialog(nullptr, -1, HUD_RECT()) {}

int DlgChatChannel::OnInitDialog() {
    // Index i ties a box to its channel in both columns: i = 2 gives ids 30102 and 30202, both for
    // channel 0x8.
    for (std::size_t i = 0; i < kChannels.size(); ++i) {
        m_pChkTop[i] = dynamic_cast<CHUDCheckBox*>(FindWindowByID(kTopFirstId + static_cast<int>(i)));
        m_pChkBottom[i] = dynamic_cast<CHUDCheckBox*>(FindWindowByID(kBottomFirstId + static_cast<int>(i)));
        if (!m_pChkTop[i] || !m_pChkBottom[i]) {
            CHUDManager_Instance().ConsolePrint(
                platform::FormatNarrow("Load Control Failed %s, File %s, Line %d", "m_pChk", kDlgChatChannelFile, __LINE__).c_str());
            return 0;
        }
        m_pChkTop[i]->BindNativeEvent(this, HUDEvent::Checked, &DlgChatChannel::OnChecked);
        m_pChkBottom[i]->BindNativeEvent(this, HUDEvent::Checked, &DlgChatChannel::OnChecked);
    }
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_pBtnClose, "DlgChat_Channel_Button_Close", kDlgChatChannelFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_pBtnHelp, "DlgChat_Channel_Button_Help", kDlgChatChannelFile);
    m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgChatChannel::OnClose);
    BindDialogHelp(m_pBtnHelp, this);
    const ChatManager& chat = ChatManager::Instance();
    topMask_ = ApplyTopMask(chat.GetTopMask());
    bottomMask_ = ApplyBottomMask(chat.GetBottomMask());
    return 1;
}

void DlgChatChannel::Check(const Boxes& boxes, std::uint32_t mask) {
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i]) boxes[i]->SetCheck((mask & kChannels[i]) ? 1 : 0);
}

// Starts with all bits set and clears those of unchecked boxes: with only 0x2 and 0x8 unchecked
// the result is 0xFFFFFFF5. A missing box leaves its bit set.
std::uint32_t DlgChatChannel::MaskOf(const Boxes& boxes) {
    std::uint32_t mask = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i] && !boxes[i]->GetCheck()) mask &= ~kChannels[i];
    return mask;
}

// The stored mask can differ from the one given: 0 unchecks all nine boxes but yields 0xFFEFAF60.
std::uint32_t DlgChatChannel::ApplyTopMask(std::uint32_t mask) {
    Check(m_pChkTop, mask);
    topMask_ = MaskOf(m_pChkTop);
    return topMask_;
}

std::uint32_t DlgChatChannel::ApplyBottomMask(std::uint32_t mask) {
    Check(m_pChkBottom, mask);
    bottomMask_ = MaskOf(m_pChkBottom);
    return bottomMask_;
}

// Each mask is stored before its event goes out, so a listener that asks the getter sees the new
// value. Bit 31 has no box and stays set, so the signed value is negative and must be cast back to
// unsigned.
void DlgChatChannel::Recompute() {
    const std::uint32_t top = MaskOf(m_pChkTop);
    const std::uint32_t bottom = MaskOf(m_pChkBottom);
    if (top != topMask_) {
        topMask_ = top;
        CHUDValueEventArgs args(this, GetID(), kEventTopMask);
        args.value = static_cast<std::int32_t>(top);
        FireEvent(kEventTopMask, args);
    }
    if (bottom != bottomMask_) {
        bottomMask_ = bottom;
        CHUDValueEventArgs args(this, GetID(), kEventBottomMask);
        args.value = static_cast<std::int32_t>(bottom);
        FireEvent(kEventBottomMask, args);
    }
}

void DlgChatChannel::OnChecked(CHUDEventArgs*) {
    Recompute();
}

void DlgChatChannel::OnClose(CHUDEventArgs*) {
    Show(0);
}
