#include "scene/ClientModelSet.h"

ClientModelSet& ClientModelSet_Instance() {
    static ClientModelSet set;
    return set;
}
