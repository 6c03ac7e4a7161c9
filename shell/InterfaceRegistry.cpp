/*
 * Sends the module's registrations to whichever database is current. Until a master is given, the
 * first registration creates a local database that serves as current. SetMasterDatabase then moves
 * the local contents to the master and redirects everything that follows. The root must exist
 * before registrations are accepted, so AddRef or EnsureRoot has to run first; otherwise they are
 * silently ignored.
 */
#include "shell/InterfaceRegistry.h"

#include "shell/InterfaceDatabase.h"

namespace shell {

namespace {

InterfaceRegistry* g_root = nullptr;
// Counts AddRef against Release; the root goes when it reaches zero or below.
std::int32_t g_refCount = 0;

// Makes a local database and points local and current at it when there is no current database.
void EnsureCurrent() {
    if (g_root->current.Get()) return;
    auto* database = new InterfaceDatabase;
    g_root->local.Link(database);
    g_root->current.Link(database);
}

} // namespace

InterfaceRegistry* InterfaceRegistry::Root() {
    return g_root;
}

std::int32_t InterfaceRegistry::RefCount() {
    return g_refCount;
}

InterfaceDatabase* InterfaceRegistry::LocalDatabase() {
    return g_root ? g_root->local.Own() : nullptr;
}

void InterfaceDatabase_EnsureRoot() {
    if (!g_root) g_root = new InterfaceRegistry;
}

void InterfaceDatabase_AddRef() {
    ++g_refCount;
    InterfaceDatabase_EnsureRoot();
}

void InterfaceDatabase_Release() {
    --g_refCount;
    if (g_refCount <= 0 && g_root) {
        // All three links are taken off their databases before the root that contains them is
        // freed.
        g_root->local.Unlink();
        g_root->master.Unlink();
        g_root->current.Unlink();
        delete g_root;
        g_root = nullptr;
    }
}

void InterfaceDatabase_AddHolder(engine::InterfaceHolder* holder) {
    // Without a root the holder is dropped without notice.
    if (!holder || !g_root) return;
    EnsureCurrent();
    g_root->current.Get()->AddHolder(holder);
}

void InterfaceDatabase_AddImplementation(engine::IBase* implementation, const char* name, std::uint32_t version) {
    if (!implementation || !g_root) return;
    EnsureCurrent();
    g_root->current.Get()->AddImplementation(implementation, name, version);
}

void InterfaceDatabase_AddSelector(engine::InterfaceSelector* selector) {
    if (!selector || !g_root) return;
    EnsureCurrent();
    g_root->current.Get()->AddSelector(selector);
}

namespace {

// Destroys the current database once its last registrant has left. The next registration makes a
// new one through EnsureCurrent.
void DestroyCurrentIfEmpty() {
    engine::InterfaceManager* current = g_root->current.Get();
    if (current && current->IsEmpty()) {
        // Unlinked before Destroy, after which the pointer is dead.
        g_root->current.Unlink();
        current->Destroy(); // a database of our own also nulls the local link
    }
}

} // namespace

void InterfaceDatabase_RemoveHolder(engine::InterfaceHolder* holder) {
    // Removal never creates a database; with none there is nothing to remove from.
    if (!holder || !g_root || !g_root->current.Get()) return;
    g_root->current.Get()->RemoveHolder(holder);
    DestroyCurrentIfEmpty();
}

void InterfaceDatabase_RemoveImplementation(engine::IBase* implementation, const char* name) {
    if (!implementation || !g_root || !g_root->current.Get()) return;
    g_root->current.Get()->RemoveImplementation(implementation, name);
    DestroyCurrentIfEmpty();
}

engine::InterfaceManager* InterfaceDatabase_GetDatabase() {
    InterfaceDatabase_EnsureRoot();
    // The master wins once given; before that the local database is created on demand.
    if (g_root->master.Get()) return g_root->master.Get();
    EnsureCurrent();
    return g_root->local.Get();
}

} // namespace shell

extern "C" void SetMasterDatabase(engine::InterfaceManager* master) {
    using namespace shell;
    if (!master) return;
    InterfaceDatabase_EnsureRoot();
    InterfaceRegistry* root = InterfaceRegistry::Root();
    // The module's own database is refused as master, and a second master is ignored: the first
    // one stays.
    if (master == root->local.Get() || root->master.Get()) return;
    root->master.LinkForeign(master);
    if (InterfaceDatabase* local = root->local.Own()) {
        // The merge must come before Destroy, since it takes the registrants out of the local
        // database.
        master->MergeFrom(local);
        root->local.Unlink();
        // Both links point at the local database and must let go before it is deleted.
        root->current.Unlink();
        local->Destroy();
    }
    // Done even without a local database, so that later registrations go to the master.
    root->current.LinkForeign(master);
}
