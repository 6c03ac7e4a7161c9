/*
 * Copies the texts of a model template into the fixed-size name fields of an engine creation
 * record. Fields not named here keep what the caller put there.
 */
#include "services/system/ModelCreateRequest.h"

#include <cstring>

#include "datalayer/ModelTemplate.h"
#include "engine/ObjectCreateRecord.h"

namespace {

constexpr std::size_t kMaxCopied = 126;
constexpr const char* kNoCullingStyle = "RS\\SKINMESH_NOCULLING.LTB";
constexpr const char* kAdditiveStyle = "rs\\Addtive.ltb";

void CopyName(char (&field)[engine::ObjectCreateRecord::kNameLength], const char* text) {
    // strncpy writes no terminator when the text has 126 characters or more, so the next line sets
    // one; the field must therefore hold at least 127 bytes.
    std::strncpy(field, text, kMaxCopied);
    field[kMaxCopied] = '\0';
}

} // namespace

void FillModelCreateRequest(engine::ObjectCreateRecord& request, const ModelTemplate* model) {
    if (model == nullptr) return;
    CopyName(request.fileNames[0], model->modelFile.c_str());
    for (int i = 0; i < ModelTemplate::kSkinCount; ++i) CopyName(request.textureNames[i], model->Skin(i).c_str());
    CopyName(request.renderStyleNames[0], model->renderStyle.c_str());
    CopyName(request.renderStyleNames[1], kNoCullingStyle);
    CopyName(request.renderStyleNames[2], kAdditiveStyle);
    CopyName(request.extraName, model->objectName.c_str());
}
