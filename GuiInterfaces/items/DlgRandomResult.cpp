/*
 * Compares an item's rolled attributes before and after a change and shows the differences as rich
 * text. A caller first stores the old record; a later item update for the bag or equipment then
 * looks up the current record, matches it to the stored one by guid and builds a line per changed
 * pair of values. The stored copy doubles as the sign that a result is awaited, so it is emptied
 * once the result is on screen. Logout, the buttons, Enter and Escape just hide the dialog and
 * leave that copy alone.
 */
#include "GuiInterfaces/items/DlgRandomResult.h"

#include <cmath>

#include "GuiInterfaces/common/DialogControl.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemTemplate.h"
#include "engine/LTMessage.h"
#include "game/items/RandomAttributes.h"
#include "game/items/RandomGradeStyle.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichMarkup.h"
#include "game/richtext/RichTextBuilder.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "scene/PlayInterfaceFXAt.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"

DlgRandomResult* g_pDlgRandomResult = nullptr;

namespace {

constexpr std::uint32_t kDlgRandomResultMessages[] = {kMsgPlayerLogout, DlgRandomResult::kMsgItemInstanceUpdate};
constexpr const char* kDlgRandomResultLogFile = "GuiInterfaces/DlgRandomResult";
constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 27;
constexpr int kFont = 10000;
constexpr std::uint32_t kDefaultColor = 0xFFFFFFFF;
constexpr int kLossColorStyle = 1316;
constexpr int kGainColorStyle = 1315;
constexpr const char* kEffect = "jingzhuchenggong";
constexpr float kEffectDepth = 70.0f;

// Indexed by the same number as the record's attributes, so the two orders must stay the same. If
// kRandomAttributeCount grows without new keys here, the extra entries are null pointers.
const char* const kNameKeys[kRandomAttributeCount] = {
    "IDS_DLGRANDOMRESULT_HPLEVEL",         "IDS_DLGRANDOMRESULT_PHYATKLEVEL",   "IDS_DLGRANDOMRESULT_MAGATKLEVEL",
    "IDS_DLGRANDOMRESULT_PHYHITLEVEL",     "IDS_DLGRANDOMRESULT_MAGHITLEVEL",   "IDS_DLGRANDOMRESULT_PHYDODGELEVEL",
    "IDS_DLGRANDOMRESULT_MAGDODGELEVEL",   "IDS_DLGRANDOMRESULT_PHYBIGHITLEVEL", "IDS_DLGRANDOMRESULT_MAGBIGHITLEVEL",
    "IDS_DLGRANDOMRESULT_ATKSPDLEVEL",     "IDS_DLGRANDOMRESULT_PHYTOUGHLEVEL", "IDS_DLGRANDOMRESULT_MAGTOUGHLEVEL"};

// The normal colour of the style, or the default colour when the style is not defined.
std::uint32_t StyleColor(int id) {
    const CHUDRes& res = CHUDRes_Instance();
    // An id that resolves to the same style as 10000 counts as undefined, so 10000 itself also
    // gives the default colour.
    if (res.GetColorStyle(id) == res.GetColorStyle(10000)) return kDefaultColor;
    return res.GetColor(id);
}

// Nothing for an empty text (the grade 0 has none).
void AddText(RichTextBuilder& builder, std::wstring text, std::uint32_t color) {
    if (text.empty()) return;
    // The text ends up inside markup, so characters such as < must be escaped or they would be
    // read as tags.
    XmlEscape(text);
    builder.AddTextW(text, color, kFont);
}

// A rolled value as a whole number, held inside the int range.
std::int64_t Whole(float value) {
    // The negated comparisons also catch NaN, which fails every ordering test and lands on the
    // lower bound. Converting NaN or an out-of-range float to an integer would be undefined.
    if (!(value > -2e9f)) return -2000000000;
    if (!(value < 2e9f)) return 2000000000;
    return static_cast<std::int64_t>(value);
}

} // namespace

DlgRandomResult::DlgRandomResult() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgRandomResult = this;
    for (std::uint32_t id : kDlgRandomResultMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgRandomResult::OnMessage));
}

DlgRandomResult::~DlgRandomResult() {
    // Removes the handlers that point to this object, so no message reaches it after destruction.
    for (std::uint32_t id : kDlgRandomResultMessages) DataLayer_Instance().Unsubscribe(id, this);
    // Leaves the pointer alone when a newer instance has already taken it over.
    if (g_pDlgRandomResult == this) g_pDlgRandomResult = nullptr;
}

int DlgRandomResult::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnOK, "DlgRandomResult_BtnEnter", kDlgRandomResultLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnClose, "DlgRandomResult_BtnClose", kDlgRandomResultLogFile);
    ZOR_BIND_DIALOG_CONTROL(RichDocument, m_ui.m_pRblResult, "DlgRandomResult_RblResult", kDlgRandomResultLogFile);
    m_ui.m_pBtnOK->BindNativeEvent(this, HUDEvent::Click, &DlgRandomResult::OnHideClick);
    m_ui.m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgRandomResult::OnHideClick);
    CHUDDialog::Show(0);
    return 1;
}

void DlgRandomResult::OnHideClick(CHUDEventArgs*) {
    Show(0);
}

void DlgRandomResult::OnKeyDown(CHUDKeyMsg& msg) {
    if (msg.virtualKey == kKeyEnter || msg.virtualKey == kKeyEscape) {
        // Marks the key as consumed by this dialog; other keys go on to the base class.
        msg.handledBy = this;
        Show(0);
        return;
    }
    CHUDDialog::OnKeyDown(msg);
}

void DlgRandomResult::SetBeforeCopy(const ItemInstanceRecord* item) {
    // A null item stores a default record, which OnMessage recognises by its template id of 0.
    before_ = item ? *item : ItemInstanceRecord();
}

std::string DlgRandomResult::ResultLine(int index, const ItemInstanceRecord& before, const ItemInstanceRecord& after,
                                        const ItemTemplate& t) {
    if (index < 0 || index >= kRandomAttributeCount) return std::string();
    const float oldValue = before.attributes[index];
    const float newValue = after.attributes[index];
    // A zero on either side means there is no pair to compare, and the empty string makes
    // ShowResult skip the attribute.
    if (oldValue == 0.0f || newValue == 0.0f) return std::string();
    const int oldGrade = RandomAttributeGrade(index, before, t);
    const int newGrade = RandomAttributeGrade(index, after, t);
    RichTextBuilder line;
    AddText(line, GetHUDString(kNameKeys[index]) + L"\xFF1A", kDefaultColor);
    AddText(line, platform::FormatWide(L"%.0f", static_cast<double>(oldValue)), kDefaultColor);
    AddText(line, RandomGradeText(oldGrade), RandomGradeColor(oldGrade));
    AddText(line, GetHUDString("IDS_DLGRANDOMRESULT_FMT_1"), kDefaultColor);
    AddText(line, platform::FormatWide(L"%.0f", static_cast<double>(newValue)), kDefaultColor);
    AddText(line, RandomGradeText(newGrade), RandomGradeColor(newGrade));
    // The fraction is cut toward zero: 120 to 150 gives 30 in the gain colour, while 100 to 100.6
    // gives 0 and adds no change text.
    const std::int64_t diff = Whole(newValue - oldValue);
    if (diff < 0)
        AddText(line, platform::FormatWide(GetHUDString("IDS_DLGRANDOMRESULT_FMT_2"), static_cast<int>(diff)),
                StyleColor(kLossColorStyle));
    else if (diff > 0)
        AddText(line, platform::FormatWide(GetHUDString("IDS_DLGRANDOMRESULT_FMT_3"), static_cast<int>(diff)),
                StyleColor(kGainColorStyle));
    std::string out;
    line.TakeParagraph(out);
    return out;
}

int DlgRandomResult::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgPlayerLogout:
            Show(0);
            return 1;
        case kMsgItemInstanceUpdate: {
            if (!reader) return 1;
            // The fields must be read in this order, as each read advances the reader. Overrun is
            // checked after the last one, before the values are used.
            const auto container = static_cast<std::int32_t>(reader->TakeBits(32));
            const auto slot = static_cast<std::int32_t>(reader->TakeBits(32));
            const std::uint32_t flag = reader->TakeBits(1);
            if (reader->Overrun()) return 1;
            if (before_.templateId == 0 || flag != 0) return 1;
            if (container != CItemDAO::kEquipment && container != CItemDAO::kBag) return 1;
            ShowResult(container, slot);
            return 1;
        }
        default:
            return 0;
    }
}

// Takes the new values from the item store, not from the message, so the store must already hold
// the updated record when this runs.
void DlgRandomResult::ShowResult(std::int32_t container, std::int32_t slot) {
    const ItemInstanceRecord* item = g_pItemDAO ? g_pItemDAO->GetItem(container, slot) : nullptr;
    // An update for another item leaves the copy in place, still waiting for its own item.
    if (!item || item->guid != before_.guid) return;
    // Hides an earlier result first, so the dialog stays closed if one of the next checks returns.
    Show(0);
    if (item->templateId != before_.templateId) return;
    const ItemTemplate* t = g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(item->templateId) : nullptr;
    if (!t) return;
    std::string body;
    int lines = 0;
    // Only non-empty lines count toward the limit, so skipped attributes don't use up room.
    for (int i = 0; i < kRandomAttributeCount && lines < kMaxLines; ++i) {
        const std::string line = ResultLine(i, before_, *item, *t);
        if (line.empty()) continue;
        body += line;
        ++lines;
    }
    if (m_ui.m_pRblResult) {
        m_ui.m_pRblResult->Clear();
        m_ui.m_pRblResult->AppendMarkup(RichMarkup_Open(1) + body + RichMarkup_Close(1));
    }
    Show(1);
    // Must follow the loop, which still reads the old values. Without the reset, the next update
    // of the same item would open the dialog again.
    before_ = ItemInstanceRecord();
    PlayInterfaceFXAt(kEffect, 1, kEffectDepth);
}
