// Guides in the data layer: the guide and label templates, the progress list, history and surprise day
// from the guide messages, the guide operations sent to the server, and the object queries the guide
// labels ask (drops the player may take, objects by name and number, buff levels).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "datalayer/GameDataAll.h"
#include "common/TempFolder.h"
#include "DataLayerFixture.h"
#include "datalayer/CBuffSpec.h"
#include "datalayer/CGuideManage.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CShortcutSpec.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"

namespace {

namespace msg = datalayer::msg;
using datalayer::PayloadCodec;
using dltest::DataLayerTest;
using engine::MessageWriter;

// Fixture for the guide tests. A test calls LoadFixture when it needs just the data, or
// LoadWithSink when it must also see what the guide manager sends; nothing else fills sent.
class GuideIntakeTest : public DataLayerTest {
protected:
    // The fixture data, with every message the layer sends kept as its 32-bit words.
    void LoadWithSink() {
        // The payload is read back through a reader made from the layer's writer. The reader is
        // released once its words are copied out, and the copy in sent is what the test compares
        // later. Reading 32 bits at a time suits the messages checked here, whose fields are 32
        // bits wide.
        auto sink = [this](engine::MessageWriter* w) {
            engine::MessageReader* r = w->ToReader();
            std::vector<std::uint32_t> words;
            while (!r->AtEnd()) words.push_back(r->TakeBits(32));
            r->Release();
            sent.push_back(words);
            return true;
        };
        // The sink captures this, so the host must not send anything once the test object is gone.
        InitDataTemplateWithHost(".xds", std::make_shared<datalayer::FolderDataHost>(
                                             dltest::FixtureFolder(), [] { return host::NewMessageWriter(); }, sink));
    }
    // Without a body the payload is the 32-bit id alone, which names a guide and says nothing of
    // its progress.
    static void AddGuide(std::uint32_t id, const GuideProgressEntry* body = nullptr) {
        ApplyMessage(msg::kGuideAdd, [&](MessageWriter& w) {
            w.PutBits(id, 32);
            if (body) PayloadCodec::WriteGuideProgress(w, *body);
        });
    }
    // Keeps the list's order, so comparing the result checks order and duplicates as well as the
    // ids.
    static std::vector<std::uint32_t> ProgressIds() {
        std::vector<std::uint32_t> ids;
        for (const GuideProgressEntry& e : g_pGuideManage->GetGuideProgressList()) ids.push_back(e.guideId);
        return ids;
    }

    // One entry per message, in sending order. The message id is the second word; the guide id and
    // the operation follow it.
    std::vector<std::vector<std::uint32_t>> sent;
};

TEST_F(GuideIntakeTest, GuideAndLabelTemplatesCarryEveryField) {
    LoadFixture();
    const CDataTemplate& dt = *g_pDataTemplate;
    const GuideTemplate* g = dt.GetGuideTemplate(300);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->kind, GuideTemplate::kLabelGuide);
    EXPECT_EQ(g->noLabelsMarker, GuideTemplate::kNoLabels);
    EXPECT_EQ(g->firstLabelId, 1002);
    EXPECT_EQ(g->RaceFlag(3), 1);
    EXPECT_EQ(g->RaceFlag(4), 0);
    EXPECT_EQ(g->CheckPointText(1), "打开背包");
    // Check point 2 has no text and reads as an empty string, while 4 is still found under its own
    // number: a gap does not shift the later texts.
    EXPECT_EQ(g->CheckPointText(2), "");
    EXPECT_EQ(g->CheckPointText(4), "出发");
    // The two lists are matched by position, so a field moved in one must be moved in the other.
    // surpriseDay is fourth and expects 2; reputationId and reputationAmount close the list with 4
    // and 50.
    EXPECT_EQ((std::vector<std::int32_t>{g->iconStyle, g->promptOnAdd, g->promptOnFinish, g->surpriseDay,
                                         g->showInHintList, g->formulaSwitch, g->gold, g->goldTicket, g->silver,
                                         g->silverTicket, g->experience, g->title, g->honour, g->reputationId,
                                         g->reputationAmount}),
              (std::vector<std::int32_t>{1501, 1, 1, 2, 1, 1, 5, 6, 7, 8, 900, 12, 30, 4, 50}));
    EXPECT_EQ(g->description, "跟着箭头走");
    ASSERT_EQ(dt.GetGuideTemplateList().size(), 2u); // every guide, in data order
    EXPECT_EQ(dt.GetGuideTemplateList()[1].id, 300);

    const GuideLabelTemplate* l = dt.GetGuideLabelTemplate(1003);
    ASSERT_NE(l, nullptr);
    // Matched by position again. Labels are linked by id and a link may lead to a lower one: 1003
    // goes on to 1002, which is also the first label of guide 300 above.
    EXPECT_EQ((std::vector<std::int32_t>{l->nextId, l->showKind, l->showValue, l->doneWhenHidden, l->anchorKind,
                                         l->pictureStyle, l->form, l->soundId}),
              (std::vector<std::int32_t>{1002, 1, 1, 1, 5, 3001, GuideLabelTemplate::kPictureGuide, 77}));
    EXPECT_EQ(l->showText, "DlgPackage");
    // The anchor is kept as text even when it holds a number.
    EXPECT_EQ(l->anchorText, "9001");
    EXPECT_EQ(l->text, "<P>点这里</P>");
}

// The limits are tried from both sides: check point 4 is accepted and 5 refused, a label text of
// 1023 bytes is accepted and 1024 refused, a condition text of 511 bytes is accepted and 512
// refused. A refused row is dropped alone, so the good row 3 after two bad ones still loads.
TEST_F(GuideIntakeTest, RowsBeyondTheRecordsRoomAreRefused) {
    TempFolder folder;
    const std::string dir = folder.Path();
    std::filesystem::create_directories(dir + "/Data");
    // The directory has to exist already, since ofstream does not create it. The temporary stream
    // closes at the end of the statement, so the file is complete before LoadFolder reads it.
    std::ofstream(dir + "/Data/Guide.xds") << "<xds kind=\"Guide\">\n"
                                              "<row id=\"1\" checkPoint5=\"x\"/>\n"
                                              "<row id=\"2\" raceFlags=\"1,1,1,1,1,1,1\"/>\n"
                                              "<row id=\"3\" checkPoint4=\"x\"/>\n"
                                              "</xds>\n";
    std::ofstream(dir + "/Data/GuideLabel.xds")
        << "<xds kind=\"GuideLabel\">\n"
        << "<row id=\"1\" anchorText=\"" << std::string(512, 'a') << "\"/>\n"
        << "<row id=\"2\" text=\"" << std::string(1024, 'a') << "\"/>\n"
        << "<row id=\"3\" text=\"" << std::string(1023, 'a') << "\" conditionText3=\"" << std::string(511, 'a')
        << "\"/>\n"
        << "<row id=\"4\" conditionText2=\"" << std::string(512, 'a') << "\"/>\n"
        << "</xds>\n";
    LoadFolder(dir);
    EXPECT_EQ(g_pDataTemplate->GetGuideTemplate(1), nullptr);
    EXPECT_EQ(g_pDataTemplate->GetGuideTemplate(2), nullptr);
    EXPECT_NE(g_pDataTemplate->GetGuideTemplate(3), nullptr);
    EXPECT_EQ(g_pDataTemplate->GetGuideLabelTemplate(1), nullptr);
    EXPECT_EQ(g_pDataTemplate->GetGuideLabelTemplate(2), nullptr);
    EXPECT_NE(g_pDataTemplate->GetGuideLabelTemplate(3), nullptr);
    EXPECT_EQ(g_pDataTemplate->GetGuideLabelTemplate(4), nullptr);
    EXPECT_TRUE(Logged("Data\\GuideLabel.xds:2: text longer than 511 bytes"));
    EXPECT_TRUE(Logged("Data\\GuideLabel.xds:3: text longer than 1023 bytes"));
}

// One long sequence in which the steps build on the state left by earlier ones, so messages cannot
// be reordered or removed without checking what follows.
TEST_F(GuideIntakeTest, ProgressHistoryAndSurpriseDayFollowTheGuideMessages) {
    LoadFixture();
    CGuideManage& guides = *g_pGuideManage;
    GuideProgressEntry body;
    body.operated = 1;
    body.checkPoints[2] = 2;
    AddGuide(300, &body);
    AddGuide(40);
    AddGuide(300); // a known guide named without a progress is not added twice and keeps its progress
    EXPECT_EQ(ProgressIds(), (std::vector<std::uint32_t>{300, 40}));
    EXPECT_EQ(guides.GetGuideProgress(300)->operated, 1);
    EXPECT_EQ(guides.GetGuideProgress(300)->checkPoints[2], 2);
    // Only operated changes. checkPoints[2] stays 2 in body, and the later update of guide 300
    // expects to find it.
    body.operated = 0;
    AddGuide(300, &body); // a progress refills it in place
    EXPECT_EQ(ProgressIds(), (std::vector<std::uint32_t>{300, 40}));
    EXPECT_EQ(guides.GetGuideProgress(300)->operated, 0);
    EXPECT_EQ(guides.GetGuideCount(), 2);
    // Entries alone do not make the list ready; the finish message does.
    EXPECT_FALSE(guides.IsProgressReady());
    ApplyMessage(msg::kGuideUpdateFinish);
    EXPECT_TRUE(guides.IsProgressReady());

    // Finishing is answered per guide: 40 now gives 1, while 300 is still in progress and gives 0.
    ApplyMessage(msg::kGuideNewFinish, [](MessageWriter& w) { w.PutBits(40, 32); });
    EXPECT_EQ(guides.IsGuideFinished(40), 1);
    EXPECT_EQ(guides.IsGuideFinished(300), 0);

    // 354: still in progress with a new body, or ended; without the flag nothing changes.
    ApplyMessage(msg::kGuideUpdate, [&](MessageWriter& w) {
        // The layout is the 32-bit guide id, an 8-bit flag and, with the flag at 1, the progress.
        // With the flag at 0 nothing follows.
        w.PutBits(300, 32), w.PutBits(1, 8);
        PayloadCodec::WriteGuideProgress(w, body);
    });
    EXPECT_EQ(guides.GetGuideProgress(300)->checkPoints[2], 2);
    // An id without its flag is logged as too short and guide 300 keeps its entry. The next
    // message has the flag as 0, which ends the guide and removes the entry.
    ApplyMessage(msg::kGuideUpdate, [](MessageWriter& w) { w.PutBits(300, 32); });
    EXPECT_NE(guides.GetGuideProgress(300), nullptr);
    EXPECT_TRUE(Logged("message 354: payload too short"));
    ApplyMessage(msg::kGuideUpdate, [](MessageWriter& w) { w.PutBits(300, 32), w.PutBits(0, 8); });
    EXPECT_EQ(guides.GetGuideProgress(300), nullptr);

    // The history is replaced whole; ids beyond 2047 are dropped and a cut list changes nothing.
    ApplyMessage(msg::kGuideHistoryUpdate,
                 [](MessageWriter& w) { PayloadCodec::WriteGuideHistory(w, {7, 2047, 2048, 70000}); });
    // 2047 is the last id the history takes. Of the four ids sent, 2048 and 70000 fall out, which
    // leaves a count of 2. Guide 7 then counts as finished although it had no progress entry here.
    EXPECT_TRUE(guides.GetGuideHistory().Has(2047));
    EXPECT_EQ(guides.GetGuideHistory().Count(), 2u);
    EXPECT_EQ(guides.IsGuideFinished(7), 1);
    // The count says three ids but one follows, so the list is refused with nothing replaced: 7
    // stays and 9 does not get in.
    ApplyMessage(msg::kGuideHistoryUpdate, [](MessageWriter& w) { w.PutBits(3, 16), w.PutBits(9, 32); });
    EXPECT_TRUE(guides.GetGuideHistory().Has(7));
    EXPECT_FALSE(guides.GetGuideHistory().Has(9));

    ApplyMessage(msg::kGuideSurpriseDay, [](MessageWriter& w) { w.PutBits(3, 32); });
    EXPECT_EQ(guides.GetSurpriseDay(), 3);
    // An empty payload is ignored, so the day stays 3 instead of falling to 0.
    ApplyMessage(msg::kGuideSurpriseDay);
    EXPECT_EQ(guides.GetSurpriseDay(), 3);

    AddGuide(40);
    // RemoveGuide leaves the entry in the progress list; the clear message below is what empties
    // it.
    guides.RemoveGuide(40);
    EXPECT_NE(guides.GetGuideProgress(40), nullptr) << "showing a guide keeps its progress";
    ApplyMessage(msg::kGuideClear);
    EXPECT_EQ(guides.GetGuideCount(), 0);
    // A new entry gives logout something to drop. Logout resets the history and the surprise day
    // as well.
    AddGuide(40);
    ApplyMessage(msg::kPlayerLogout);
    EXPECT_EQ(guides.GetGuideCount(), 0);
    EXPECT_EQ(guides.GetGuideHistory().Count(), 0u);
    EXPECT_EQ(guides.GetSurpriseDay(), 0);
}

// The first shown report sets operated to 1 in the progress entry, and that stops the second. A
// prize claim is another operation and still goes out. Guide 20012 has no entry to remember a
// report in, so both of its reports are sent: five calls give four messages.
TEST_F(GuideIntakeTest, OperationsAreSentButAShownGuideIsNotReportedShownTwice) {
    LoadWithSink();
    AddGuide(300);
    g_pGuideManage->MarkGuideOperated(300, CGuideManage::kOperationShown, 0);
    g_pGuideManage->MarkGuideOperated(300, CGuideManage::kOperationShown, 0);
    g_pGuideManage->MarkGuideOperated(300, CGuideManage::kOperationClaimPrize, 0);
    g_pGuideManage->MarkGuideOperated(20012, CGuideManage::kOperationShown, 0); // not in progress
    g_pGuideManage->MarkGuideOperated(20012, CGuideManage::kOperationShown, 0);
    // Each row ends with the guide id and the operation number, 1 for shown and 3 for claiming the
    // prize. The last argument of MarkGuideOperated, 0 in these calls, is not among the words.
    const std::vector<std::vector<std::uint32_t>> expected = {
        {6, msg::kGuideRequestAction, 300, 1},
        {6, msg::kGuideRequestAction, 300, 3},
        {6, msg::kGuideRequestAction, 20012, 1},
        {6, msg::kGuideRequestAction, 20012, 1},
    };
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(g_pGuideManage->GetGuideProgress(300)->operated, 1);
}

// Builds a small world around local player 77 and puts the labels' questions to it. The login
// comes first because the ownership of drops is judged against that player.
TEST_F(GuideIntakeTest, ObjectQueriesOfTheGuideLabels) {
    LoadFixture();
    CServerObjectMgr& objects = *g_pServerObjectMgr;
    EXPECT_EQ(objects.GetLocalPlayerObject(), nullptr);
    PlayerRecord me;
    me.attr[PlayerRecord::kCharacterId] = 77;
    me.attr[PlayerRecord::kStallOpen] = 1;
    me.name = "本人";
    ApplyMessage(msg::kPlayerLogin, [&](MessageWriter& w) { PayloadCodec::WritePlayerBody(w, me, 320); });
    ASSERT_NE(objects.GetLocalPlayerObject(), nullptr);
    EXPECT_EQ(objects.GetLocalPlayerObject()->activityState, LocalObject::kStallOpen);

    // An object message opens with the 64-bit id, a PutObject field and a 32-bit type. The body
    // after them starts with the 8-bit record kind.
    auto add = [](std::uint64_t id, const std::function<void(MessageWriter&)>& body) {
        ApplyMessage(msg::kWorldObjectAdd, [&](MessageWriter& w) {
            w.PutBits64(id), w.PutObject(1), w.PutBits(16, 32);
            body(w);
        });
    };
    // A negative owner leaves the last field out altogether instead of writing a value for it.
    auto drop = [&](std::uint64_t id, int owner) {
        add(id, [&](MessageWriter& w) {
            w.PutBits(CServerObjectMgr::kGroundItem, 8);
            w.PutBits(20001, 32), w.PutBits(1, 32), w.PutBits(5, 32), w.PutBits64(0);
            if (owner >= 0) w.PutBits(static_cast<std::uint32_t>(owner), 32);
        });
    };
    drop(100, -1); // no owner field: anyone's
    drop(101, 77);
    drop(102, 78);
    // The answer is 1 when the local player may take the drop: 100 has no owner and 101 belongs to
    // 77. It is 0 for 102, which is another's, and for 103, which was not added.
    EXPECT_EQ(objects.GetGroundItemOwner(100), 1);
    EXPECT_EQ(objects.GetGroundItemOwner(101), 1);
    EXPECT_EQ(objects.GetGroundItemOwner(102), 0);
    EXPECT_EQ(objects.GetGroundItemOwner(103), 0);
    EXPECT_EQ(objects.GetGroundItem(101)->value, 5);

    // The high half of this id is 5 and the low half is 0x31, so the presence check below can look
    // for it by the low half.
    add(0x500000031ULL, [](MessageWriter& w) {
        w.PutBits(CServerObjectMgr::kWorldObject, 8);
        w.PutBits(9001, 32), w.PutBits(3, 8), w.PutBits(0, 32), w.PutBits(0, 8);
        w.PutBits(1, 32), w.PutBits(1, 32), w.PutBits(1, 32), w.PutBits64(0);
        w.PutText("野狼"), w.PutText("");
    });
    add(56, [](MessageWriter& w) {
        w.PutBits(CServerObjectMgr::kSceneObject, 8);
        w.PutBits(9001, 32), w.PutBits(0, 32), w.PutText("王掌柜"), w.PutText("");
    });
    EXPECT_EQ(objects.FindObjectByName("野狼")->id, 0x500000031ULL);
    EXPECT_EQ(objects.FindObjectByName("王掌柜")->id, 56u);
    EXPECT_EQ(objects.FindObjectByName("本人")->id, 77u);
    EXPECT_EQ(objects.FindObjectByName("无名"), nullptr);
    EXPECT_EQ(objects.FindObjectByName(""), nullptr);
    // The NPC of a template goes before a creature of the same number.
    EXPECT_EQ(objects.FindObjectByNumber(9001)->id, 56u);
    EXPECT_EQ(objects.FindObjectByNumber(9002), nullptr);
    // These ids are 32 bits wide. The local player, the scene object, the creature by its low half
    // and a drop owned by somebody else all count as present.
    for (std::int32_t id : {77, 56, 0x31, 102}) EXPECT_EQ(objects.IsObjectPresent(id), 1) << id;
    EXPECT_EQ(objects.IsObjectPresent(57), 0);

    ApplyMessage(msg::kCharBuffs, [](MessageWriter& w) {
        w.PutBits64(77), w.PutBits(1, 16);
        w.PutBits(300101, 32), w.PutBits(10, 32), w.PutBits(1, 8), w.PutBits(300, 32);
        // The buff record ends with five more 32-bit fields. They are written even though they are
        // zero, because a list shorter than its count promises is refused.
        for (int i = 0; i < 5; ++i) w.PutBits(0, 32);
    });
    // No field of the message holds 255, so the level is not simply copied from it. A buff the
    // player does not carry answers 0.
    EXPECT_EQ(g_pBuffSpec->GetBuffLevel(300101), 255);
    EXPECT_EQ(g_pBuffSpec->GetBuffLevel(300102), 0);
    EXPECT_TRUE(g_pShortcutSpec->GetShortcutList().empty());
}

} // namespace
