// Consignment: offers read from the web rows with their blobs, the answer, the fee, the market's page texts
// and addresses, the orders' bytes and the error of a failed order; the catalogue tree file; the market and
// the own offers over the sample pages served by the test web server.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "GuiInterfaces/items/DlgPackage.h"
#include "game/slots/HUDSlot.h"
#include "GuiInterfaces/trade/DlgSaleAgent.h"
#include "GuiInterfaces/trade/PnlSaleAgentMine.h"
#include "GuiInterfaces/trade/PnlSaleAgentOther.h"
#include "TradeFixture.h"
#include "common/LocalWebServer.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/GameData.h"
#include "game/trade/SaleAgentCatalogue.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDComboBox.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDNumberEditBox.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDTree.h"
#include "hudlib/HUDTreeItem.h"
#include "platform/VirtualKeys.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/TrumpRecord.h"
#include "game/trade/SaleAgentRows.h"
#include "services/crypto/Base64.h"

using namespace shelltest;

namespace {

// Tests consignment from the reading of single web rows up to the finished panels. The first tests
// hand rows, numbers and messages straight to the saleagent functions and compare values and
// bytes. The panel tests run the dialog against a local web server, which answers with the sample
// pages or with a text set by SetAnswer. Start must come first there: it passes on the server's
// address, opens the dialog and fills in the panel pointers. After each action that fetches a
// page, Settle has to run before the lists and labels are checked.
constexpr long kActualSize = -1000;

// Writes a record the way the web rows carry it: the byte count, a comma, then the bytes in
// Base64. Base64 contains no comma, so a sound blob has exactly two pieces. A test can declare a
// false count to get a blob that must be refused; kActualSize asks for the true one and is far
// enough from real input that -5 can still be declared.
template <class Record>
std::string Blob(const Record& record, long declared = kActualSize) {
    const auto bytes = record.ToBytes();
    std::string data;
    Base64Encode(bytes.data(), bytes.size(), data);
    return std::to_string(declared == kActualSize ? static_cast<long>(bytes.size()) : declared) + "," + data;
}

// Only the template and the count are set; the record's other fields keep their initial values.
std::string ItemBlob(std::int32_t templateId, std::int32_t count, long declared = kActualSize) {
    ItemInstanceRecord item;
    item.templateId = templateId;
    item.count = count;
    return Blob(item, declared);
}

class SaleAgentTest : public TradeFixture {
protected:
    // Rows of an answer ("<query ...>" + rows), read with the sample's item templates.
    std::vector<ConsignmentGoodsRecord> Read(const std::string& rows, bool* ok = nullptr) {
        WebQueryHeader header;
        std::vector<ConsignmentGoodsRecord> list;
        // The header says amount 3 whatever rows are passed. The length of the list comes from the
        // rows that could be read, not from this number.
        const bool read = saleagent::ReadSaleAgentAnswer("<query page=\"0\" limit=\"50\" amount=\"3\">" + rows + "</query>",
                                                         header, list);
        if (ok) *ok = read;
        return list;
    }
};

} // namespace

TEST_F(SaleAgentTest, OffersWithUnreadableBlobsAreDropped) {
    StartWithBag(4, {});
    // The trump record carries the same template number as the item it belongs to, 21101.
    TrumpRecord trump;
    trump.templateId = 21101;
    // Longer than the id's field on purpose: each kept row also shows the cut to 249 characters
    // plus the ending zero.
    const std::string longId(300, 'x');
    const struct {
        std::string attributes;
        bool kept;
    } cases[] = {
        {"item_instance=\"" + ItemBlob(10001, 1) + "\" price1=\"5000\" req_year=\"65546\"", true},
        {"item_instance=\"" + ItemBlob(10001, 1, 300) + "\"", false},                     // more than 236 bytes
        {"item_instance=\"" + ItemBlob(10001, 1) + ",AAAA\"", false},                     // three pieces
        {"item_instance=\"" + ItemBlob(10001, 1, -5) + "\"", false},
        {"item_instance=\"" + ItemBlob(99999, 1) + "\"", false},                          // no template
        {"item_instance=\"" + ItemBlob(21101, 1) + "\"", false},                          // a trump without its record
        {"item_instance=\"" + ItemBlob(21101, 1) + "\" pet_instance=\"" + Blob(trump) + "\"", true},
        {"item_instance=\"" + ItemBlob(20001, 3) + "\" pet_instance=\"1,2,3\"", true},    // ignored for a potion
        {"price1=\"5\"", false},                                                          // no item at all
    };
    for (const auto& c : cases) {
        const auto list = Read("<row sale_id=\"" + longId + "\" " + c.attributes + "/>");
        ASSERT_EQ(list.size(), c.kept ? 1u : 0u) << c.attributes;
        // A dropped row leaves the list empty, so there is no first element to look at.
        if (!c.kept) continue;
        EXPECT_EQ(list[0].saleId, std::string(249, 'x')) << "the id ends inside its 250 bytes";
    }
    // The numbers are chosen to be wider than their fields: 65546 is 65536 + 10, so the low 16
    // bits give 10, and 257 is 256 + 1, so the low 8 bits give 1. The second row leaves out all
    // the numbers and is still kept, as only the blobs decide that.
    const auto offers = Read("<row sale_id=\"A-1\" item_instance=\"" + ItemBlob(10001, 2) +
                             "\" price1=\"-1\" req_year=\"65546\" sale_state=\"257\" creat_time=\"100\" life_time=\"86400\"/>"
                             "<row sale_id=\"T-1\" item_instance=\"" + ItemBlob(21101, 1) + "\" pet_instance=\"" +
                             Blob(trump) + "\"/>");
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers[0].itemTemplateId, 10001);
    EXPECT_EQ(offers[0].count, 2);
    EXPECT_EQ(offers[0].price, -1) << "prices are 32-bit values sign-extended";
    EXPECT_EQ(offers[0].reqYear, 10) << "the low 16 bits";
    EXPECT_EQ(offers[0].saleState, 1) << "the low 8 bits";
    EXPECT_EQ(offers[0].lifeTime, 86400);
    EXPECT_EQ(offers[1].hasTrump, 1);
    EXPECT_EQ(offers[1].trump.templateId, 21101);

    // An answer without "query" reports failure and leaves the rows as they were.
    WebQueryHeader header;
    // The list starts with one row because an empty one would look the same whether it was left
    // alone or cleared.
    std::vector<ConsignmentGoodsRecord> kept(1);
    EXPECT_FALSE(saleagent::ReadSaleAgentAnswer("<answer/>", header, kept));
    EXPECT_FALSE(saleagent::ReadSaleAgentAnswer("", header, kept));
    EXPECT_EQ(kept.size(), 1u);
}

TEST(SaleAgentRulesTest, FeesPagesAndAddresses) {
    // The fee is hours x price x count / 240: 24 x 100 x 3 / 240 = 30, and half or double the
    // hours give 15 or 60. A price of 0 still costs 1. The last case lies far beyond 32 bits, so
    // the product and the fee need a 64-bit type.
    const struct {
        int hours, price, count;
        std::int64_t fee;
    } fees[] = {{24, 100, 3, 30}, {12, 100, 3, 15}, {48, 100, 3, 60}, {24, 0, 3, 1}, {48, 2000000000, 99, 39600002065LL}};
    for (const auto& f : fees)
        EXPECT_EQ(saleagent::SaleFee(f.hours, f.price, f.count), f.fee) << f.hours << " h, " << f.price;

    // Pages count from 0 and positions from 1: page 2 with 50 a page starts at 2 x 50 + 1 = 101
    // and ends at 120, because the amount cuts it short of 150. Exactly 100 offers make 2 pages,
    // not a third empty one. A limit of 0 gives all zeros and must never be divided by.
    const struct {
        int page, limit, amount;
        int first, last, pages;
    } pages[] = {{0, 50, 120, 1, 50, 3}, {2, 50, 120, 101, 120, 3}, {0, 50, 0, 0, 0, 0}, {0, 0, 120, 0, 0, 0},
                 {1, 50, 100, 51, 100, 2}};
    for (const auto& p : pages) {
        WebQueryHeader header;
        header.page = p.page;
        header.limit = p.limit;
        header.amount = p.amount;
        const saleagent::PagePositions got = saleagent::PagePositionsOf(header);
        EXPECT_EQ(got.first, p.first) << p.page << "/" << p.amount;
        EXPECT_EQ(got.last, p.last) << p.page << "/" << p.amount;
        EXPECT_EQ(got.pages, p.pages) << p.page << "/" << p.amount;
    }

    // The second argument is the item kind: 0 leaves et out, 12 puts it behind st. SortOrder adds
    // the descending mark when its second argument is false.
    EXPECT_EQ(saleagent::MarketPath(3, 0, 10, 150, 0, 0, 2, saleagent::SortOrder(3, false)),
              "/sa_useable.php?it=3&YL=10&YH=150&pg=0&r=0&qt=2&st=0&o=price1%20desc&per=50");
    EXPECT_EQ(saleagent::MarketPath(3, 12, 0, 60, 1, 4, 0, saleagent::SortOrder(1, true)),
              "/sa_useable.php?it=3&YL=0&YH=60&pg=1&r=4&qt=0&st=0&et=12&o=item_name&per=50");
    EXPECT_EQ(saleagent::OwnOffersPath(77), "/sa_itemlist.php?n=77&l=50&p=0");
}

TEST_F(SaleAgentTest, OrdersAndTheirResults) {
    StartWithBag(4, {});
    ASSERT_NE(g_pDlgSaleAgent, nullptr);
    const std::size_t mark = SentSize();
    saleagent::SendSale(5, 24, 0x123456789LL);
    saleagent::SendGetBack("S-9");
    saleagent::SendBuy("S-8");
    const auto& sent = engine_->Sent();
    ASSERT_EQ(sent.size(), mark + 3);
    // The first 8 bytes are the message header; the payload follows.
    const std::vector<std::uint8_t> sale(sent[mark].bytes.begin() + 8, sent[mark].bytes.end());
    // Little-endian throughout: slot 5 as 5, 0; 24 h x 3600 = 86400 = 0x15180 as 80 51 01 00; then
    // the price in 8 bytes, large enough that a 32-bit price would lose its top digit.
    EXPECT_EQ(sale, (std::vector<std::uint8_t>{5, 0, 0x80, 0x51, 0x01, 0x00, 0x89, 0x67, 0x45, 0x23, 0x01, 0, 0, 0}))
        << "16-bit slot, 86400 s, 64-bit price";
    const std::vector<std::uint8_t> getBack(sent[mark + 1].bytes.begin() + 8, sent[mark + 1].bytes.end());
    // The offer id goes out as text with its ending zero.
    EXPECT_EQ(getBack, (std::vector<std::uint8_t>{'S', '-', '9', 0}));
    EXPECT_EQ(sent[mark + 2].gameId, saleagent::kMsgBuy);

    // A failed order tells its error; a success tells nothing here; the server shows the dialog.
    PromptsAfter();
    // In message 402 the first field is the kind of order (0 a sale, 1 a purchase, 2 a take-back),
    // the second tells success with 1, and the third is a reason added to 16200: here 8 gives
    // 16208. The last field is the offer's id.
    Game(402, {"u32:1", "u32:0", "u32:8", "u64:0", "u32:0", "str:S-8"});
    EXPECT_EQ(PromptsAfter(2), (std::vector<std::string>{"寄售失败：物品已售出或已过期"})) << "error 16208";
    Game(402, {"u32:1", "u32:1", "u32:0", "u64:0", "u32:0", "str:S-8"});
    EXPECT_TRUE(PromptsAfter(2).empty());
    EXPECT_FALSE(Logged("Error, Call Datalayer Message Function return LTFALSE, MessageID=402")) << "taken as handled";
    Game(398, {"u32:1"});
    Frames(1);
    EXPECT_TRUE(g_pDlgSaleAgent->IsVisible());
}

// An order result cut short (read past its end it is a failed sale, error 16200) tells nothing and fetches
// nothing; a show message cut short (read as 0) leaves the dialog shown.
TEST_F(SaleAgentTest, OrderResultsAndShowMessagesCutShortAreRefused) {
    StartWithBag(4, {});
    ASSERT_NE(g_pDlgSaleAgent, nullptr);
    Game(398, {"u32:1"});
    Frames(1);
    ASSERT_TRUE(g_pDlgSaleAgent->IsVisible());
    const std::vector<std::string> whole = {"u32:1", "u32:0", "u32:8", "u64:0", "u32:0", "str:S-8"};
    PromptsAfter();
    const std::size_t mark = SentSize();
    // Runs from no field at all up to five of the six. The whole message is left out because it is
    // valid and would bring up its prompt.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        Game(402, std::vector<std::string>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)));
        EXPECT_TRUE(PromptsAfter(2).empty()) << cut << " fields";
    }
    // The offer id's text without its end.
    Game(402, {"u32:0", "u32:1", "u32:0", "u64:0", "u32:0", "u8:83"});
    // The single byte 83 is the letter S with no zero behind it. The other fields tell of a
    // successful sale, so the missing end of the text is enough to refuse the message.
    EXPECT_TRUE(PromptsAfter(2).empty());
    Game(398, {});
    Frames(1);
    EXPECT_TRUE(g_pDlgSaleAgent->IsVisible());
    // Compared over the whole test: none of the refused messages made the client send anything.
    EXPECT_EQ(SentIds(mark), std::vector<std::uint32_t>{});
    EXPECT_TRUE(Logged("DlgSaleAgent: message 402 cut short was refused"));
    EXPECT_TRUE(Logged("DlgSaleAgent: message 398 cut short was refused"));
    EXPECT_FALSE(Logged("Error, Call Datalayer Message Function return LTFALSE, MessageID=402")) << "taken as handled";
}

TEST(SaleAgentCatalogueTest, TreeFileCataloguesAndTheirItems) {
    std::string error;
    const auto read = ReadSaleAgentCatalogues(
        "<SaleAgent><Catalog id=\"7\"><Item name=\"lost\" id=\"1\"/></Catalog>"
        "<Catalog name=\"武器\" id=\"1\"><Item name=\"剑\" id=\"11\"/><Item id=\"x\"/></Catalog>"
        "<Catalog><Item name=\"joins\" id=\"13\"/></Catalog><Catalog name=\"宝石\" id=\"y\"/></SaleAgent>",
        &error);
    EXPECT_TRUE(error.empty());
    // The first catalogue has no name, and its item has no earlier catalogue to join, so both are
    // lost. What remains is 武器 and 宝石.
    ASSERT_EQ(read.size(), 2u) << "a catalogue without a name makes none";
    EXPECT_EQ(read[0].name, "武器");
    // The three are 剑, the item whose id is "x", and the one from the nameless catalogue that
    // follows.
    ASSERT_EQ(read[0].items.size(), 3u) << "the nameless catalogue's items join the one before; none before the first";
    EXPECT_EQ(read[0].items[1].id, 0) << "an id that is no number";
    EXPECT_EQ(read[0].items[2].name, "joins");
    EXPECT_EQ(read[1].id, 0);
    // An empty text, a wrong root and a tree broken off in the middle each give no catalogues but
    // do give an error text, which is how a caller tells them from a file that is merely empty.
    for (const char* bad : {"", "<Tree/>", "<SaleAgent><Catalog name=\"a\""}) {
        // Emptied on each round, so an error left from the round before can't pass for this one.
        error.clear();
        EXPECT_TRUE(ReadSaleAgentCatalogues(bad, &error).empty()) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

namespace {

// The consignment dialog over the sample pages: character 77 in the world, the web root of the test server.
class SaleAgentPanelsTest : public TradeFixture {
protected:
    void TearDown() override {
        server.ClearAnswers();
        TradeFixture::TearDown();
    }
    void Start(const std::vector<std::string>& bag = {}) {
        StartWithBag(4, bag);
        // The address is passed on before the dialog opens, so it is known before any panel can
        // fetch from it.
        Game(397, {"str:" + server.Root()});
        Game(398, {"u32:1"});
        Frames(2);
        ASSERT_TRUE(g_pDlgSaleAgent->IsVisible());
        ASSERT_NE(g_pDlgSaleAgent->GetMinePanel(), nullptr) << "the panels' layouts load whole";
        // Set only here, so Settle and Search can't be used before Start.
        mine = g_pDlgSaleAgent->GetMinePanel();
        other = g_pDlgSaleAgent->GetOtherPanel();
    }
    // Runs frames until the shown panel's fetch is collected (at most about ten seconds).
    void Settle() {
        // The wait is in real time because the pages come from a web server, which the stepped
        // engine clock doesn't hurry: 500 rounds of 20 ms are 10 s. Both panels are watched, so a
        // test needn't say which one is fetching.
        for (int i = 0; i < 500 && (mine->IsFetching() || other->IsFetching()); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        Frames(2);
    }
    void Search(CHUDTreeItem* node) {
        // The node is chosen first because OnSearch without a catalogue only brings up a prompt
        // and fetches nothing.
        other->GetControls().m_pTreeCtlg->SelectItem(node);
        other->OnSearch();
        Settle();
    }
    // Types into a box as the player would (each character fires the text-changed event).
    static void Type(CHUDEditBox* box, const wchar_t* text) {
        // The box is emptied first, so the typed text replaces the old one and isn't added behind
        // it.
        box->SetText(CHUDString());
        CHUDKeyMsg key;
        for (const wchar_t* c = text; *c; ++c) {
            key.character = static_cast<std::uint16_t>(*c);
            box->OnChar(key);
        }
    }
    static std::wstring Caption(CHUDListView* view, int row, int column) {
        CHUDListViewItem* cell = view->GetCell(row, column);
        auto* label = cell ? dynamic_cast<CHUDLabel*>(cell->GetControl()) : nullptr;
        // A missing cell, or one without a label, gives "?", so a wrong row fails the comparison
        // instead of following a null pointer.
        return label ? label->GetCaption() : L"?";
    }
    // Lists the offers from the top row down; each row's offer is found through its first cell.
    // The sample's ids therefore check both the content and the order.
    static std::vector<std::string> ShownIds(CHUDListView* view) {
        std::vector<std::string> ids;
        for (int i = 0; i < view->GetRowCount(); ++i)
            ids.push_back(PnlSaleAgentMine::RowOffer(view->GetCell(i, 0))->saleId);
        return ids;
    }
    // The message boxes the next frames show are answered with these keys in turn (Escape after them).
    void AnswerBoxes(std::vector<std::uint32_t> keys) {
        // Emptied on each call, so a test counts only the boxes shown since its last AnswerBoxes.
        boxTexts.clear();
        // The hook runs on later frames, after this call has returned, so it keeps its own copy of
        // the keys.
        engine_->SetFrameHook([this, keys](std::uint64_t) {
            auto* box = TopBox();
            bool answered = false;
            // A box can stay on top for several frames. The mark set on the box itself makes sure
            // it is answered and recorded once.
            if (!box || !box->IsVisible() || (box->GetPropDynamic().GetBool("TestAnswered", answered) && answered))
                return;
            box->GetPropDynamic().SetBool("TestAnswered", true);
            boxTexts.push_back(box->GetLabel()->GetCaption());
            // The text was just added, so the first box has size 1 and takes keys[0]. With two
            // keys a third box gets Escape, which keeps an unexpected question from staying open.
            Press(boxTexts.size() <= keys.size() ? keys[boxTexts.size() - 1] : platform::VK_ESCAPE);
        });
    }
    // The server sees two slashes at the start, although MarketPath itself gives one.
    std::string Market(const std::string& query) const { return "//sa_useable.php?" + query; }
    // The payloads of the messages of that id sent from the index on, as bytes in a text.
    std::vector<std::string> Payloads(std::uint32_t id, std::size_t from) const {
        // Both the engine class and the id must match. The ending zero stays in the text, so an id
        // of 7 letters is compared as std::string(id, 8).
        std::vector<std::string> out;
        const auto& sent = engine_->Sent();
        for (std::size_t i = from; i < sent.size(); ++i)
            if (sent[i].engineClass == 6 && sent[i].gameId == id)
                out.emplace_back(sent[i].bytes.begin() + 8, sent[i].bytes.end());
        return out;
    }

    // A member of the fixture, so each test gets its own server and its hits count from 0.
    testweb::LocalWebServer server{std::string(ZOR_SOURCE_DIR) + "/sample/web"};
    PnlSaleAgentMine* mine = nullptr;
    PnlSaleAgentOther* other = nullptr;
    std::vector<std::wstring> boxTexts;
};

} // namespace

TEST_F(SaleAgentPanelsTest, MarketSearchesByCatalogueLevelsQualityAndOrder) {
    Start();
    const PnlSaleAgentOther::Controls& ui = other->GetControls();
    ASSERT_TRUE(other->IsVisible()) << "the dialog opens on the market";
    CHUDTree* tree = ui.m_pTreeCtlg;
    ASSERT_EQ(tree->GetItemCount(), 6) << "the sample tree's catalogues";

    PromptsAfter();
    other->OnSearch();
    EXPECT_EQ(PromptsAfter(), (std::vector<std::string>{"请先选择物品分类"}));
    EXPECT_EQ(server.Hits("sa_useable.php"), 0);

    ui.m_pTreeCtlg->SelectItem(tree->GetItem(0));
    other->OnSearch();
    // Checked before Settle, while the fetch is still under way; once it is collected the label
    // has to be gone.
    EXPECT_TRUE(ui.m_pLblSearching->IsVisible());
    EXPECT_FALSE(ui.m_pBtnSearch->IsEnable()) << "the search button rests 3 s";
    Settle();
    // Untouched level boxes search from 0 to 150, and the first search sorts by req_year.
    EXPECT_EQ(server.LastTarget("sa_useable.php"), Market("it=1&YL=0&YH=150&pg=0&r=0&qt=0&st=0&o=req_year&per=50"));
    ASSERT_EQ(ui.m_pLstvItems->GetRowCount(), 4);
    EXPECT_EQ(Caption(ui.m_pLstvItems, 0, 1), L"青锋剑");
    EXPECT_EQ(Caption(ui.m_pLstvItems, 3, 2), L"20");
    EXPECT_EQ(ui.m_pLblPageRange->GetCaption(), L"第1-4件，共4件");
    EXPECT_EQ(ui.m_pLblPage->GetCaption(), L"1");
    EXPECT_FALSE(ui.m_pLblNoResult->IsVisible());
    EXPECT_FALSE(ui.m_pLblSearching->IsVisible());
    // Four offers fit on one page, so neither page button has anywhere to go.
    EXPECT_FALSE(ui.m_pBtnPageUp->IsEnable());
    EXPECT_FALSE(ui.m_pBtnPageDown->IsEnable());

    engine_->StepClock(3000);
    Frames(1);
    EXPECT_TRUE(ui.m_pBtnSearch->IsEnable());
    // The order buttons are not throttled.
    for (const auto& [column, order] : std::vector<std::pair<int, std::string>>{
             {3, "price1"}, {3, "price1%20desc"}, {1, "item_name"}, {2, "req_year"}, {2, "req_year%20desc"}}) {
        // A column chosen anew sorts ascending, and the same column again turns it round: 3, 3
        // gives price1 and then price1 descending, while 1 starts ascending again. The last order,
        // req_year descending, stays in force and reappears in the searches further down.
        other->SortBy(column);
        Settle();
        EXPECT_EQ(server.LastTarget("sa_useable.php"),
                  Market("it=1&YL=0&YH=150&pg=0&r=0&qt=0&st=0&o=" + order + "&per=50"));
    }

    // The level boxes: over 150 is written back; a range upside down colours both and stops the search.
    Type(ui.m_pEdtMaxLevel, L"200");
    EXPECT_EQ(ui.m_pEdtMaxLevel->GetText(), L"150");
    Type(ui.m_pEdtMinLevel, L"60");
    Type(ui.m_pEdtMaxLevel, L"30");
    const CHUDColorStyle* warning = CHUDRes_Instance().GetColorStyle(PnlSaleAgentOther::kWarningColour);
    EXPECT_EQ(ui.m_pEdtMinLevel->GetColorStyle(), warning);
    EXPECT_EQ(ui.m_pEdtMaxLevel->GetColorStyle(), warning);
    // Kept for comparison: the refused search must not reach the server.
    const int hits = server.Hits("sa_useable.php");
    // Set up before OnSearch because the box is read right after that call returns, so it has to
    // be answered within it.
    AnswerBoxes({platform::VK_RETURN});
    other->OnSearch();
    EXPECT_EQ(boxTexts, (std::vector<std::wstring>{L"最高等级不能低于最低等级"}));
    EXPECT_EQ(server.Hits("sa_useable.php"), hits);
    Type(ui.m_pEdtMaxLevel, L"90");
    // A sound range takes the warning colour off again, even from the box that wasn't typed into.
    EXPECT_NE(ui.m_pEdtMinLevel->GetColorStyle(), warning);

    // An item kind with its catalogue, a quality; with the usable-only box the character's race and level.
    ui.m_pCbxItemQuality->SelectItem(1);
    Search(tree->GetChildItem(tree->GetItem(0), 0));
    // Choosing a child of the tree sends its own id as et beside the catalogue's it=1. The second
    // entry of the quality box goes out as qt=2.
    EXPECT_EQ(server.LastTarget("sa_useable.php"), Market("it=1&YL=60&YH=90&pg=0&r=0&qt=2&st=0&et=11&o=req_year%20desc&per=50"));
    EXPECT_TRUE(ui.m_pLblNoResult->IsVisible()) << "the sample has no offers for it";
    EXPECT_EQ(ui.m_pLblPageRange->GetCaption(), L"第0-0件，共0件");
    // Two attribute pairs this time: 20 is the race, set to 4, and 34 the level, set to 45.
    Game(776, {"u16:2", "u16:20", "u32:4", "u16:34", "u32:45"});
    Frames(1);
    ui.m_pCbxSelfUse->SetCheck(1);
    Search(tree->GetItem(1));
    // With the box checked, race 4 fills r and level 45 takes the place of the typed upper limit
    // of 90. The typed lower limit of 60 stays as it was.
    EXPECT_EQ(server.LastTarget("sa_useable.php"), Market("it=2&YL=60&YH=45&pg=0&r=4&qt=2&st=0&o=req_year%20desc&per=50"));
}

TEST_F(SaleAgentPanelsTest, MarketPagesAndBuying) {
    Start();
    const PnlSaleAgentOther::Controls& ui = other->GetControls();
    // 120 offers, 50 a page: the third page holds 101 to 120 and is the last.
    server.SetAnswer("sa_useable.php", {200, "<query date=\"1\" page=\"2\" limit=\"50\" amount=\"120\"/>"});
    Search(ui.m_pTreeCtlg->GetItem(3));
    // The range comes from the answer's header: page 2 x 50 + 1 = 101, up to the amount of 120.
    EXPECT_EQ(ui.m_pLblPageRange->GetCaption(), L"第101-120件，共120件");
    // The buttons go by the page the panel asked for, which is still the first, and not by the
    // page number in the answer. That is why the next page below is pg=1 and the label shows 2.
    EXPECT_FALSE(ui.m_pBtnPageUp->IsEnable());
    EXPECT_TRUE(ui.m_pBtnPageDown->IsEnable());
    other->OnNextPage();
    Settle();
    EXPECT_NE(server.LastTarget("sa_useable.php").find("&pg=1&"), std::string::npos);
    EXPECT_EQ(ui.m_pLblPage->GetCaption(), L"2");
    server.SetAnswer("sa_useable.php", {200, "<query page=\"0\" limit=\"0\" amount=\"7\"/>"});
    other->OnPreviousPage();
    Settle();
    EXPECT_EQ(ui.m_pLblPageRange->GetCaption(), L"第0-0件，共7件") << "a limit of 0 divides nothing";
    // From here on the server gives out the sample pages again.
    server.ClearAnswers();

    // Buying asks nothing: the offer's id goes out; the result (either way) fetches the page again and the
    // row bought is selected again.
    engine_->StepClock(3000);
    // The time that passed lets the search button's 3 s rest run out.
    Frames(1);
    Search(ui.m_pTreeCtlg->GetItem(0));
    // Nothing is selected in the fresh list, so there is nothing to buy yet.
    EXPECT_FALSE(ui.m_pBtnBuy->IsEnable());
    ui.m_pLstvItems->SetSelectedRow(ui.m_pLstvItems->GetCell(2, 0));
    const std::size_t mark = SentSize();
    other->OnBuy();
    const auto& sent = engine_->Sent();
    ASSERT_EQ(sent.size(), mark + 1);
    EXPECT_EQ(sent[mark].gameId, 399u);
    // The length of 8 takes in the ending zero behind the 7 letters.
    EXPECT_EQ(std::string(sent[mark].bytes.begin() + 8, sent[mark].bytes.end()), std::string("SA-1003", 8));
    const int hits = server.Hits("sa_useable.php");
    PromptsAfter();
    // A failed purchase with reason 15, that is 16200 + 15.
    Game(402, {"u32:1", "u32:0", "u32:15", "u64:0", "u32:0", "str:SA-1003"});
    EXPECT_EQ(PromptsAfter(2).size(), 1u) << "error 16215";
    Settle();
    EXPECT_EQ(server.Hits("sa_useable.php"), hits + 1);
    // The fetch builds the list anew, so the row has to be found and selected again.
    EXPECT_EQ(ui.m_pLstvItems->GetSelectedRow(), ui.m_pLstvItems->GetCell(2, 0));
    // Kind 0 is a sale, which belongs to the own offers and not to the market panel.
    Game(402, {"u32:0", "u32:0", "u32:3", "u64:0", "u32:0", "str:"});
    Settle();
    EXPECT_EQ(server.Hits("sa_useable.php"), hits + 1) << "a failed sale fetches nothing here";
}

TEST_F(SaleAgentPanelsTest, OwnOffersSellAndTakeBack) {
    Start({"id=97011,count=3", "id=10001,count=1"});
    const PnlSaleAgentMine::Controls& ui = mine->GetControls();
    EXPECT_FALSE(mine->IsVisible());
    // Switching to the own offers starts their fetch; the panel was hidden until then.
    g_pDlgSaleAgent->SetOwnGoodsVisible(true);
    Settle();
    EXPECT_EQ(server.LastTarget("sa_itemlist.php"), "//sa_itemlist.php?n=77&l=50&p=0");
    // Sold, expired, then on sale with its time left.
    EXPECT_EQ(ShownIds(ui.m_pSaleLstvItems), (std::vector<std::string>{"SA-2002", "SA-2003", "SA-2001"}));
    EXPECT_EQ(Caption(ui.m_pSaleLstvItems, 0, 2), L"已售出");
    EXPECT_EQ(Caption(ui.m_pSaleLstvItems, 1, 2), L"已过期");
    EXPECT_EQ(Caption(ui.m_pSaleLstvItems, 2, 2), L"22小时");
    EXPECT_EQ(ui.m_pLblUsed->GetCaption(), L"已寄售3件");
    EXPECT_FALSE(ui.m_pBtnGetBack->IsEnable());

    // The sale form: the item's bag slot is held, the fee follows the duration, its colour the purse.
    g_pDlgSaleAgent->PutSaleItem(*g_pItemDAO->GetItem(2, 0), 0);
    EXPECT_TRUE(g_pDlgPackage->IsSlotDisabled(0));
    EXPECT_EQ(mine->GetFee(), 2) << "24 h x 5 x 3 / 240, rounded";
    ui.m_pRad48->SetCheck(1);
    // The event is fired by hand after the check mark is set, so that the panel's handler works
    // the fee out anew.
    CHUDEventArgs checked(ui.m_pRad48, 0, HUDEvent::Checked);
    ui.m_pRad48->FireEvent(HUDEvent::Checked, checked);
    // 48 x 5 x 3 / 240 is exactly 3; for 24 h it was 1.5, rounded up to 2.
    EXPECT_EQ(mine->GetFee(), 3);
    EXPECT_EQ(ui.m_pLblFee->GetColorStyle(), CHUDRes_Instance().GetColorStyle(PnlSaleAgentMine::kFeeShort));
    std::size_t mark = SentSize();
    PromptsAfter();
    mine->OnSale();
    EXPECT_EQ(PromptsAfter(), (std::vector<std::string>{"请输入售价"})) << "no price: asked before the fee";
    // The three boxes make one price: 1 x 10000 + 2 x 100 + 3 = 10203.
    Type(ui.m_pEdtDing, L"1");
    Type(ui.m_pEdtLiang, L"2");
    Type(ui.m_pEdtWen, L"3");
    mine->OnSale();
    EXPECT_EQ(PromptsAfter(), (std::vector<std::string>{"银两不足以支付手续费"}));
    // The new balance of 100 covers the fee of 3, so the label changes colour without the form
    // being touched.
    Game(322, {"i64:0", "i64:0", "i64:100", "i64:0"});
    Frames(1);
    EXPECT_EQ(ui.m_pLblFee->GetColorStyle(), CHUDRes_Instance().GetColorStyle(PnlSaleAgentMine::kFeeEnough));
    EXPECT_TRUE(SentFields(400, mark).empty()) << "nothing sent before";
    mark = SentSize();
    mine->OnSale();
    const auto& sent = engine_->Sent();
    ASSERT_EQ(sent.size(), mark + 1);
    EXPECT_EQ(sent[mark].gameId, 400u);
    // The slot takes 2 bytes, 48 h are 172800 s = 0x2A300, and the price 10203 = 0x27DB fills 8
    // bytes, lowest byte first.
    EXPECT_EQ(std::vector<std::uint8_t>(sent[mark].bytes.begin() + 8, sent[mark].bytes.end()),
              (std::vector<std::uint8_t>{0, 0, 0x00, 0xA3, 0x02, 0x00, 0xDB, 0x27, 0, 0, 0, 0, 0, 0}))
        << "bag slot 0, 172800 s, 10203";
    const int hits = server.Hits("sa_itemlist.php");
    // The sale succeeded: it is announced, the list is fetched again and the form is emptied,
    // which also turns the sale button off.
    Game(402, {"u32:0", "u32:1", "u32:0", "u64:0", "u32:0", "str:"});
    EXPECT_EQ(PromptsAfter(2), (std::vector<std::string>{"物品寄售成功"}));
    Settle();
    EXPECT_EQ(server.Hits("sa_itemlist.php"), hits + 1);
    EXPECT_EQ(ui.m_pSltItem->GetObject(), nullptr);
    EXPECT_FALSE(ui.m_pBtnSale->IsEnable());
    EXPECT_TRUE(g_pDlgPackage->IsSlotDisabled(0)) << "held until another item comes or the dialog hides";

    // Taking back asks only while the offer is on sale.
    CHUDListView* view = ui.m_pSaleLstvItems;
    // The first question is declined and the second confirmed.
    AnswerBoxes({platform::VK_ESCAPE, platform::VK_RETURN});
    mark = SentSize();
    // Both rounds try SA-2001, which is on sale. Only the confirmed one sends, so the payloads
    // below hold it once.
    for (int i = 0; i < 2; ++i) {
        view->SetSelectedRow(view->GetCell(2, 0));
        mine->OnGetBack();
    }
    // SA-2002 is already sold, so it is requested at once; that makes two questions and two
    // requests from three attempts.
    view->SetSelectedRow(view->GetCell(0, 0));
    mine->OnGetBack();
    EXPECT_EQ(boxTexts, (std::vector<std::wstring>(2, L"该物品正在寄售中，确定要取回吗？")));
    EXPECT_EQ(Payloads(401, mark), (std::vector<std::string>{std::string("SA-2001", 8), std::string("SA-2002", 8)}));
    // Message 403 changes the state of the offer it names: 1 makes it sold, without a new fetch.
    Game(403, {"u32:1", "u64:0", "str:SA-2001"});
    Frames(1);
    view->SetSelectedRow(view->GetCell(2, 0));
    mine->OnGetBack();
    EXPECT_EQ(boxTexts.size(), 2u) << "sold now: no question";

    // A take-back done: the row goes and the one at its place (or the last) is selected.
    Game(402, {"u32:2", "u32:1", "u32:0", "u64:0", "u32:0", "str:SA-2001"});
    EXPECT_EQ(PromptsAfter(2), (std::vector<std::string>{"物品已取回"}));
    EXPECT_EQ(ShownIds(view), (std::vector<std::string>{"SA-2002", "SA-2003"}));
    // The removed row was the last of three, so the selection falls on the new last row, number 1.
    EXPECT_EQ(view->GetSelectedRow(), view->GetCell(1, 0));
    EXPECT_TRUE(ui.m_pBtnGetBack->IsEnable());

    // Hiding the dialog is what finally releases the bag slot.
    g_pDlgSaleAgent->Show(0);
    Frames(1);
    EXPECT_FALSE(g_pDlgPackage->IsSlotDisabled(0));
}

// A state change (403) cut inside its offer id is refused whole: the offer it would name keeps its state.
TEST_F(SaleAgentPanelsTest, AStateChangeCutShortIsRefused) {
    Start();
    g_pDlgSaleAgent->SetOwnGoodsVisible(true);
    Settle();
    CHUDListView* view = mine->GetControls().m_pSaleLstvItems;
    ASSERT_EQ(ShownIds(view), (std::vector<std::string>{"SA-2002", "SA-2003", "SA-2001"}));
    // "SA-2001" without its end: sold, if it were taken.
    Game(403, {"u32:1", "u64:0", "u8:83", "u8:65", "u8:45", "u8:50", "u8:48", "u8:48", "u8:49"});
    // The bytes above spell SA-2001 but lack the ending zero. This message stops before the id,
    // and the next one is empty.
    Game(403, {"u32:1", "u64:0"});
    Game(403, {});
    Frames(1);
    EXPECT_TRUE(Logged("PnlSaleAgentMine: message 403 cut short was refused"));
    AnswerBoxes({platform::VK_ESCAPE});
    view->SetSelectedRow(view->GetCell(2, 0));
    mine->OnGetBack();
    // The state is read from behaviour: only an offer on sale asks before it is taken back, so one
    // box means the cut messages changed nothing. Escape declines it, which leaves the offer in
    // place for the next step.
    EXPECT_EQ(boxTexts.size(), 1u) << "still on sale: the take-back asks";
    // Whole, it is taken.
    Game(403, {"u32:1", "u64:0", "str:SA-2001"});
    Frames(1);
    view->SetSelectedRow(view->GetCell(2, 0));
    mine->OnGetBack();
    EXPECT_EQ(boxTexts.size(), 1u) << "sold now: no question";
}
