/*
 * Holds the one shared label system, built on first use.
 */
#include "game/guides/GuideLabelSystem.h"

GuideLabelSystem& GuideLabelSystem_Instance() {
    static GuideLabelSystem system;
    return system;
}

void InitGuideSystem() {
    GuideLabelSystem_Instance().Init();
}
