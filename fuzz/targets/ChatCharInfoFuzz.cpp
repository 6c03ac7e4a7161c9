// The character information of 314 as the chat server sends it: the block is read (its three names
// within their fixed fields) and written as the system line, which parses again and carries no name
// beyond its field.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <tinyxml.h>

#include "datalayer/GameData.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/SampleDataHost.h"
#include "game/chat/ChatCharInfoRecord.h"
#include "GuiInterfaces/chat/ChatManager.h"
#include "host/BitMessage.h"
#include "platform/Log.h"
#include "platform/XmlParseText.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::SetLogSink([](const std::string&) {});
    InitDataTemplateWithHost(".xds", std::make_shared<fuzz::SampleDataHost>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::MessageReader* reader = host::NewMessageReader(data, size * 8);
    const ChatCharInfoRecord record = ChatCharInfoRecord::Read(*reader);
    reader->Release();
    if (record.name.size() > ChatCharInfoRecord::kNameBytes || record.gangName.size() > ChatCharInfoRecord::kGangBytes ||
        record.familyName.size() > ChatCharInfoRecord::kFamilyBytes)
        std::abort();
    // A block cut short reads as a whole one of zeros.
    const std::string name = size >= ChatCharInfoRecord::kBytes ? ChatCharInfoRecord::FromBytes(data, size).name : "";
    if (name != record.name) std::abort();
    std::string markup;
    if (ChatManager::ShowCharInfo(markup, record)) {
        TiXmlDocument document;
        document.Parse(platform::XmlParseText(markup).c_str(), nullptr, TIXML_ENCODING_UTF8);
        if (document.Error() || !document.FirstChildElement("Content")) std::abort();
    }
    return 0;
}
