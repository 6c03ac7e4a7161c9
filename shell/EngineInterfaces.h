// The module's pointers to the engine's interfaces, filled by the interface holders when the
// engine attaches the module, and the start-up check that the needed ones are there.
#pragma once

#include <cstdint>

#include "engine/ILTClient.h"
#include "engine/ILTClientSoundMgr.h"
#include "engine/ILTCommon.h"
#include "engine/ILTDrawPrim.h"
#include "engine/ILTFontManager.h"
#include "engine/ILTModelClient.h"
#include "engine/ILTPhysics.h"
#include "engine/ILTRenderMgr.h"
#include "engine/ILTServer.h"
#include "engine/ILTTexInterface.h"
#include "engine/ILTVideoMgr.h"
#include "engine/ILTWidgetManager.h"

extern engine::ILTClient* g_pLTClient;
extern engine::ILTCommon* g_pLTCommon;
extern engine::ILTPhysics* g_pLTPhysics;
extern engine::ILTModelClient* g_pLTModelClient;
extern engine::ILTDrawPrim* g_pLTDrawPrim;
extern engine::ILTClientSoundMgr* g_pLTClientSoundMgr;
extern engine::ILTWidgetManager* g_pLTWidgetManager;
extern engine::ILTRenderMgr* g_pLTRenderMgr;
extern engine::ILTServer* g_pLTServer;
extern engine::ILTVideoMgr* g_pLTVideoMgr;
extern engine::ILTFontManager* g_pLTFontManager;
extern engine::ILTTexInterface* g_pLTTexInterface;
// The second server and client pointers of their own holders (never read).
extern engine::ILTServer* g_pLTServerSecond;
extern engine::ILTClient* g_pLTClientSecond;
// The copies the scene code reads, set by CheckEngineInterfaces when every checked one is there.
extern engine::ILTClient* g_pSceneLTClient;
extern engine::ILTCommon* g_pSceneLTCommon;
extern engine::ILTPhysics* g_pSceneLTPhysics;
extern engine::ILTModelClient* g_pSceneLTModelClient;

namespace shell {

// 0 when the needed interfaces are there, else LT_NOTINITIALIZED (73) after naming the first missing
// one on the console. Draw primitives, textures and the server are not checked.
engine::LTRESULT CheckEngineInterfaces();

// The name of an engine result code ("<unknown LTRESULT>" for codes without one).
const char* LtResultName(engine::LTRESULT code);

// Prints the code's name and the message and asks the engine to stop; returns the code. Code 0 does
// nothing. A null message is "Unknown error, shutting down ...".
engine::LTRESULT FatalShutdown(engine::LTRESULT code, const char* message);

} // namespace shell
