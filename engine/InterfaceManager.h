// An interface database: interface names with versions mapped to implementations, holders and
// selectors. The engine's master database and the module's own one both implement it; the module
// reaches the master only through these ten operations, in this order.
#pragma once

#include <cstdint>

#include "engine/IBase.h"
#include "engine/InterfaceHolder.h"
#include "engine/InterfaceSelector.h"

namespace engine {

class InterfaceManager {
public:
    virtual void MergeFrom(InterfaceManager* other) = 0;
    virtual void Destroy() = 0;
    virtual void AddSelector(InterfaceSelector* selector) = 0;
    virtual void AddHolder(InterfaceHolder* holder) = 0;
    virtual void AddImplementation(IBase* implementation, const char* name, std::uint32_t version) = 0;
    virtual void RemoveSelector(InterfaceSelector* selector) = 0;
    virtual void RemoveHolder(InterfaceHolder* holder) = 0;
    virtual void RemoveImplementation(IBase* implementation, const char* name) = 0;
    virtual int Reselect(InterfaceSelector* selector) = 0;
    virtual bool IsEmpty() = 0;

    // After the ten: what a database merging this one into itself reads. Entries are in name order.
    virtual std::uint32_t EntryCount() = 0;
    virtual InterfaceEntryView* Entry(std::uint32_t index) = 0;

    // Answers of Reselect besides the selector's own attach result.
    static constexpr int kReselectNoEntry = 2;
    static constexpr int kReselectNoSelectors = 3;
    static constexpr int kReselectNotNewest = 4;

protected:
    ~InterfaceManager() = default;
};

// The module's only export: the engine hands it its master database.
using SetMasterDatabaseFn = void (*)(InterfaceManager* master);
constexpr const char* kSetMasterDatabaseSymbol = "SetMasterDatabase";

// Not the engine's: the host's scenario waits ask the module how many of its web queries still wait for
// their answers, and (when `started` is not null) how many it has started since it was loaded (an optional
// export; a module without it is waited for the whole pause).
using WebQueriesFetchingFn = int (*)(std::uint32_t* started);
constexpr const char* kWebQueriesFetchingSymbol = "WebQueriesFetching";

// Not the engine's: the host's scenario expectations ask the module about its HUD ("shown PATH", "enabled
// PATH", "text PATH", "alltext PATH", "checked PATH", "selected PATH", "top X Y"); 1 with the answer, 0 with the reason
// there is none, in a zero-ended text of at most answerSize bytes (an optional export).
using HudQueryFn = int (*)(const char* question, char* answer, std::uint32_t answerSize);
constexpr const char* kHudQuerySymbol = "HudQuery";

} // namespace engine
