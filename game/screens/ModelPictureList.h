// Every model picture of the process, in the order they were made: rendered once per frame, their
// render targets released when the device is lost, and a removed engine object forgotten.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/LTTypes.h"

class CHUDModelPicture;

class ModelPictureList {
public:
    // 0 when the picture is already listed.
    int Add(CHUDModelPicture* picture);
    // 1 when the picture was listed (its first entry goes, order kept).
    int Remove(CHUDModelPicture* picture);
    // Renders every picture visible with all its parents; the effects of a model shown by several
    // pictures advance once per pass.
    void RenderAll(float frameTime);
    void ReleaseAll();
    void DropModel(engine::HOBJECT object);
    const std::vector<CHUDModelPicture*>& Pictures() const { return pictures_; }

private:
    std::vector<CHUDModelPicture*> pictures_;
};

ModelPictureList& ModelPictureList_Instance();
