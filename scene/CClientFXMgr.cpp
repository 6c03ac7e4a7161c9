#include "scene/CClientFXMgr.h"

#include <cstdio>

CClientFXMgr* g_pClientFXMgr = nullptr;

CClientFXMgr::CClientFXMgr() {
    g_pClientFXMgr = this;
}

CClientFXMgr::~CClientFXMgr() {
    if (g_pClientFXMgr == this) g_pClientFXMgr = nullptr;
}

void CClientFXMgr::HandleRequest(std::uint32_t, engine::HOBJECT, engine::MessageReader* message) {
    if (message) ++requests_;
}

void CClientFXMgr::StopAll() {
    requests_ = 0;
}

void CClientFXMgr::ResetSettings() {
    fxSetting_ = 0;
}

void CClientFXMgr::Update(bool) {
    ++updates_;
}

void CClientFXMgr::Render() {
    ++renders_;
}

void CClientFXMgr::OnObjectRemoved(engine::HOBJECT) {}

void CClientFXMgr::StopAllAndClearLoops() {
    StopAll();
}

void CClientFXMgr::HandleFxMessage(engine::HOBJECT object, engine::MessageReader* message) {
    HandleRequest(100, object, message);
}

void ClientFXCreateRecord::SetName(const char* text) {
    std::snprintf(name, sizeof name, "%s", text ? text : "");
}

bool CClientFXMgr::CreateFx(const ClientFXCreateRecord& record, int, int) {
    lastCreated_ = record;
    ++requests_;
    return true;
}
