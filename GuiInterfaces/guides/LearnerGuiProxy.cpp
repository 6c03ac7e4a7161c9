#include "GuiInterfaces/guides/LearnerGuiProxy.h"

LearnerGuiProxy& LearnerGuiProxy_Instance() {
    static LearnerGuiProxy proxy;
    return proxy;
}
