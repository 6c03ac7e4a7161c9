/*
 * Runs one present offer from display to server answer. The owner sets the record first and then
 * calls Fill, which resets the choice and writes texts and prices from the template that the
 * record's kind and level select. A click on a radio leads to SelectPresent, the one place that
 * sets a choice of 0 or more; Send reads that choice and the message radios and posts them.
 * Currency notices recompute what is affordable, and a matching mail answer hides the window. The
 * chosen index, -1 for none, is shared by all these steps.
 */
#include "GuiInterfaces/social/DlgFriendLargess.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "GuiInterfaces/common/CloseOnEscapeKeyDown.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/FriendPresentTemplate.h"
#include "datalayer/GameData.h"
#include "engine/LTMessage.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "game/common/utlCurrency.h"
#include "game/hints/HintText.h"
#include "game/npc/MissionTextFields.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichMarkup.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDRadioButton.h"
#include "platform/Format.h"
#include "services/formula/FormulaCache.h"
#include "services/text/FormatText.h"
#include "shell/DataLayer.h"
#include "shell/PromptService.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

namespace {

constexpr const char* kDlgFriendLargessLogFile = "DlgFriendLargess.cpp";
constexpr std::uint32_t kDlgFriendLargessMessages[] = {DlgFriendLargess::kMsgMailOperate, DlgFriendLargess::kMsgCurrencyNotify};
constexpr std::int32_t kDegreeCap = 1000;

// The two markup levels are closed in reverse order of opening, so they stay nested.
std::string Wrapped(const std::string& body) {
    return RichMarkup_Open(1) + RichMarkup_Open(2) + body + RichMarkup_Close(2) + RichMarkup_Close(1);
}

// Clears first because markup is appended; an empty string therefore just blanks the line.
void Replace(RichDocument* document, const std::string& markup) {
    if (!document) return;
    document->Clear();
    if (!markup.empty()) document->AppendMarkup(markup);
}

std::string PriceText(std::int32_t price) {
    CHUDString text;
    return hints::Utf8(FormatMoney(text, price, false, kCurrencySilver));
}

} // namespace

// Subscriptions last as long as the object, not just while it is shown, so a hidden dialog still
// gets both messages. The destructor must undo each one, or the data layer would keep a handler to
// a dead object.
DlgFriendLargess::DlgFriendLargess() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    for (std::uint32_t id : kDlgFriendLargessMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgFriendLargess::OnMessage));
}

DlgFriendLargess::~DlgFriendLargess() {
    for (std::uint32_t id : kDlgFriendLargessMessages) DataLayer_Instance().Unsubscribe(id, this);
}

// Returns 0 as soon as a label or radio in the loops cannot be bound. The layout counts its
// controls from 0 while the logged member names count from 1: DlgFriendPresent_LblPay_0 is
// reported as m_pPresentLabel1. The array index is the present or message index used everywhere
// else.
int DlgFriendLargess::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(RichDocument, m_ui.m_pTitleLabel1, "DlgFriendPresent_RblObject", kDlgFriendLargessLogFile);
    ZOR_BIND_DIALOG_CONTROL(RichDocument, m_ui.m_pTitleLabel2, "DlgFriendPresent_LblPayTitle", kDlgFriendLargessLogFile);
    ZOR_BIND_DIALOG_CONTROL(RichDocument, m_ui.m_pTitleLabel3, "DlgFriendPresent_Rbl", kDlgFriendLargessLogFile);
    for (int i = 0; i < kPresentCount; ++i) {
        const std::string label = platform::FormatNarrow("DlgFriendPresent_LblPay_%d", i);
        const std::string labelMember = platform::FormatNarrow("m_ui.m_pPresentLabel%d", i + 1);
        if (!(m_ui.m_pPresentLabel[i] =
                  BindDialogControl<CHUDLabel>(this, label.c_str(), labelMember.c_str(), kDlgFriendLargessLogFile, __LINE__)))
            return 0;
        const std::string radio = platform::FormatNarrow("DlgFriendPresent_RadPresent_%d", i);
        const std::string radioMember = platform::FormatNarrow("m_ui.m_pPresentRadio%d", i + 1);
        if (!(m_ui.m_pPresentRadio[i] =
                  BindDialogControl<CHUDRadioButton>(this, radio.c_str(), radioMember.c_str(), kDlgFriendLargessLogFile, __LINE__)))
            return 0;
        m_ui.m_pPresentRadio[i]->BindNativeEvent(this, HUDEvent::Checked, &DlgFriendLargess::OnPresentChecked);
    }
    for (int i = 0; i < kMessageCount; ++i) {
        const std::string radio = platform::FormatNarrow("DlgFriendPresent_Rad_%d", i);
        const std::string member = platform::FormatNarrow("m_ui.m_pOptionRadio%d", i + 1);
        if (!(m_ui.m_pOptionRadio[i] =
                  BindDialogControl<CHUDRadioButton>(this, radio.c_str(), member.c_str(), kDlgFriendLargessLogFile, __LINE__)))
            return 0;
    }
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pCancelButton, "DlgFriendPresent_BtnCancel", kDlgFriendLargessLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pCloseButtom, "DlgFriendPresent_BtnClose", kDlgFriendLargessLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnHelp, "DlgFriendPresent_BtnHelp", kDlgFriendLargessLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pSendButton, "DlgFriendPresent_BtnSend", kDlgFriendLargessLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDEditBox, m_ui.m_pEditBox, "DlgFriendPresent_Edt", kDlgFriendLargessLogFile);
    m_ui.m_pCancelButton->BindNativeEvent(this, HUDEvent::Click, &DlgFriendLargess::OnHide);
    m_ui.m_pCloseButtom->BindNativeEvent(this, HUDEvent::Click, &DlgFriendLargess::OnHide);
    m_ui.m_pSendButton->BindNativeEvent(this, HUDEvent::Click, &DlgFriendLargess::Send);
    BindDialogHelp(m_ui.m_pBtnHelp, this);
    percentText1_ = hints::KeyTextA("IDS_DLG_FRIENDPRESENT_TITLELABEL2_1");
    percentText2_ = hints::KeyTextA("IDS_DLG_FRIENDPRESENT_TITLELABEL2_2");
    priceText1_ = hints::KeyTextA("IDS_DLG_FRIENDPRESENT_TITLELABEL3_1");
    priceText2_ = hints::KeyTextA("IDS_DLG_FRIENDPRESENT_TITLELABEL3_2");
    priceText3_ = hints::KeyTextA("IDS_DLG_FRIENDPRESENT_TITLELABEL3_3");
    return 1;
}

void DlgFriendLargess::OnKeyDown(CHUDKeyMsg& msg) {
    CloseOnEscapeKeyDown(*this, msg);
}

void DlgFriendLargess::OnHide(CHUDEventArgs*) {
    Show(0);
}

// Looked up anew on each call from the current record, so nothing is cached across SetPresent.
// Null without the template data; callers must check.
const FriendPresentTemplate* DlgFriendLargess::Template() const {
    return g_pDataTemplate ? g_pDataTemplate->GetFriendPresentTemplate(present_.templateKind, present_.templateLevel)
                           : nullptr;
}

// Follows a parabola that peaks at degree 1000, so the cap keeps larger degrees from sliding down
// its far side. Degree 0 gives 0.1, degree 100 gives (1900 - 95 + 1000) * 0.0001 = 0.2805, and
// degree 1000 gives 1.05, held to 1.0. Degree -100 would come out below zero and is raised to
// 0.05.
double DlgFriendLargess::DegreeFactor(std::int32_t degree) {
    const double d = std::min(degree, kDegreeCap);
    const double factor = (19.0 * d - 0.0095 * d * d + 1000.0) * 0.0001;
    return std::clamp(factor, 0.05, 1.0);
}

std::int64_t DlgFriendLargess::Worth(double formulaValue, float multiplier, std::int32_t degree) {
    // The base is taken as unsigned, as the server computes it.
    // The formula's product may be anything: no value (NaN) counts as 0, and the product is held to the
    // 32-bit range before it is taken as an integer.
    double product = formulaValue * multiplier;
    // This test must come before the clamp, which lets NaN through; converting NaN to an integer
    // is undefined.
    if (std::isnan(product)) product = 0.0;
    product = std::clamp(product, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX));
    const auto base = static_cast<std::int32_t>(product);
    // Fractions are cut twice, before and after scaling: a product of 301.5 at degree 0 becomes
    // 301, then 30.1, then 30. A negative base wraps: -5 is taken as 4294967291 and gives
    // 429496729 at degree 0.
    return static_cast<std::int64_t>(static_cast<double>(static_cast<std::uint32_t>(base)) * DegreeFactor(degree));
}

// Needs the record set beforehand; without a template it returns with the old contents untouched.
// The choice is reset before ApplyPrices runs, so nothing from an earlier present carries over.
// The first prepared message starts out checked, while no present does.
void DlgFriendLargess::Fill() {
    const FriendPresentTemplate* t = Template();
    if (!t || !m_ui.m_pEditBox) return;
    for (CHUDRadioButton* radio : m_ui.m_pPresentRadio) radio->SetCheck(0);
    for (CHUDRadioButton* radio : m_ui.m_pOptionRadio) radio->SetCheck(0);
    m_ui.m_pEditBox->SetText(CHUDString());
    selected_ = -1;
    message_.clear();
    SetCaption(t->caption.c_str());
    std::string description;
    FormatTextA(description, t->description, present_.friendName);
    Replace(m_ui.m_pTitleLabel1, Wrapped(MakeMissionNameText(description)));
    ApplyPrices();
    for (int i = 0; i < FriendPresentTemplate::kMessageCount; ++i)
        m_ui.m_pOptionRadio[i]->SetCaption(hints::Wide(t->Message(i)));
    m_ui.m_pEditBox->SetText(t->ownMessage.c_str());
    m_ui.m_pOptionRadio[0]->SetCheck(1);
    ShowPercentage(t->Percentage(0));
}

// Reads the silver once and judges all four presents against it; a price equal to the silver is
// still affordable. It unchecks each present radio and blanks the price line, so a caller that
// wants to keep the choice must call SelectPresent afterwards, as OnMessage does.
void DlgFriendLargess::ApplyPrices() {
    const FriendPresentTemplate* t = Template();
    if (!t || !m_ui.m_pTitleLabel3) return;
    Replace(m_ui.m_pTitleLabel3, std::string());
    const std::int64_t silver = GetSilver();
    bool anyChecked = false;
    for (int i = 0; i < kPresentCount; ++i) {
        const bool affordable = silver >= t->Price(i);
        m_ui.m_pPresentLabel[i]->Enable(affordable ? 1 : 0);
        m_ui.m_pPresentRadio[i]->Enable(affordable ? 1 : 0);
        // A choice that has become too dear is dropped: with present 2 chosen at 80 and 50 silver
        // left, the index falls back to -1 and Send will refuse.
        if (!affordable && selected_ == i) selected_ = -1;
        m_ui.m_pPresentRadio[i]->SetCheck(0);
        CHUDString price;
        m_ui.m_pPresentLabel[i]->SetCaption(FormatMoney(price, t->Price(i), false, kCurrencySilver));
        anyChecked = anyChecked || m_ui.m_pPresentRadio[i]->GetCheck() != 0;
    }
    if (!anyChecked) Replace(m_ui.m_pTitleLabel2, std::string());
}

// The line stays blank unless a present radio is checked, so the radio has to be set before this
// call.
void DlgFriendLargess::ShowPercentage(std::int32_t percentage) {
    Replace(m_ui.m_pTitleLabel2, std::string());
    bool anyChecked = false;
    for (CHUDRadioButton* radio : m_ui.m_pPresentRadio) anyChecked = anyChecked || (radio && radio->GetCheck());
    if (!anyChecked) return;
    Replace(m_ui.m_pTitleLabel2,
            Wrapped(MakeMissionNameText(percentText1_) +
                    MakeMissionColouredText(platform::FormatNarrow("%d%%", percentage), kValueColourStyle) +
                    MakeMissionNameText(percentText2_)));
}

void DlgFriendLargess::SelectPresent(int a) {
    const FriendPresentTemplate* t = Template();
    if (!t || !m_ui.m_pTitleLabel3) return;
    std::string price;
    std::string worth;
    // The range test comes first because the index also goes into the price lookup and the radio
    // array. When it or the silver test fails, the earlier choice stays as it is and the line
    // below is written with its fixed words only.
    if (a >= 0 && a < kPresentCount && HasEnoughSilver(t->Price(a))) {
        std::int64_t value = 0;
        FormulaCache* cache = FormulaCache::Instance();
        // Without a formula the worth stays 0 and is shown as such; the present can still be
        // chosen.
        if (Formula* formula = cache ? cache->GetFormula(t->FormulaId(a)) : nullptr)
            value = Worth(formula->Evaluate(), t->multiplier, present_.degree);
        price = PriceText(t->Price(a));
        worth = std::to_string(value);
        // Checked before ShowPercentage, which looks for a checked radio and would otherwise leave
        // its line blank.
        m_ui.m_pPresentRadio[a]->SetCheck(1);
        ShowPercentage(t->Percentage(a));
        selected_ = a;
    }
    std::string line = MakeMissionNameText(priceText1_);
    if (!price.empty()) line += MakeMissionColouredText(price, kValueColourStyle);
    line += MakeMissionNameText(priceText2_);
    if (!worth.empty()) line += MakeMissionColouredText(worth, kValueColourStyle);
    line += MakeMissionNameText(priceText3_);
    Replace(m_ui.m_pTitleLabel3, Wrapped(line));
}

void DlgFriendLargess::OnPresentChecked(CHUDEventArgs* args) {
    if (!args) return;
    // Relies on the layout giving the four radios consecutive ids: 30003 becomes present 2. An id
    // outside the range is caught in SelectPresent.
    SelectPresent(args->senderId - kFirstPresentRadioId);
}

void DlgFriendLargess::Send(CHUDEventArgs*) {
    if (selected_ < 0) {
        PromptService_Instance().ShowErrorMessage(kErrorNoPresent);
        return;
    }
    // The first four radios carry their message as caption, so the caption shown is what gets
    // sent. The last radio stands for the edit box, whose text is read below instead.
    for (int i = 0; i < kMessageCount - 1; ++i)
        if (m_ui.m_pOptionRadio[i] && m_ui.m_pOptionRadio[i]->GetCheck()) message_ = hints::Utf8(m_ui.m_pOptionRadio[i]->GetCaption());
    if (m_ui.m_pOptionRadio[kMessageCount - 1] && m_ui.m_pOptionRadio[kMessageCount - 1]->GetCheck() && m_ui.m_pEditBox)
        message_ = hints::Utf8(m_ui.m_pEditBox->GetText());
    MessageWriterHolder message = NewGameMessage(6, kMsgSendPresent);
    if (!message) return;
    // The order and the 32-bit widths are the wire format: message, friend's name, template kind
    // and level, chosen index, reference, degree. The window is not hidden here; that waits for
    // the answer in OnMessage.
    message->PutText(message_.c_str());
    message->PutText(present_.friendName.c_str());
    message->PutBits(static_cast<std::uint32_t>(present_.templateKind), 32);
    message->PutBits(static_cast<std::uint32_t>(present_.templateLevel), 32);
    message->PutBits(static_cast<std::uint32_t>(selected_), 32);
    message->PutBits(static_cast<std::uint32_t>(present_.reference), 32);
    message->PutBits(static_cast<std::uint32_t>(present_.degree), 32);
    SendToServer(message, 1);
}

int DlgFriendLargess::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    if (messageId == kMsgCurrencyNotify) {
        if (RefuseCutIntake(messageId, "DlgFriendLargess")) return 1;
        ApplyPrices();
        // ApplyPrices has just cleared the radios and the price line, so a choice that survived it
        // is selected again to restore both.
        if (selected_ != -1) SelectPresent(selected_);
        return 1;
    }
    if (messageId != kMsgMailOperate || !reader) return 0;
    const std::uint32_t operation = reader->TakeBits(32);
    const std::uint32_t result = reader->TakeBits(32);
    char text[kAnswerTextBytes] = {};
    reader->TakeText(text, sizeof text);
    // Overrun is tested after all three reads, so a message cut short at any of them is ignored.
    // Other operations and results other than 1 leave the dialog open.
    if (reader->Overrun() || operation != kPresentOperation || result != 1) return 1;
    char* end = nullptr;
    const long reference = std::strtol(text, &end, 10);
    // The text must be one whole number equal to this present's reference: for reference 42, "42"
    // hides the dialog, while "42x" and an empty text do not. This keeps other open present
    // dialogs from reacting to the answer.
    if (end != text && *end == '\0' && reference == present_.reference) Show(0);
    return 1;
}
