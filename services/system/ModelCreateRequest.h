// Fills the engine's object-creation record from a model template of the game data.
#pragma once

namespace engine {
struct ObjectCreateRecord;
}
struct ModelTemplate;

// Copies the model file, the eight skins, the render style and the object name of `model` into
// `request`, and sets render styles 2 and 3 to the no-culling skin mesh and the additive style. Each
// text keeps at most 126 characters and is terminated at its 127th byte. A null model changes nothing.
void FillModelCreateRequest(engine::ObjectCreateRecord& request, const ModelTemplate* model);
