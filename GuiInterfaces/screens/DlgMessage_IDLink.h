// The dialog read from "DlgMessage_IDLink.xml" on the world screen: the play-time notice. It tells the
// player how long they have played or that the play-time limit is reached, with a link to the operator's
// identity verification page.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class GuiStringEvent;
class RichDocument;

class DlgMessage_IDLink : public CHUDDialog {
public:
    static constexpr std::int64_t kNoticeLimitSeconds = 10500;
    static constexpr std::int64_t kLimitSeconds = 10800;
    static constexpr int kFontStyle = 10000;
    static constexpr int kLinkEvent = 1006;

    // Becomes the module-wide instance.
    DlgMessage_IDLink();
    ~DlgMessage_IDLink() override;

    // Binds the rich label and the two buttons (the load fails without one) and takes the layout distances.
    int OnInitDialog() override;

    // Shows the notice for the play time modally; true only when the limit notice was shown (10800 s).
    bool ShowNotice(std::int64_t secondsPlayed);
    // The verification page of the string table, opened only as an http or https address.
    static std::string VerificationUrl();
    static void OpenVerificationPage();

    RichDocument* GetLabel() const { return label_; }
    CHUDButton* GetCloseButton() const { return closeButton_; }
    CHUDButton* GetLinkButton() const { return linkButton_; }

private:
    void BuildText(bool limit);
    void FitToText();
    void OnLinkButton(CHUDEventArgs* args);
    void OnCloseButton(CHUDEventArgs* args);
    void OnLabelLink(GuiStringEvent* args);

    RichDocument* label_ = nullptr;
    CHUDButton* closeButton_ = nullptr;
    CHUDButton* linkButton_ = nullptr;
    int extraWidth_ = 0;
    int extraHeight_ = 0;
    int labelWidth_ = 0;
    int buttonOffset_ = 0;
};

// Null while the dialog does not exist.
extern DlgMessage_IDLink* g_pDlgMessageIDLink;
