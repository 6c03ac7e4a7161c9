/*
 * Turns a numbered set of cursor records into file paths and switches between them by number.
 * LoadCursorSet fills the table and the default; SetCursor and SetDefaultCursor then go through
 * Show unless the lock is on, and Unlock applies the current cursor again. The single manager is
 * made on first request and moves the same display counter as other callers of ShowSystemCursor.
 */
#include "shell/CursorMgr.h"

#include "datalayer/GameData.h"
#include "datalayer/CDataTemplate.h"
#include "platform/PathResolver.h"
#include "shell/EngineInterfaces.h"

namespace {

CursorMgr* g_cursorMgr = nullptr;
int g_displayCounter = 0;
const std::string kNone;

} // namespace

const char* const CursorMgr::kArrowCursor = "IDC_ARROW";

int ShowSystemCursor(bool show) {
    // The counter can go below -1: two hides from 0 give -2, and one show then reaches only -1, so
    // the cursor stays hidden.
    g_displayCounter += show ? 1 : -1;
    if (g_pLTClient) g_pLTClient->ShowCursor(g_displayCounter >= 0);
    return g_displayCounter;
}

CursorMgr& CursorMgr_Instance() {
    if (!g_cursorMgr) g_cursorMgr = new CursorMgr;
    return *g_cursorMgr;
}

CursorMgr* CursorMgr_Existing() {
    return g_cursorMgr;
}

void CursorMgr_Destroy() {
    if (!g_cursorMgr) return;
    g_cursorMgr->ClearHandles();
    delete g_cursorMgr;
    g_cursorMgr = nullptr;
}

CursorMgr::CursorMgr() {
    LoadCursorSet(0);
}

void CursorMgr::ClearHandles() {
    for (auto& handle : cursors_) handle.clear();
}

const std::string& CursorMgr::GetCursorHandle(std::int32_t index) const {
    // Numbers map straight to array slots and slot 0 stays unused, so 0 and 34 both give the
    // shared empty string.
    if (index < 1 || index > kCursorCount) return kNone;
    return cursors_[index];
}

bool CursorMgr::LoadCursorSet(std::int32_t setId) {
    setId_ = setId;
    if (!g_pDataTemplate) return false;
    for (int index = 1; index <= kCursorCount; ++index) {
        // Cleared first, so a missing record or file leaves the slot empty instead of keeping the
        // previous set's path.
        cursors_[index].clear();
        const CursorRecord* record = g_pDataTemplate->GetCursorFile(setId, index);
        if (!record || record->file.empty()) continue;
        const std::string path = platform::PathResolver::Instance().Resolve(record->file);
        if (platform::FileExists(path)) cursors_[index] = path;
    }
    // Falls back to the arrow, so the default is not empty after a load even when cursor 1 has no
    // file.
    defaultCursor_ = cursors_[1].empty() ? std::string(kArrowCursor) : cursors_[1];
    classCursor_ = defaultCursor_;
    current_ = 1;
    return true;
}

void CursorMgr::Show(const std::string& handle) {
    shown_ = handle;
    classCursor_ = handle;
}

void CursorMgr::SetCursor(std::int32_t index) {
    // Indexes come from data (NPC templates): anything outside the table is ignored.
    if (index < 1 || index > kCursorCount) return;
    if (index == current_ || cursors_[index].empty() || locked_) return;
    Show(cursors_[index]);
    current_ = index;
}

void CursorMgr::SetDefaultCursor() {
    if (current_ == 1 || locked_) return;
    Show(defaultCursor_);
    current_ = 1;
}

void CursorMgr::ShowCursor(bool show) {
    if (showCount_ == 0 && !show)
        showCount_ = ShowSystemCursor(false);
    else if (showCount_ == -1 && show)
        showCount_ = ShowSystemCursor(true);
    visible_ = show ? 1 : 0;
}

void CursorMgr::Unlock() {
    locked_ = 0;
    const std::string& handle = GetCursorHandle(current_);
    Show(handle.empty() && current_ == 1 ? defaultCursor_ : handle);
    if (showCount_ == -1) showCount_ = ShowSystemCursor(true);
    visible_ = 1;
}
