/*
 * Checks how an event sink hands one event to a native handler and to a named script function, and
 * how a drag session answers with and without handlers on its source. A sink test gives the sink a
 * recording script thread, binds handlers, fires an argument record and then reads back what was
 * recorded. The order list can be shared by the fake thread and the native owner, which shows
 * which side ran first. The last test uses real windows and no script thread.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hudlib/HUDDragArgs.h"
#include "hudlib/HUDEventSink.h"
#include "hudlib/HUDWindow.h"

namespace {

// Records the calls a sink makes into its script thread.
class FakeThread : public IHUDScriptThread {
public:
    struct Call {
        std::string name;
        std::vector<HUDScriptArg> args;
    };
    // The call is stored before fail is looked at, so a failing call still shows up in calls. 0
    // stands for failure and 1 for success.
    int CallFunction(const std::string& name, const std::vector<HUDScriptArg>& args) override {
        calls.push_back({name, args});
        if (order) order->push_back("script:" + name);
        return fail ? 0 : 1;
    }
    int SetGlobalObject(void*, const char*, const char*) override { return 1; }
    int RunFile(const char*) override { return 1; }

    std::vector<Call> calls;
    // May stay null; then the calls are recorded without any ordering.
    std::vector<std::string>* order = nullptr;
    bool fail = false;
};

struct Owner {
    std::vector<std::string>* order = nullptr;
    // Stays -1 until OnChecked runs, a value the firing test does not use.
    int checkedSeen = -1;
    void OnClick(CHUDEventArgs*) { order->push_back("native"); }
    void OnChecked(CHUDCheckEventArgs* a) {
        checkedSeen = a->checked;
        a->checked = 99; // the script still gets the value the firing code filled in
    }
};

} // namespace

TEST(HudEventSink, NativeHandlerRunsBeforeTheScriptFunctionAndUnbindRemovesBoth) {
    std::vector<std::string> order;
    CHUDEventSink sink;
    auto thread = std::make_unique<FakeThread>();
    thread->order = &order;
    // Taken before the move, which leaves the unique_ptr empty. It is usable as long as the sink
    // holds the thread.
    FakeThread* script = thread.get();
    sink.SetScriptThread(std::move(thread));
    Owner owner{&order};

    // The script side is bound first and still runs second, so the binding order does not decide
    // the firing order.
    sink.BindScriptEvent(&sink, HUDEvent::Click, "OnBtnClick");
    sink.BindNativeEvent(&owner, HUDEvent::Click, &Owner::OnClick); // keeps the script part
    CHUDEventArgs args(nullptr, 42, HUDEvent::Click);
    EXPECT_EQ(sink.FireEvent(HUDEvent::Click, args), 1);
    EXPECT_EQ(order, (std::vector<std::string>{"native", "script:OnBtnClick"}));
    ASSERT_EQ(script->calls.size(), 1u);
    ASSERT_EQ(script->calls[0].args.size(), 1u);
    // The first script argument is the sender id given to the record, here 42.
    EXPECT_EQ(script->calls[0].args[0].number, 42);

    // One call drops the native and the script half together and returns 1; the second finds
    // nothing left and returns 0, as does firing afterwards.
    EXPECT_EQ(sink.UnbindEvent(HUDEvent::Click), 1);
    EXPECT_EQ(sink.UnbindEvent(HUDEvent::Click), 0);
    order.clear();
    EXPECT_EQ(sink.FireEvent(HUDEvent::Click, args), 0);
    EXPECT_TRUE(order.empty());
}

TEST(HudEventSink, ScriptArgumentsFollowTheEventId) {
    CHUDEventSink sink;
    auto thread = std::make_unique<FakeThread>();
    FakeThread* script = thread.get();
    sink.SetScriptThread(std::move(thread));

    int item = 0;
    CHUDCheckEventArgs checked(nullptr, 5, HUDEvent::Checked);
    // Reaches the script as an unsigned 32-bit number, so -1 is expected below as 0xFFFFFFFF,
    // while the drag value -12 keeps its sign.
    checked.checked = -1;
    CHUDItemEventArgs selected(nullptr, 6, HUDEvent::SelectedItem);
    selected.item = &item;
    CHUDValueEventArgs drag(nullptr, 7, HUDEvent::DragCursor);
    drag.value = -12;
    CHUDEventArgs show(nullptr, 8, HUDEvent::Show);
    CHUDEventArgs enter(nullptr, 9, HUDEvent::MouseEnter);

    struct Case {
        const CHUDEventArgs* args;
        std::size_t argCount;
        bool called;
    };
    // Two arguments are the sender id and the event's own value. Show is called with none, and
    // MouseEnter makes no script call yet still reports 1.
    const Case cases[] = {
        {&checked, 2, true}, {&selected, 2, true}, {&drag, 2, true}, {&show, 0, true}, {&enter, 0, false}};
    for (const Case& c : cases) {
        script->calls.clear();
        EXPECT_EQ(sink.CallScriptFunction("F", *c.args), 1) << c.args->eventId;
        ASSERT_EQ(script->calls.size(), c.called ? 1u : 0u) << c.args->eventId;
        if (c.called) {
            EXPECT_EQ(script->calls[0].args.size(), c.argCount) << c.args->eventId;
        }
    }
    // Emptied so that indexes 0, 1 and 2 below match the three calls that follow.
    script->calls.clear();
    sink.CallScriptFunction("F", checked);
    EXPECT_EQ(script->calls[0].args[1].kind, HUDScriptArg::kUnsigned);
    EXPECT_EQ(script->calls[0].args[1].number, 0xFFFFFFFFll);
    sink.CallScriptFunction("F", selected);
    EXPECT_EQ(script->calls[1].args[1].pointer, &item);
    sink.CallScriptFunction("F", drag);
    EXPECT_EQ(script->calls[2].args[1].number, -12);

    script->fail = true;
    EXPECT_EQ(sink.CallScriptFunction("F", show), 0);
    CHUDEventSink bare;
    EXPECT_EQ(bare.CallScriptFunction("F", show), 0); // no thread: bindings are ignored
}

TEST(HudEventSink, ScriptGetsTheRecordAsFilledAndGuardBlocksReentry) {
    std::vector<std::string> order;
    CHUDEventSink sink;
    auto thread = std::make_unique<FakeThread>();
    FakeThread* script = thread.get();
    sink.SetScriptThread(std::move(thread));
    Owner owner{&order};
    sink.BindNativeEvent(&owner, HUDEvent::Checked, &Owner::OnChecked);
    sink.BindScriptEvent(&sink, HUDEvent::Checked, "OnChecked");
    CHUDCheckEventArgs args(nullptr, 1, HUDEvent::Checked);
    args.checked = 1;
    sink.FireEvent(HUDEvent::Checked, args);
    EXPECT_EQ(owner.checkedSeen, 1);
    EXPECT_EQ(args.checked, 99);
    // Still 1 although the native handler ran first and left 99 in the record, so the script's
    // value must be fixed before that handler runs.
    EXPECT_EQ(script->calls.at(0).args.at(1).number, 1);

    // A guarded event fired from inside its own handler delivers nothing the second time.
    int deliveries = 0;
    // The third argument of FireEvent turns the guard on; without it this handler would call
    // itself without end. The guard lifts when the outer call returns, so the next fire delivers
    // again.
    sink.BindNativeEvent(&sink, HUDEvent::Show, [&](CHUDEventArgs*) {
        ++deliveries;
        CHUDEventArgs again(nullptr, 1, HUDEvent::Show);
        sink.FireEvent(HUDEvent::Show, again, true);
    });
    CHUDEventArgs show(nullptr, 1, HUDEvent::Show);
    sink.FireEvent(HUDEvent::Show, show, true);
    EXPECT_EQ(deliveries, 1);
    sink.FireEvent(HUDEvent::Show, show, true);
    EXPECT_EQ(deliveries, 2);
}

TEST(HudEventSink, HandlerMayUnbindItselfWhileFiring) {
    CHUDEventSink sink;
    int calls = 0;
    // Removes the binding whose handler is still executing, so the sink must not depend on that
    // binding once the handler returns.
    sink.BindNativeEvent(&sink, HUDEvent::Click, [&](CHUDEventArgs*) {
        ++calls;
        sink.UnbindEvent(HUDEvent::Click);
    });
    CHUDEventArgs args(nullptr, 1, HUDEvent::Click);
    sink.FireEvent(HUDEvent::Click, args, true);
    sink.FireEvent(HUDEvent::Click, args, true);
    EXPECT_EQ(calls, 1);
}

TEST(HudDragArgs, SourceWithoutHandlersAcceptsAndEndsAtOnce) {
    CHUDWindow source(1, nullptr, 1, HUD_RECT(0, 0, 10, 10));
    CHUDWindow target(1, nullptr, 2, HUD_RECT(0, 0, 10, 10));
    CHUDDragArgs session(&source);
    EXPECT_EQ(session.FireDragOver(&target), 1);
    session.FireDrop(&target);
    EXPECT_EQ(session.FireDragEnd(1, &target), 1);
    EXPECT_EQ(session.target, &target);
    // The session does not take over the source's id, which is 1.
    EXPECT_EQ(session.senderId, -1);

    // With handlers the result bits decide.
    int endCode = 0;
    // An empty handler sets no Accept bit, which is enough to turn the earlier answer of 1 into 0.
    source.BindNativeEvent(&source, HUDEvent::DragOver, [](CHUDEventArgs*) {});
    source.BindNativeEvent(&source, HUDEvent::DragEnd, [&](CHUDEventArgs* a) {
        auto* end = dynamic_cast<CHUDDragEndArgs*>(a);
        ASSERT_NE(end, nullptr);
        endCode = end->endCode;
        end->result = end->endCode == 5 ? HUDDragResult::EndSession : 0;
    });
    EXPECT_EQ(session.FireDragOver(&target), 0);
    // The bit survives into the next FireDragOver, because neither that call nor the empty handler
    // clears it.
    session.SetResultFlag(HUDDragResult::Accept, true);
    EXPECT_EQ(session.FireDragOver(&target), 1);
    // Code 1 leaves result at 0 and the session goes on; code 5 sets EndSession and the answer
    // becomes 1.
    EXPECT_EQ(session.FireDragEnd(1, &target), 0);
    EXPECT_EQ(endCode, 1);
    EXPECT_EQ(session.FireDragEnd(5, nullptr), 1);
    EXPECT_EQ(endCode, 5);
}
