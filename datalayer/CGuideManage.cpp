#include "datalayer/CGuideManage.h"

void CGuideManage::NotifyGuideEvent(int type, int argument, const char* text) {
    lastEvent_.type = type;
    lastEvent_.argument = argument;
    lastEvent_.hasText = text != nullptr;
    lastEvent_.text = text ? text : "";
}

void CGuideManage::TriggerGuide(int code, int value, int extra) {
    lastTrigger_.type = code;
    lastTrigger_.argument = value;
    lastTrigger_.hasText = false;
    lastTrigger_.text.clear();
}
