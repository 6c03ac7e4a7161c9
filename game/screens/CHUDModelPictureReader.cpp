/*
 * Builds a model picture from its layout element: the shared properties go on first, then the
 * optional Animate and CameraSocket children, and Publish comes last, when the picture is fully
 * set up.
 */
#include "game/screens/CHUDModelPictureReader.h"

#include <cstring>

#include <tinyxml.h>

#include "game/screens/CHUDModelPicture.h"

bool CHUDModelPictureReader::IsType(const TiXmlElement* element) const {
    return element && std::strcmp(element->Value(), kTag) == 0;
}

CHUDWindow* CHUDModelPictureReader::Create(CHUDLayoutProps& props) {
    auto* picture = new CHUDModelPicture(props.parent, props.id, props.rect);
    ApplyCommon(picture, props);
    ShowAndEnable(picture, props);
    if (const TiXmlElement* animate = Child(props, "Animate")) {
        const char* text = animate->GetText();
        // Any text other than exactly "0" turns animation on, and so does an empty Animate
        // element, whose GetText is null.
        picture->SetAnimate(text && std::strcmp(text, "0") == 0 ? 0 : 1);
    }
    if (const TiXmlElement* socket = Child(props, "CameraSocket")) picture->SetCameraSocket(socket->GetText());
    Publish(picture, props);
    return picture;
}
