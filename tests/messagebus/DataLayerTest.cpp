#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ShellCoreFixture.h"
#include "shell/DataLayer.h"
#include "shell/RefuseCutMessage.h"

namespace shellcore {

namespace {

// A subscriber that records its calls ("name:id:first payload field") and can act inside them.
struct Recorder {
    std::string name;
    std::vector<std::string>* journal;
    std::function<void(std::uint32_t)> during{};
    int answer = 1;

    int OnMessage(std::uint32_t id, engine::MessageReader* reader) {
        const std::uint32_t first = reader->TakeBits(32);
        journal->push_back(name + ":" + std::to_string(id) + ":" + std::to_string(first));
        reader->TakeBits(32); // read on, so a later handler would see a moved cursor
        if (during) during(id);
        return answer;
    }
};

engine::MessageReader* Payload(std::uint32_t first) {
    engine::MessageWriter* w = host::NewMessageWriter();
    w->PutBits(first, 32);
    w->PutBits(0xEEEE, 32);
    engine::MessageReader* r = w->ToReader();
    w->Release();
    return r;
}

bool Dispatch(DataLayer& bus, std::uint32_t id, std::uint32_t first) {
    engine::MessageReader* r = Payload(first);
    const bool delivered = bus.Dispatch(id, r);
    r->Release();
    return delivered;
}

bool Subscribe(DataLayer& bus, std::uint32_t id, Recorder& r) {
    return bus.Subscribe(id, NewDataLayerMessageHandler(&r, &Recorder::OnMessage));
}

// Queue semantics, each case on a fresh bus: the steps run, then one message of id 1 (payload 7) is
// dispatched and the calls it made are compared.
TEST(DataLayerBus, QueuedSubscriptionsAndRemovals) {
    struct Case {
        const char* what;
        std::function<void(DataLayer&, Recorder&, Recorder&)> steps;
        std::vector<std::string> calls;
        bool delivered;
    };
    const std::vector<Case> cases = {
        {"registration order, every handler reads from the payload's start",
         [](DataLayer& b, Recorder& a, Recorder& c) {
             Subscribe(b, 1, a);
             Subscribe(b, 1, c);
         },
         {"a:1:7", "c:1:7"},
         true},
        {"a second handler of one target is refused, before and after activation",
         [](DataLayer& b, Recorder& a, Recorder&) {
             EXPECT_TRUE(Subscribe(b, 1, a));
             EXPECT_FALSE(Subscribe(b, 1, a));
             Dispatch(b, 1, 1);
             EXPECT_FALSE(Subscribe(b, 1, a));
         },
         {"a:1:7"},
         true},
        // Deliberate: a target that subscribes again while its removal is still queued stays subscribed
        // (the removal takes only the old record). Refusing it would leave unsubscribed a new dialog that
        // the allocator happened to place at the address of one just destroyed, which the world dialogs,
        // made lazily and made again, make possible; it would then miss every message of the id.
        {"unsubscribe then subscribe again before the next delivery keeps the target subscribed",
         [](DataLayer& b, Recorder& a, Recorder&) {
             Subscribe(b, 1, a);
             Dispatch(b, 2, 0);
             EXPECT_TRUE(b.Unsubscribe(1, &a));
             EXPECT_TRUE(Subscribe(b, 1, a));
         },
         {"a:1:7"},
         true},
        {"unsubscribe drops a subscription still queued",
         [](DataLayer& b, Recorder& a, Recorder&) {
             Subscribe(b, 1, a);
             EXPECT_TRUE(b.Unsubscribe(1, &a));
             EXPECT_FALSE(b.IsSubscribed(DataLayer::List::PendingAdd, 1, &a));
         },
         {},
         false},
        {"an id whose handlers were all removed delivers nothing",
         [](DataLayer& b, Recorder& a, Recorder&) {
             Subscribe(b, 1, a);
             Dispatch(b, 1, 1);
             b.Unsubscribe(1, &a);
             Dispatch(b, 1, 2); // skips a, then applies the removal
         },
         {},
         false},
        {"unsubscribing an unknown target answers false and changes nothing",
         [](DataLayer& b, Recorder& a, Recorder& c) {
             Subscribe(b, 1, a);
             EXPECT_FALSE(b.Unsubscribe(1, &c));
             EXPECT_FALSE(b.Unsubscribe(3, &a));
         },
         {"a:1:7"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> journal;
        Recorder a{"a", &journal}, other{"c", &journal};
        DataLayer bus;
        c.steps(bus, a, other);
        journal.clear();
        EXPECT_EQ(Dispatch(bus, 1, 7), c.delivered);
        EXPECT_EQ(journal, c.calls);
    }
}

TEST(DataLayerBus, ChangesMadeDuringADeliveryWaitForTheNextOne) {
    std::vector<std::string> journal;
    DataLayer bus;
    Recorder a{"a", &journal}, b{"b", &journal}, late{"late", &journal};
    a.during = [&](std::uint32_t) {
        bus.Unsubscribe(1, &b);  // b is not called for the rest of this delivery
        Subscribe(bus, 1, late); // late is first called by the next delivery
    };
    Subscribe(bus, 1, a);
    Subscribe(bus, 1, b);
    EXPECT_TRUE(Dispatch(bus, 1, 5));
    EXPECT_EQ(journal, (std::vector<std::string>{"a:1:5"}));
    a.during = nullptr;
    journal.clear();
    EXPECT_TRUE(Dispatch(bus, 1, 6));
    EXPECT_EQ(journal, (std::vector<std::string>{"a:1:6", "late:1:6"}));
}

// A handler that comes last runs after every other handler of its id, also those subscribed after it (in a later
// delivery, or during one), and reads the payload from its start; a removal still stops it.
TEST(DataLayerBus, AHandlerThatComesLastRunsAfterTheOthersWheneverTheySubscribed) {
    std::vector<std::string> journal;
    DataLayer bus;
    Recorder last{"last", &journal}, a{"a", &journal}, b{"b", &journal}, c{"c", &journal};
    ASSERT_TRUE(bus.Subscribe(1, NewDataLayerMessageHandler(&last, &Recorder::OnMessage), DataLayer::Turn::Last));
    Subscribe(bus, 1, a);
    a.during = [&](std::uint32_t) { Subscribe(bus, 1, c); };
    EXPECT_TRUE(Dispatch(bus, 1, 5));
    Subscribe(bus, 1, b);
    a.during = nullptr;
    EXPECT_TRUE(Dispatch(bus, 1, 6));
    EXPECT_EQ(journal, (std::vector<std::string>{"a:1:5", "last:1:5", "a:1:6", "c:1:6", "b:1:6", "last:1:6"}));
    journal.clear();
    a.during = [&](std::uint32_t) { bus.Unsubscribe(1, &last); };
    EXPECT_TRUE(Dispatch(bus, 1, 7));
    EXPECT_EQ(journal, (std::vector<std::string>{"a:1:7", "c:1:7", "b:1:7"}));
}

// The payload is read in the message's own reader, seen from the payload's first bit: positions and sizes
// count from there, each handler starts there, and a handler that keeps a reference reads the same payload
// after the delivery while later deliveries go on. Ids are found among many.
TEST(DataLayerBus, HandlersSeeThePayloadFromItsStartAmongManyIds) {
    struct Keeper {
        engine::MessageReader* kept = nullptr;
        std::vector<std::string>* journal;
        int OnMessage(std::uint32_t id, engine::MessageReader* reader) {
            const std::size_t at = reader->Tell(), size = reader->BitSize();
            const std::uint32_t first = reader->TakeBits(32);
            journal->push_back(std::to_string(id) + "@" + std::to_string(at) + "/" + std::to_string(size) + "=" +
                               std::to_string(first));
            if (id == 200 && !kept) {
                kept = reader;
                kept->AddRef();
            }
            return 1;
        }
    };
    std::vector<std::string> journal;
    DataLayer bus;
    std::vector<Keeper> keepers(400, Keeper{nullptr, &journal});
    for (std::uint32_t id = 0; id < 400; ++id)
        ASSERT_TRUE(bus.Subscribe(id + 1, NewDataLayerMessageHandler(&keepers[id], &Keeper::OnMessage)));
    const auto send = [&](std::uint32_t id, std::uint32_t first) {
        engine::MessageWriter* w = host::NewMessageWriter();
        w->PutBits(id, 32); // the id, read by the shell before the bus sees the message
        w->PutBits(first, 32);
        w->PutBits(0xEEEE, 16);
        engine::MessageReader* r = w->ToReader();
        w->Release();
        r->TakeBits(32);
        const bool delivered = bus.Dispatch(id, r);
        r->Release();
        return delivered;
    };
    EXPECT_TRUE(send(200, 5));
    EXPECT_TRUE(send(1, 6));
    EXPECT_TRUE(send(400, 7));
    EXPECT_FALSE(send(401, 8));
    EXPECT_EQ(journal, (std::vector<std::string>{"200@0/48=5", "1@0/48=6", "400@0/48=7"}));
    engine::MessageReader* kept = keepers[199].kept;
    ASSERT_NE(kept, nullptr);
    kept->Seek(0);
    EXPECT_EQ(kept->BitSize(), 48u);
    EXPECT_EQ(kept->TakeBits(32), 5u);
    EXPECT_EQ(kept->TakeBits(16), 0xEEEEu);
    EXPECT_FALSE(kept->Overrun());
    kept->Release();
}

TEST(DataLayerBus, NullHandlerRefusedAndNullTargetAnswersFalse) {
    DataLayer bus;
    EXPECT_FALSE(bus.Subscribe(1, nullptr));
    std::vector<std::string> journal;
    Recorder a{"a", &journal};
    auto* detached = NewDataLayerMessageHandler(&a, &Recorder::OnMessage);
    detached->Detach();
    EXPECT_EQ(detached->Invoke(1, nullptr), 0);
    delete detached;
}

// The ids with a handler: an active one and a queued one count, one whose only handler is queued for removal
// does not.
TEST(DataLayerBus, NamesTheIdsThatHaveAHandler) {
    std::vector<std::string> journal;
    Recorder a{"a", &journal}, b{"b", &journal};
    DataLayer bus;
    Subscribe(bus, 7, a);
    Subscribe(bus, 3, a);
    Subscribe(bus, 3, b);
    Dispatch(bus, 7, 1); // both made active
    Subscribe(bus, 12, b);
    EXPECT_TRUE(bus.Unsubscribe(7, &a));
    EXPECT_TRUE(bus.Unsubscribe(3, &a));
    EXPECT_EQ(bus.SubscribedIds(), (std::vector<std::uint32_t>{3, 12}));
    Dispatch(bus, 3, 1); // applies the removals
    EXPECT_EQ(bus.SubscribedIds(), (std::vector<std::uint32_t>{3, 12}));
}

// A handler that acts on the data layer's records rather than on the payload asks whether the intake took the
// message: the follower's summons (an id the records read) empty is refused with a log line, whole it is
// taken; outside a delivery nothing is refused.
struct IntakeAsker {
    std::vector<bool> refused;
    int OnMessage(std::uint32_t id, engine::MessageReader*) {
        refused.push_back(RefuseCutIntake(id, "IntakeAsker"));
        return 1;
    }
};

TEST_F(ShellCoreTest, AHandlerLearnsWhetherTheIntakeReadPastTheEnd) {
    LoadErrors("");
    IntakeAsker asker;
    DataLayer& bus = DataLayer_Instance();
    bus.Subscribe(289, NewDataLayerMessageHandler(&asker, &IntakeAsker::OnMessage));
    DeliverGame(289);
    DeliverGame(289, [](engine::MessageWriter& w) { w.PutBits64(5); });
    Frame();
    EXPECT_EQ(asker.refused, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Logged("IntakeAsker: message 289 cut short was refused"));
    EXPECT_FALSE(RefuseCutIntake(289, "outside"));
    bus.Unsubscribe(289, &asker);
    DeliverGame(289);
    Frame(); // applies the removal before the handler goes
}

// Handlers that answer 0 are reported on the engine console; the host records it.
TEST_F(ShellCoreTest, FalseAnswerIsReportedAndDeliveryGoesOn) {
    std::vector<std::string> journal;
    Recorder refuses{"r", &journal}, next{"n", &journal};
    refuses.answer = 0;
    DataLayer bus;
    Subscribe(bus, 42, refuses);
    Subscribe(bus, 42, next);
    EXPECT_TRUE(Dispatch(bus, 42, 3));
    EXPECT_EQ(journal, (std::vector<std::string>{"r:42:3", "n:42:3"}));
    EXPECT_TRUE(Logged("Error, Call Datalayer Message Function return LTFALSE, MessageID=42"));
}

// Through the host: a handler that runs a modal loop (a nested frame) sees a further message
// delivered inside it; the nested delivery skips a target removed meanwhile and queues, and the
// outer delivery carries on over a stable list.
TEST_F(ShellCoreTest, ReentrantDeliveryThroughANestedFrame) {
    std::vector<std::string> journal;
    DataLayer& bus = DataLayer_Instance();
    Recorder modal{"modal", &journal}, victim{"victim", &journal}, nested{"nested", &journal}, added{"added", &journal};
    modal.during = [&](std::uint32_t id) {
        if (id != 900) return;
        bus.Unsubscribe(900, &victim);
        Subscribe(bus, 901, added);
        DeliverGame(901, [](engine::MessageWriter& w) { w.PutBits(11, 32); });
        EXPECT_FALSE(g_pLTClient->IsQuitRequested()); // one whole nested frame
        EXPECT_EQ(bus.DispatchDepth(), 1);
    };
    nested.during = [&](std::uint32_t) { EXPECT_EQ(bus.DispatchDepth(), 2); };
    Subscribe(bus, 900, modal);
    Subscribe(bus, 900, victim);
    Subscribe(bus, 901, nested);

    DeliverGame(900, [](engine::MessageWriter& w) { w.PutBits(10, 32); });
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"modal:900:10", "nested:901:11"}));

    journal.clear();
    DeliverGame(901, [](engine::MessageWriter& w) { w.PutBits(12, 32); });
    DeliverGame(900, [](engine::MessageWriter& w) { w.PutBits(13, 32); });
    modal.during = nullptr;
    nested.during = nullptr;
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"nested:901:12", "added:901:12", "modal:900:13"}));

    for (std::uint32_t id : {900u, 901u}) {
        bus.Unsubscribe(id, &modal);
        bus.Unsubscribe(id, &nested);
        bus.Unsubscribe(id, &added);
    }
    DeliverGame(900);
    Frame(); // applies the removals before the recorders go
}

TEST_F(ShellCoreTest, LoopBackFromAHandlerArrivesAfterTheCurrentDelivery) {
    std::vector<std::string> journal;
    DataLayer& bus = DataLayer_Instance();
    Recorder first{"first", &journal}, second{"second", &journal};
    first.during = [&](std::uint32_t id) {
        if (id == 910) LoopBackToClient(NewGameMessage(7, 911), 1);
    };
    Subscribe(bus, 910, first);
    Subscribe(bus, 910, second);
    Subscribe(bus, 911, first);
    DeliverGame(910, [](engine::MessageWriter& w) { w.PutBits(1, 32); });
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"first:910:1", "second:910:1"}));
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"first:910:1", "second:910:1", "first:911:0"}));
    for (std::uint32_t id : {910u, 911u}) {
        bus.Unsubscribe(id, &first);
        bus.Unsubscribe(id, &second);
    }
    DeliverGame(910);
    Frame();
}

} // namespace
} // namespace shellcore
