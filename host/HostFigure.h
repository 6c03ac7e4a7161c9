// How the host shows a model made from a model file: it reads no model files, so such a model is a
// figure facing whoever looks at it, its shape taken from the kind of model the file's folder holds: a
// beast standing sideways for a pet ("Pet"), a round treasure on a handle for a trump's look ("Trump"),
// and a person standing upright (head, body, arms and legs) for any other. Its colour comes from the file's
// base name, so two models of different files tell apart; its size is its shape's width and height in
// world units times the model's scale. It has the socket "Camera", kCameraDistance units in front of its
// middle (towards -z), where a model picture's camera sits to show the whole figure.
// The object lists draw figures (model pictures, the HUD effects); the world's camera renders do not.
#pragma once

#include <string>

#include "host/SpanRasteriser.h"

namespace host {

struct HostObject;
class SoftwareFramebuffer;

class HostFigure {
public:
    enum class Shape { kPerson, kBeast, kTreasure };
    // A person's size; a beast is kBeastWidth x kBeastHeight, a treasure kTreasureWidth x kHeight.
    static constexpr float kHeight = 180.0f;
    static constexpr float kWidth = 80.0f;
    static constexpr float kBeastWidth = 200.0f;
    static constexpr float kBeastHeight = 120.0f;
    static constexpr float kTreasureWidth = 140.0f;
    static constexpr float kCameraDistance = 1400.0f;
    static constexpr const char* kCameraSocket = "Camera";

    // Whether the object is drawn as a figure: a model (object type 1) with a file name and no marker colour.
    static bool IsFigure(const HostObject& object);
    // Adds the figure's "Camera" socket unless the object has one of that name.
    static void GiveSockets(HostObject& object);
    // The body colour for a model file (any folder, extension and letter case give the same colour).
    static Rgba Colour(const std::string& fileName);
    // The shape for a model file: by the name of the folder it lies in, in any letter case.
    static Shape ShapeOf(const std::string& fileName);
    // Draws the figure centred on the screen point (x, y), unitsX and unitsY pixels to a world unit;
    // true when any of it lies within the clip rectangle (left, top, right, bottom: pixels, ends excluded).
    static bool Draw(SoftwareFramebuffer& frame, const HostObject& object, float x, float y, float unitsX,
                     float unitsY, const float clip[4]);
};

} // namespace host
