// Base of every HUD object that takes events: a map from event id to one handler entry (a native handler
// and a script function), and optionally a script thread of its own.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDEventHandler.h"
#include "hudlib/HUDScriptThread.h"

class CHUDEventSink {
public:
    using ScriptThreadFactory = std::function<std::unique_ptr<IHUDScriptThread>()>;

    CHUDEventSink();
    virtual ~CHUDEventSink();
    CHUDEventSink(const CHUDEventSink&) = delete;
    CHUDEventSink& operator=(const CHUDEventSink&) = delete;

    // Replaces the native part of the id's entry (the script part stays), or adds an entry. Answers 1.
    virtual int BindNativeEvent(void* owner, int id, CHUDEventHandler::Native handler);
    // Replaces the script part of the id's entry (the native part stays), or adds an entry. Answers 1.
    virtual int BindScriptEvent(CHUDEventSink* scriptOwner, int id, const std::string& functionName);
    // Removes the whole entry; 1 when there was one.
    virtual int UnbindEvent(int id);
    virtual CHUDEventHandler* FindEventHandler(int id);

    // Binds a member operation of `owner`. A handler taking a derived record is called only with
    // records of that type.
    template <class T, class A>
    int BindNativeEvent(T* owner, int id, void (T::*fn)(A*)) {
        static_assert(std::is_base_of<CHUDEventArgs, A>::value, "handlers take an event record");
        if (!owner || !fn) return BindNativeEvent(static_cast<void*>(nullptr), id, CHUDEventHandler::Native());
        return BindNativeEvent(static_cast<void*>(owner), id, [owner, fn](CHUDEventArgs* args) {
            if (A* typed = dynamic_cast<A*>(args)) (owner->*fn)(typed);
        });
    }

    // Fires event `id`: the native handler with `args`, then the script function with a copy of the
    // record as it was before the native handler ran. With `guarded`, a firing of the same entry from
    // inside its own delivery calls nothing. Answers whether an entry was found.
    template <class A>
    int FireEvent(int id, A& args, bool guarded = false) {
        std::shared_ptr<CHUDEventHandler> entry = EntryOf(id);
        if (!entry) return 0;
        const bool deliver = !guarded || entry->busy == 0;
        if (guarded) ++entry->busy;
        if (deliver) {
            const A second = args;
            void* owner = entry->owner;
            CHUDEventHandler::Native native = entry->native;
            CHUDEventSink* scriptOwner = entry->scriptOwner;
            const std::string function = entry->functionName;
            if (owner && native) native(&args);
            if (scriptOwner && !function.empty()) scriptOwner->CallScriptFunction(function, second);
        }
        if (guarded) --entry->busy;
        return 1;
    }

    // Fires event `id` to the native handler only (the script part of the entry is not called).
    // Answers whether an entry was found.
    template <class A>
    int FireNativeEvent(int id, A& args) {
        std::shared_ptr<CHUDEventHandler> entry = EntryOf(id);
        if (!entry) return 0;
        void* owner = entry->owner;
        CHUDEventHandler::Native native = entry->native;
        if (owner && native) native(&args);
        return 1;
    }

    // Script side. LoadScript makes this sink's script thread and runs the file in it: 1 when it ran;
    // 0 when it could not be read (the thread stays) or failed to load or run (the thread is dropped).
    int LoadScript(const char* file);
    int SetScriptGlobal(void* window, const char* className, const char* globalName);
    int CallScriptFunction(const std::string& name, const CHUDEventArgs& args);
    void SetScriptThread(std::unique_ptr<IHUDScriptThread> thread);
    IHUDScriptThread* GetScriptThread() const { return scriptThread_.get(); }
    // The script host installs the maker of script threads that `LoadScript` uses.
    static void SetScriptThreadFactory(ScriptThreadFactory factory);

private:
    std::shared_ptr<CHUDEventHandler> EntryOf(int id) const;

    std::unique_ptr<IHUDScriptThread> scriptThread_;
    std::unordered_map<int, std::shared_ptr<CHUDEventHandler>> handlers_;
};
