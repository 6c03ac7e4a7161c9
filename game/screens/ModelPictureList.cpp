#include "game/screens/ModelPictureList.h"

ModelPictureList& ModelPictureList_Instance() {
    static ModelPictureList list;
    return list;
}
