/*
 * Keeps the list of model pictures and runs the passes over it: rendering, release on device loss
 * and forgetting a model. Each pass walks a copy, because the calls it makes may change the list.
 */
#include "game/screens/ModelPictureList.h"

#include <algorithm>

#include "game/screens/CHUDModelPicture.h"

ModelPictureList& ModelPictureList_Instance() {
    static ModelPictureList list;
    return list;
}

int ModelPictureList::Add(CHUDModelPicture* picture) {
    if (std::find(pictures_.begin(), pictures_.end(), picture) != pictures_.end()) return 0;
    pictures_.push_back(picture);
    return 1;
}

int ModelPictureList::Remove(CHUDModelPicture* picture) {
    const auto it = std::find(pictures_.begin(), pictures_.end(), picture);
    if (it == pictures_.end()) return 0;
    pictures_.erase(it);
    return 1;
}

void ModelPictureList::RenderAll(float frameTime) {
    // A stable copy: a render may run script that makes or destroys pictures.
    const std::vector<CHUDModelPicture*> pictures = pictures_;
    std::vector<engine::HOBJECT> seen;
    for (CHUDModelPicture* picture : pictures) {
        // The live list is searched before the copied pointer is used, so a picture removed
        // earlier in the pass is skipped and never dereferenced.
        if (!picture || std::find(pictures_.begin(), pictures_.end(), picture) == pictures_.end()) continue;
        if (!picture->IsVisibleInTree()) continue;
        const engine::HOBJECT model = picture->GetModel();
        // The first picture of a model in the pass updates its effects: for models A, B, A the
        // flags are true, true, false.
        const bool updateEffects = std::find(seen.begin(), seen.end(), model) == seen.end();
        picture->RenderModel(updateEffects, frameTime);
        seen.push_back(model);
    }
}

void ModelPictureList::ReleaseAll() {
    const std::vector<CHUDModelPicture*> pictures = pictures_;
    for (CHUDModelPicture* picture : pictures)
        if (picture) picture->OnDeviceLost();
}

void ModelPictureList::DropModel(engine::HOBJECT object) {
    const std::vector<CHUDModelPicture*> pictures = pictures_;
    for (CHUDModelPicture* picture : pictures)
        if (picture && picture->GetModel() == object) picture->SetModel(engine::kNullObject, true);
}
