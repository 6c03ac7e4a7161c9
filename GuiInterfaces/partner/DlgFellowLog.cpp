/*
 * Fetches the log over the web and turns each answer into rich text. Query starts a request for
 * one character, Update polls it through Collect on each frame, and Collect hands the parsed rows
 * to Rebuild, which makes the markup, measures it and sets the scroll bar. The address needs the
 * web root that arrives with kMsgNotifyUrl, so that message has to come before a useful Query. A
 * click on a name stores the link's text in linkName_, and the menu choice that follows works on
 * that stored name. Logout cancels the fetch and empties the page.
 */
#include "GuiInterfaces/partner/DlgFellowLog.h"

#include <cstdlib>

#include "GuiInterfaces/common/DialogControl.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CSaleAgentSpec.h"
#include "datalayer/GameData.h"
#include "GuiInterfaces/chat/ChatManager.h"
#include "game/common/SharedRequests.h"
#include "game/common/utlFormat.h"
#include "game/hints/HintText.h"
#include "game/partner/PartnerLogGoods.h"
#include "game/richtext/GuiStringEvent.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichLinkElement.h"
#include "game/richtext/RichMarkup.h"
#include "game/richtext/RichTextBuilder.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDFrame.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDMouseMsg.h"
#include "hudlib/HUDScrollBar.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDWidgetFactory.h"
#include "platform/Format.h"
#include "services/web/WebQuery.h"
#include "shell/DataLayer.h"

DlgFellowLog* g_pDlgFellowLog = nullptr;

namespace {

constexpr const char* kDlgFellowLogFile = "GuiInterfaces\\DlgFellowLog";
constexpr const char* kMenuFile = "MenuFellowLog.xml";
constexpr std::uint32_t kColour = 0xFFFFFFFF; // -1: the style's own colour
constexpr int kFont = 10000;
constexpr int kScrollWidth = 16;
constexpr int kScrollStep = 10;

std::string Text(const std::wstring& text) {
    return hints::Utf8(text);
}

// A text of the string table formatted with one number.
std::string KeyInt(const std::string& key, std::int32_t value) {
    // The key is looked up first and the text found is used as the format, so the table's text
    // must hold one integer placeholder.
    return Text(platform::FormatWide(GetHUDStringA(key), value));
}

// Names go into markup, where a raw angle bracket or ampersand would be read as syntax. XmlEscape
// edits the wide string in place, so the conversion from UTF-8 has to come first.
std::wstring Escaped(const std::string& utf8) {
    std::wstring text = hints::Wide(utf8);
    XmlEscape(text);
    return text;
}

// The goods of one entry as one text, or false when its product is unknown.
bool GoodsText(const PartnerLogGoods::Entry& e, std::string& out) {
    // The product is needed because an entry carries only counts; which items they count is known
    // from the product's template. Without the data template or the product, out is left
    // untouched.
    const RefineProduct* product = g_pDataTemplate ? g_pDataTemplate->GetFellowProductTemplate(e.productId) : nullptr;
    if (!product) return false;
    std::vector<std::string> pieces;
    // Every kind of goods takes a fixed place: naza, experience, then the four items. A missing
    // one adds an empty piece, so Join is given six pieces each time.
    pieces.push_back(e.naza > 0 ? KeyInt("IDS_DLG_FELLOW_NOTE_TAKE_NAZA", e.naza) : std::string());
    pieces.push_back(e.experience > 0 ? KeyInt("IDS_DLG_FELLOW_NOTE_TAKE_EXP", e.experience) : std::string());
    for (int i = 0; i < 4; ++i) {
        const std::int32_t id = product->ItemId(i);
        // Counts pair with the product's item ids by position: counts 0, 3, 0, 0 can give a text
        // only for ItemId(1), with the number 3. An item without a template leaves an empty piece
        // and does not fail the entry, unlike an unknown product.
        const ItemTemplate* item = id != 0 && e.counts[i] != 0 ? g_pDataTemplate->GetItemTemplate(id) : nullptr;
        pieces.push_back(item ? Text(platform::FormatWide(GetHUDString("IDS_DLG_FELLOW_NOTE_TAKE_ITEM"),
                                                          Escaped(item->name), e.counts[i]))
                              : std::string());
    }
    out = PartnerLogGoods::Join(pieces, Text(GetHUDString("IDS_HINT_COMMA")));
    return true;
}

} // namespace

// No control exists yet after construction; they are bound in OnInitDialog. The handlers hold this
// object, so the ids subscribed here must match those the destructor unsubscribes.
DlgFellowLog::DlgFellowLog() : CHUDDialog(nullptr, -1, HUD_RECT()), query_(std::make_unique<WebQuery>()) {
    g_pDlgFellowLog = this;
    for (std::uint32_t id : {kMsgLogout, kMsgNotifyUrl})
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgFellowLog::OnMessage));
}

DlgFellowLog::~DlgFellowLog() {
    // Unsubscribing comes first, so no message can reach the dialog while its members are being
    // taken down.
    for (std::uint32_t id : {kMsgLogout, kMsgNotifyUrl}) DataLayer_Instance().Unsubscribe(id, this);
    // A fetch still running is stopped and joined before the dialog's state goes away.
    query_->Cancel();
    // The menu comes from the widget factory, not from this dialog's layout, and is deleted here.
    // The scroll bar is made with the dialog as its parent and is not.
    delete m_ui.m_pMenu;
    m_ui.m_pMenu = nullptr;
    // Cleared only when it still points here, so destroying an older instance does not drop a
    // newer one.
    if (g_pDlgFellowLog == this) g_pDlgFellowLog = nullptr;
}

int DlgFellowLog::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDFrame, m_ui.m_pFrm, "DlgFellow_Note_Frm", kDlgFellowLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDFrame, m_ui.m_pFrmBG, "DlgFellow_Note_FrmBG", kDlgFellowLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnClose, "DlgFellow_Note_BtnClose", kDlgFellowLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnCloseMini, "DlgFellow_Note_BtnCloseMini", kDlgFellowLogFile);
    ZOR_BIND_DIALOG_CONTROL(RichDocument, m_ui.m_pRbl, "DlgFellow_Note_Rbl", kDlgFellowLogFile);
    m_ui.m_pMenu = CHUDWidgetFactory_Instance().LoadMenu(kMenuFile);
    // A missing menu ends the setup with 0 before any event is bound.
    if (!m_ui.m_pMenu) {
        BindDialogControl<CHUDMenu>(this, "", "m_ui.m_pMenu", kDlgFellowLogFile, __LINE__);
        return 0;
    }
    m_ui.m_pMenu->BindNativeEvent(this, HUDEvent::MenuItem, &DlgFellowLog::OnMenuItem);
    m_ui.m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgFellowLog::OnClose);
    m_ui.m_pBtnCloseMini->BindNativeEvent(this, HUDEvent::Click, &DlgFellowLog::OnClose);
    m_ui.m_pRbl->BindNativeEvent(this, RichLinkElement::kEventRightClick, &DlgFellowLog::OnLink);
    const HUD_RECT& r = m_ui.m_pRbl->GetRect();
    // The bar stands against the right edge of the text: a box at x 20 with width 400 puts it at x
    // 420, 16 wide and as tall as the box. It stays hidden until Rebuild finds text that does not
    // fit.
    m_ui.m_pScrollBarV = new CHUDScrollBar(this, -1, HUD_RECT(r.pos.x + r.size.width, r.pos.y, kScrollWidth, r.size.height), true);
    m_ui.m_pScrollBarV->BindNativeEvent(this, HUDEvent::DragCursor, &DlgFellowLog::OnScroll);
    m_ui.m_pScrollBarV->Show(0);
    return 1;
}

int DlgFellowLog::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    if (messageId == kMsgNotifyUrl) {
        // Only stored here and read by the next Query; a fetch already running keeps the address
        // it started with.
        webRoot_ = g_pSaleAgentSpec ? g_pSaleAgentSpec->GetWebRootUrl() : std::string();
        return 1;
    }
    if (messageId == kMsgLogout) {
        // Cancelled before the text goes, so a fetch still running does not fill the page again
        // after logout.
        query_->Cancel();
        ClearText();
        url_.clear();
        return 1;
    }
    return 0;
}

// The stored markup is emptied even when the rich text control was never bound. Text offset and
// bar position return to zero together, since each mirrors the other.
void DlgFellowLog::ClearText() {
    markup_.clear();
    if (!m_ui.m_pRbl) return;
    m_ui.m_pRbl->Clear();
    m_ui.m_pRbl->SetClientOffset(HUD_POSITION(0, 0));
    if (m_ui.m_pScrollBarV) {
        m_ui.m_pScrollBarV->SetPos(0);
        m_ui.m_pScrollBarV->Show(0);
    }
}

bool DlgFellowLog::IsFetching() const {
    return query_->IsBusy();
}

void DlgFellowLog::Query(std::uint32_t characterId) {
    // A newer question for another partner replaces the one still running; the same one keeps running.
    if (query_->IsBusy()) {
        if (fetchingFor_ == characterId) return;
        query_->Cancel();
    }
    // characterId_ is whom the page is for and fetchingFor_ whom the running request is for;
    // Collect compares the two before it uses an answer.
    characterId_ = characterId;
    fetchingFor_ = characterId;
    // The id fills the page's only placeholder, so character 1234 ends the address with o=1234.
    url_ = webRoot_ + platform::FormatNarrow(kPage, static_cast<std::int32_t>(characterId));
    WebQueryOptions options;
    options.timeoutSeconds = kTimeoutSeconds;
    query_->Start(url_, options);
}

void DlgFellowLog::Collect() {
    WebQueryResult result;
    // False means there is no answer to take in this frame, which is the usual case.
    if (!query_->Poll(result)) return;
    // A failed or malformed answer leaves the text as it was.
    if (!result.parsed || fetchingFor_ != characterId_) return;
    Rebuild(PartnerLogRow::FromAnswer(result.answer));
}

void DlgFellowLog::Update() {
    // Answers are taken every frame, also while the dialog is hidden.
    Collect();
}

// The builder gathers pieces until TakeParagraph turns them into one paragraph. An operation row
// gives a single paragraph with date, name and action. A goods row closes its date and name first
// and then adds one paragraph per entry, so a row with two known products gives three.
std::string DlgFellowLog::BuildMarkup(const std::vector<PartnerLogRow>& rows) {
    std::string markup;
    RichTextBuilder builder;
    std::string paragraph;
    for (const PartnerLogRow& row : rows) {
        CHUDString date;
        builder.AddText(Text(FormatDateYMDHMS(date, row.time)), kColour, kFont);
        // The escaped name serves twice, as the link's id, which OnLink later receives, and inside
        // the text shown for it.
        const std::wstring name = Escaped(row.name);
        builder.AddLink(Text(name), Text(platform::FormatWide(GetHUDString("IDS_DLG_FELLOW_NOTE_HELP_NAME_FMT"), name)),
                        kColour, kFont);
        // For operation rows the number selects the text: params "3" on a refine row reads
        // IDS_DLG_FELLOW_NOTE_REFINE_OPERATE3. Params that do not start with a number give 0.
        const int code = std::atoi(row.params.c_str());
        if (row.type == PartnerLogRow::kRefineOperation || row.type == PartnerLogRow::kPartnerOperation) {
            const std::string key = (row.type == PartnerLogRow::kRefineOperation ? "IDS_DLG_FELLOW_NOTE_REFINE_OPERATE"
                                                                                  : "IDS_DLG_FELLOW_NOTE_FELLOW_OPERATE") +
                                    std::to_string(code);
            builder.AddText(Text(platform::FormatWide(GetHUDString("IDS_DLG_FELLOW_NOTE_HELP_FMT"), GetHUDStringA(key))),
                            kColour, kFont);
            builder.TakeParagraph(paragraph);
            markup += paragraph;
        } else if (row.type == PartnerLogRow::kGoodsTaken) {
            builder.TakeParagraph(paragraph);
            markup += paragraph;
            for (const PartnerLogGoods::Entry& e : PartnerLogGoods::Parse(row.params)) {
                std::string text;
                if (!GoodsText(e, text)) break; // an unknown product ends the row's goods
                builder.AddText(text, kColour, kFont);
                builder.TakeParagraph(paragraph);
                markup += paragraph;
            }
        }
        // Any other type adds nothing: its date and name begin the next taken paragraph.
    }
    return markup;
}

void DlgFellowLog::Rebuild(const std::vector<PartnerLogRow>& rows) {
    if (!m_ui.m_pRbl) return;
    m_ui.m_pRbl->Clear();
    markup_ = BuildMarkup(rows);
    // markup_ keeps the bare paragraphs; the enclosing pair is added only for the control.
    // Measuring has to wait until this text is in place.
    m_ui.m_pRbl->AppendMarkup(RichMarkup_Open(1) + markup_ + RichMarkup_Close(1));
    const HUD_SIZE content = m_ui.m_pRbl->MeasureAtWidth(m_ui.m_pRbl->GetSize().width);
    const int height = m_ui.m_pRbl->GetSize().height;
    // Content 500 high in a box of 300 gives the bar a range of 0 to 500 with a page of 300. Equal
    // heights need no bar.
    if (height < content.height) {
        m_ui.m_pScrollBarV->SetRange(0, content.height, height, kScrollStep);
        m_ui.m_pScrollBarV->Show(1);
    } else {
        m_ui.m_pScrollBarV->Show(0);
    }
}

void DlgFellowLog::OnClose(CHUDEventArgs*) {
    Show(0);
}

void DlgFellowLog::OnLink(CHUDEventArgs* args) {
    // Event arguments of another kind carry no link text and are ignored.
    auto* link = dynamic_cast<GuiStringEvent*>(args);
    if (!link || !m_ui.m_pMenu) return;
    // Kept in a member because the choice arrives later, in OnMenuItem, which knows only the
    // item's id.
    linkName_ = link->text;
    m_ui.m_pMenu->PopupAt(HUDGetCursorPos(), this);
}

void DlgFellowLog::OnMenuItem(CHUDMenuEventArgs* args) {
    if (args) RunMenuItem(args->itemId);
}

void DlgFellowLog::RunMenuItem(int itemId) {
    // Without a clicked link there is nobody to act on.
    if (linkName_.empty()) return;
    // The link id carries the escaped name; requests take the name itself.
    std::string name = linkName_;
    // The ampersand entity must be replaced last. A name that really contains the text &lt;
    // arrives as &amp;lt; and has to end as &lt;, but decoding the ampersand first would turn it
    // into a bracket.
    for (const auto& [entity, ch] : {std::pair<const char*, const char*>{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
                                     {"&apos;", "'"}, {"&amp;", "&"}}) {
        // The search resumes one character after the replacement, so an ampersand just produced is
        // not taken as the start of another entity.
        for (std::size_t at = name.find(entity); at != std::string::npos; at = name.find(entity, at + 1))
            name.replace(at, std::string(entity).size(), ch);
    }
    switch (itemId) {
    case 1:
        // Chat and clipboard take wide text, the society requests the UTF-8 name.
        ChatManager::Instance().WhisperTo(hints::Wide(name), true);
        break;
    case 2:
        RequestSocietyAction(1, name, 0, std::string());
        break;
    case 3:
        RequestSocietyAction(257, name, 0, std::string());
        break;
    case 4:
        RequestSocietyAction(1617, name, 0, std::string());
        break;
    case 5:
        CopyToClipboard(hints::Wide(name));
        break;
    default:
        break;
    }
}

void DlgFellowLog::OnScroll(CHUDValueEventArgs* args) {
    // Scrolling down moves the content up, so bar value 40 becomes a vertical offset of -40; the
    // horizontal offset is kept.
    if (m_ui.m_pRbl && args) m_ui.m_pRbl->SetClientOffset(HUD_POSITION(m_ui.m_pRbl->GetClientOffset().x, -args->value));
}

void DlgFellowLog::OnMouseWheel(CHUDMouseMsg& msg) {
    if (!m_ui.m_pScrollBarV || !m_ui.m_pScrollBarV->IsVisible() || !m_ui.m_pRbl) {
        CHUDDialog::OnMouseWheel(msg);
        return;
    }
    // The offset is taken from the bar's position after the move, not from the wheel delta, so
    // text and bar agree even if the bar limits the value.
    m_ui.m_pScrollBarV->SetPos(m_ui.m_pScrollBarV->GetPos() - msg.wheelDelta);
    m_ui.m_pRbl->SetClientOffset(HUD_POSITION(m_ui.m_pRbl->GetClientOffset().x, -m_ui.m_pScrollBarV->GetPos()));
}
