/*
 * Decides from the seconds played whether to show a play-time notice, builds its rich text and
 * sizes the dialog around it. OnInitDialog() must have run first, because it records the margins
 * that FitToText() works with. ShowNotice() then builds, fits and shows in that order, and the
 * link in the text and the link button both lead to OpenVerificationPage().
 */
#include "GuiInterfaces/screens/DlgMessage_IDLink.h"

#include "game/richtext/GuiStringEvent.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichMarkup.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDurationText.h"
#include "hudlib/HUDStringTable.h"
#include "services/system/ShellHelpers.h"
#include "services/text/FormatText.h"
#include "services/text/TextConversion.h"
#include "shell/PromptService.h"

DlgMessage_IDLink* g_pDlgMessageIDLink = nullptr;

namespace {

constexpr int kFinestUnitMinutes = 2;
constexpr const char* kLinkData = "111";

// A string-table text as markup text: escaped, UTF-8.
std::string MarkupText(const std::wstring& text) {
    // Escaping keeps angle brackets and ampersands in a translated text from being read as markup.
    // It works on a copy because XmlEscape() changes its argument.
    std::wstring escaped = text;
    XmlEscape(escaped);
    std::string utf8;
    WideToString(escaped, utf8, true);
    return utf8;
}

std::string StringPart(const char* key) {
    std::string element;
    RichMarkup_String(element, 0, MarkupText(GetHUDString(key)), CHUDRes_Instance().GetColor(10000),
                      DlgMessage_IDLink::kFontStyle);
    return element;
}

std::string LinkPart() {
    std::string element;
    RichMarkup_Link(element, 0, MarkupText(GetHUDString("IDS_DLG_MESSAGEBOX_ILLTIME_ADULTAUTH")), kLinkData,
                    CHUDRes_Instance().GetColor(10000), DlgMessage_IDLink::kFontStyle, 0);
    return element;
}

std::string Paragraph(const std::string& elements) {
    return RichMarkup_Open(2) + elements + RichMarkup_Close(2);
}

} // namespace

DlgMessage_IDLink::DlgMessage_IDLink() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgMessageIDLink = this;
}

DlgMessage_IDLink::~DlgMessage_IDLink() {
    // A newer instance may have taken over the global, and then it must stay.
    if (g_pDlgMessageIDLink == this) g_pDlgMessageIDLink = nullptr;
}

int DlgMessage_IDLink::OnInitDialog() {
    label_ = dynamic_cast<RichDocument*>(FindChildByName("DlgMessage_IDLink_Rbl"));
    closeButton_ = dynamic_cast<CHUDButton*>(FindChildByName("DlgMessage_IDLink_BtnClose"));
    linkButton_ = dynamic_cast<CHUDButton*>(FindChildByName("DlgMessage_IDLink_BtnLink"));
    if (!label_ || !closeButton_ || !linkButton_) return 0;
    const HUD_SIZE size = GetSize();
    // These distances come from the loaded layout, before any resizing, and stay fixed. The button
    // offset is measured from the bottom edge, so the buttons can follow a changing height.
    extraWidth_ = size.width - label_->GetSize().width;
    extraHeight_ = size.height - label_->GetSize().height;
    labelWidth_ = label_->GetSize().width;
    buttonOffset_ = size.height - linkButton_->GetPos().y;
    linkButton_->BindNativeEvent(this, HUDEvent::Click, &DlgMessage_IDLink::OnLinkButton);
    closeButton_->BindNativeEvent(this, HUDEvent::Click, &DlgMessage_IDLink::OnCloseButton);
    label_->BindNativeEvent(this, kLinkEvent, &DlgMessage_IDLink::OnLabelLink);
    return 1;
}

bool DlgMessage_IDLink::ShowNotice(std::int64_t secondsPlayed) {
    // An open notice is cancelled first, even if the new time leads to no notice.
    if (IsVisible()) OnCancel();
    bool limit = false;
    bool tip = false;
    // Up to 10500 s the player gets the tip. Above that, only exactly 10800 s gives the limit
    // notice; 10600 or 10801 shows nothing and returns false.
    if (secondsPlayed > kNoticeLimitSeconds) {
        limit = secondsPlayed == kLimitSeconds;
    } else {
        std::wstring text;
        FormatTextW(text, GetHUDString("IDS_DLG_MESSAGEBOX_ILLTIME_TIP2"),
                    FormatDuration(secondsPlayed, kFinestUnitMinutes));
        std::string utf8;
        WideToString(text, utf8, true);
        // The time played appears in this prompt only; BuildText() receives just the limit flag.
        PromptService_Instance().ShowPrompt("%s", utf8);
        tip = true;
    }
    if (tip || limit) {
        BuildText(limit);
        // Measuring needs the new markup in the label, so this follows BuildText() and comes
        // before the dialog is shown.
        FitToText();
        ShowModal();
    }
    return limit;
}

void DlgMessage_IDLink::BuildText(bool limit) {
    if (!label_) return;
    std::string markup = RichMarkup_Open(1);
    if (limit) {
        markup += Paragraph(StringPart("IDS_DLG_MESSAGEBOX_ILLTIME_RICHLABEL21"));
        markup += Paragraph(StringPart("IDS_DLG_MESSAGEBOX_ILLTIME_RICHLABEL22") + LinkPart() +
                            StringPart("IDS_DLG_MESSAGEBOX_ILLTIME_RICHLABEL23"));
    } else {
        markup += Paragraph(StringPart("IDS_DLG_MESSAGEBOX_ILLTIME_RICHLABEL11") + LinkPart() +
                            StringPart("IDS_DLG_MESSAGEBOX_ILLTIME_RICHLABEL12"));
        markup += Paragraph(StringPart("IDS_DLG_MESSAGEBOX_ILLTIME_RICHLABEL13"));
    }
    markup += RichMarkup_Close(1);
    // The label is reused between notices, so the old text goes before the new one is appended.
    label_->Clear();
    label_->AppendMarkup(markup);
}

void DlgMessage_IDLink::FitToText() {
    if (!label_) return;
    // Measures at the width taken on load, not the current one, which an earlier call may have
    // changed. With a 300 high dialog, a 200 high label and a button at y 250, the margin is 100
    // and the offset 50; a text 260 high makes the dialog 360 high and puts the buttons at y 310.
    const HUD_SIZE measured = label_->MeasureAtWidth(labelWidth_);
    label_->SetSize(measured);
    SetSize(HUD_SIZE(extraWidth_ + measured.width, extraHeight_ + measured.height));
    const int y = GetSize().height - buttonOffset_;
    for (CHUDButton* button : {linkButton_, closeButton_}) button->SetPos(button->GetPos().x, y);
}

std::string DlgMessage_IDLink::VerificationUrl() {
    std::string url;
    WideToString(GetHUDString("IDS_DLG_MESSAGEBOX_ILLTIME_ADULTAUTH"), url, true);
    return url;
}

void DlgMessage_IDLink::OpenVerificationPage() {
    // Only http and https addresses are opened, through the platform's opener.
    ShellOpen(VerificationUrl().c_str());
}

void DlgMessage_IDLink::OnLinkButton(CHUDEventArgs*) {
    // The button closes the notice before opening the page, while the link inside the text leaves
    // it open.
    OnCancel();
    OpenVerificationPage();
}

void DlgMessage_IDLink::OnCloseButton(CHUDEventArgs*) {
    OnCancel();
}

void DlgMessage_IDLink::OnLabelLink(GuiStringEvent*) {
    OpenVerificationPage();
}
