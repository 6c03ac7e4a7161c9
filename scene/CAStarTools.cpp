#include "scene/CAStarTools.h"

CAStarTools& CAStarTools_Instance() {
    static CAStarTools tools;
    return tools;
}
