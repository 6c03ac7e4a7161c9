// The console variables the shell registers at start-up, and the switch tests that read them.
#pragma once

#include "shell/ConsoleVariable.h"

extern ConsoleVariable g_cvConnectToServer;
extern ConsoleVariable g_cvEditAStar;
extern ConsoleVariable g_cvShowHeightMap;
extern ConsoleVariable g_cvHeightMapGridSize;
extern ConsoleVariable g_cvRenderAStar;
extern ConsoleVariable g_cvFindSceneAsset;
extern ConsoleVariable g_cvHarrierLogin;
extern ConsoleVariable g_cvShowComposeTex;
extern ConsoleVariable g_cvDrawFont;
extern ConsoleVariable g_cvDrawFontMode;
extern ConsoleVariable g_cvShowFontTex;
extern ConsoleVariable g_cvShowFontTexID;
extern ConsoleVariable g_cvShowFontTexIndex;
extern ConsoleVariable g_cvHUDWire;
extern ConsoleVariable g_cvNavMesh;
extern ConsoleVariable g_cvFarZ;
extern ConsoleVariable g_cvFogNearZ;
extern ConsoleVariable g_cvFogFarZ;
extern ConsoleVariable g_cvLowFogNearZ;
extern ConsoleVariable g_cvLowFogFarZ;
extern ConsoleVariable g_cvLowFarZ;
extern ConsoleVariable g_cvMidFogNearZ;
extern ConsoleVariable g_cvMidFogFarZ;
extern ConsoleVariable g_cvMidFarZ;
extern ConsoleVariable g_cvHighFogNearZ;
extern ConsoleVariable g_cvHighFogFarZ;
extern ConsoleVariable g_cvHighFarZ;
extern ConsoleVariable g_cvFindPathMode;
extern ConsoleVariable g_cvFlyPathDebug;
extern ConsoleVariable g_cvFlyPath;
extern ConsoleVariable g_cvDrawUI;
extern ConsoleVariable g_cvDrawHeadUI;
extern ConsoleVariable g_cvOtherPlayerNum;
extern ConsoleVariable g_cvOtherPlayerHighNum;
extern ConsoleVariable g_cvOtherPlayerMidNum;
extern ConsoleVariable g_cvOtherPlayerLowNum;
extern ConsoleVariable g_cvNpcNum;
extern ConsoleVariable g_cvNpcHighNum;
extern ConsoleVariable g_cvNpcMidNum;
extern ConsoleVariable g_cvNpcLowNum;
extern ConsoleVariable g_cvFontUpdateFreq;
extern ConsoleVariable g_cvDefaultFont;

// Registers the 42 variables in their fixed order with the client interface; results are ignored.
void RegisterConsoleVariables();
// Makes every variable unusable: the module's tear-down, before the client interface goes away.
void ForgetConsoleVariables();

// True when the variable is usable and its value is above 0.
bool IsRenderAStarEnabled();
bool IsShowHeightMapEnabled();
bool IsFlyPathEnabled();
