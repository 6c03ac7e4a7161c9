/*
 * Defines the shell's console variables and a table that pairs all but one of them with an engine
 * name and a numeric default. Registering and forgetting both walk that table and then handle
 * g_cvDefaultFont, whose default is a text, separately. The switch tests at the end read single
 * variables through one shared helper.
 */
#include "shell/ConsoleVariables.h"

#include "shell/EngineInterfaces.h"

// Each record starts with no client and no handle, so reading one before RegisterConsoleVariables
// gives the caller's fallback.
ConsoleVariable g_cvConnectToServer;
ConsoleVariable g_cvEditAStar;
ConsoleVariable g_cvShowHeightMap;
ConsoleVariable g_cvHeightMapGridSize;
ConsoleVariable g_cvRenderAStar;
ConsoleVariable g_cvFindSceneAsset;
ConsoleVariable g_cvHarrierLogin;
ConsoleVariable g_cvShowComposeTex;
ConsoleVariable g_cvDrawFont;
ConsoleVariable g_cvDrawFontMode;
ConsoleVariable g_cvShowFontTex;
ConsoleVariable g_cvShowFontTexID;
ConsoleVariable g_cvShowFontTexIndex;
ConsoleVariable g_cvHUDWire;
ConsoleVariable g_cvNavMesh;
ConsoleVariable g_cvFarZ;
ConsoleVariable g_cvFogNearZ;
ConsoleVariable g_cvFogFarZ;
ConsoleVariable g_cvLowFogNearZ;
ConsoleVariable g_cvLowFogFarZ;
ConsoleVariable g_cvLowFarZ;
ConsoleVariable g_cvMidFogNearZ;
ConsoleVariable g_cvMidFogFarZ;
ConsoleVariable g_cvMidFarZ;
ConsoleVariable g_cvHighFogNearZ;
ConsoleVariable g_cvHighFogFarZ;
ConsoleVariable g_cvHighFarZ;
ConsoleVariable g_cvFindPathMode;
ConsoleVariable g_cvFlyPathDebug;
ConsoleVariable g_cvFlyPath;
ConsoleVariable g_cvDrawUI;
ConsoleVariable g_cvDrawHeadUI;
ConsoleVariable g_cvOtherPlayerNum;
ConsoleVariable g_cvOtherPlayerHighNum;
ConsoleVariable g_cvOtherPlayerMidNum;
ConsoleVariable g_cvOtherPlayerLowNum;
ConsoleVariable g_cvNpcNum;
ConsoleVariable g_cvNpcHighNum;
ConsoleVariable g_cvNpcMidNum;
ConsoleVariable g_cvNpcLowNum;
ConsoleVariable g_cvFontUpdateFreq;
// Not in the table below, so both functions that walk the table have to name it themselves.
ConsoleVariable g_cvDefaultFont;

namespace {

// One table row: the record to fill, the name the engine knows it by, and the value used if the
// engine has no such variable yet.
struct Registration {
    ConsoleVariable* variable;
    const char* name;
    float defaultValue;
};

// Rows are registered from top to bottom. A new numeric variable needs a row here as well as its
// definition above; without the row it is never initialised and stays unusable.
const Registration kRegistrations[] = {
    {&g_cvConnectToServer, "connect_to_server", 1.0f},
    {&g_cvEditAStar, "EditAStar", 0.0f},
    {&g_cvShowHeightMap, "ShowHeightMap", 0.0f},
    {&g_cvHeightMapGridSize, "HeightMapGridSize", 512.0f},
    {&g_cvRenderAStar, "RenderAStar", 0.0f},
    {&g_cvFindSceneAsset, "FindSceneAsset", 0.0f},
    {&g_cvHarrierLogin, "HarrierLogin", 0.0f},
    {&g_cvShowComposeTex, "ShowComposeTex", 0.0f},
    {&g_cvDrawFont, "DrawFont", 1.0f},
    {&g_cvDrawFontMode, "DrawFontMode", 1.0f},
    {&g_cvShowFontTex, "ShowFontTex", 0.0f},
    {&g_cvShowFontTexID, "ShowFontTexID", 0.0f},
    {&g_cvShowFontTexIndex, "ShowFontTexIndex", 0.0f},
    {&g_cvHUDWire, "HUDWire", 0.0f},
    {&g_cvNavMesh, "NavMesh", 0.0f},
    {&g_cvFarZ, "FarZ", 11000.0f},
    {&g_cvFogNearZ, "FogNearZ", 11000.0f},
    {&g_cvFogFarZ, "FogFarZ", 11000.0f},
    {&g_cvLowFogNearZ, "LowFogNearZ", 5000.0f},
    {&g_cvLowFogFarZ, "LowFogFarZ", 15000.0f},
    {&g_cvLowFarZ, "LowFarZ", 15000.0f},
    {&g_cvMidFogNearZ, "MidFogNearZ", 5000.0f},
    {&g_cvMidFogFarZ, "MidFogFarZ", 30000.0f},
    {&g_cvMidFarZ, "MidFarZ", 30000.0f},
    {&g_cvHighFogNearZ, "HighFogNearZ", 11000.0f},
    {&g_cvHighFogFarZ, "HighFogFarZ", 50000.0f},
    {&g_cvHighFarZ, "HighFarZ", 50000.0f},
    {&g_cvFindPathMode, "FindPathMode", 0.0f},
    {&g_cvFlyPathDebug, "FlyPathDebug", 0.0f},
    {&g_cvFlyPath, "FlyPath", 0.0f},
    {&g_cvDrawUI, "DrawUI", 1.0f},
    {&g_cvDrawHeadUI, "DrawHeadUI", 1.0f},
    {&g_cvOtherPlayerNum, "OtherPlayerNum", 100.0f},
    {&g_cvOtherPlayerHighNum, "OtherPlayerHighNum", 100.0f},
    {&g_cvOtherPlayerMidNum, "OtherPlayerMidNum", 30.0f},
    {&g_cvOtherPlayerLowNum, "OtherPlayerLowNum", 15.0f},
    {&g_cvNpcNum, "NpcNum", 100.0f},
    {&g_cvNpcHighNum, "NpcHighNum", 100.0f},
    {&g_cvNpcMidNum, "NpcMidNum", 30.0f},
    {&g_cvNpcLowNum, "NpcLowNum", 15.0f},
    {&g_cvFontUpdateFreq, "FontUpdateFreq", 30.0f},
};

// Zero and negative values count as off, while a fraction such as 0.5 counts as on. An unusable
// variable is off too.
bool IsAboveZero(const ConsoleVariable& variable) {
    return variable.IsUsable() && variable.GetFloat(0.0f) > 0.0f;
}

} // namespace

void RegisterConsoleVariables() {
    // The null text makes Init format the number, so FarZ is created as "11000.000000". A variable
    // the engine already knows keeps its current value, and the default is ignored.
    for (const Registration& r : kRegistrations) r.variable->Init(g_pLTClient, r.name, nullptr, r.defaultValue);
    // The text is given, so the 0.0f is never used.
    g_cvDefaultFont.Init(g_pLTClient, "DefaultFont", "Simsun.ttc", 0.0f);
}

void ForgetConsoleVariables() {
    // Drops the stored client pointers, so later reads give fallbacks instead of calling into an
    // interface that is gone. Names stay, and registering again makes the records usable once
    // more.
    for (const Registration& r : kRegistrations) r.variable->Forget();
    g_cvDefaultFont.Forget();
}

// The registered default is 0, so this stays false until something sets the variable above zero.
bool IsRenderAStarEnabled() {
    return IsAboveZero(g_cvRenderAStar);
}

bool IsShowHeightMapEnabled() {
    return IsAboveZero(g_cvShowHeightMap);
}

// Reads FlyPath only; FlyPathDebug is a separate variable and has no influence here.
bool IsFlyPathEnabled() {
    return IsAboveZero(g_cvFlyPath);
}
