// The guide book's tables: VIP card types, help topics and the topics' texts.
#include <string>

#include "datalayer/CDataTemplate.h"
#include "datalayer/DataHost.h"
#include "datalayer/TemplateKeys.h"
#include "datalayer/TemplateTableLoad.h"

using datalayer::CheckList, datalayer::Key32, datalayer::KeyById;

namespace {

// Loads VIP card types, help topics and help texts, and finds cards and texts by id. The topics
// are also offered as a list of pointers into their table, in row order, for showing them in
// sequence. That list ties the steps together: a load first clears everything, then fills the
// tables, and takes the topics' addresses last.
const datalayer::XdsRecordReader<VipCardTemplate>& VipCardReader() {
    using T = VipCardTemplate;
    static const datalayer::XdsRecordReader<T> r{{"id", &T::id, true},
                                      {"name", &T::name},
                                      {"termDays", &T::termDays},
                                      {"itemIds", &T::itemIds},
                                      {"itemCounts", &T::itemCounts}};
    return r;
}

// Ids and counts are held to the same kItemCount, as the two lists describe the same items. The
// second list is not looked at once the first has failed.
bool CheckVipCard(const VipCardTemplate& t, std::string& reason) {
    return CheckList("itemIds", t.itemIds, VipCardTemplate::kItemCount, reason) &&
           CheckList("itemCounts", t.itemCounts, VipCardTemplate::kItemCount, reason);
}

const datalayer::XdsRecordReader<HelpTopic>& HelpTopicReader() {
    using T = HelpTopic;
    static const datalayer::XdsRecordReader<T> r{{"id", &T::id, true}, {"catalog", &T::catalogId}, {"caption", &T::caption}};
    return r;
}

const datalayer::XdsRecordReader<HelpTextRecord>& HelpTextReader() {
    using T = HelpTextRecord;
    static const datalayer::XdsRecordReader<T> r{{"id", &T::id, true}, {"text", &T::text}};
    return r;
}

} // namespace

void CDataTemplate::LoadGuideBookTables(datalayer::DataHost& host, const std::string& dir, const std::string& ext) {
    // The kinds are optional: a client without them has no VIP cards and no help topics, and says nothing
    // about it.
    ClearGuideBookTables();
    vipCards_.LoadOptional(host, dir, "VipCard", ext, VipCardReader(), &KeyById<VipCardTemplate>, &CheckVipCard);
    helpTopics_.LoadOptional(host, dir, "HelpTopic", ext, HelpTopicReader(), &KeyById<HelpTopic>);
    helpTexts_.LoadOptional(host, dir, "HelpText", ext, HelpTextReader(), &KeyById<HelpTextRecord>);
    // Runs after the topics are loaded, since the addresses must be those of the final rows. It
    // appends, and relies on the clear at the top of the load to have emptied the list; otherwise
    // a reload would list topics twice.
    for (const HelpTopic& topic : helpTopics_.Rows()) helpTopicList_.push_back(&topic);
}

void CDataTemplate::ClearGuideBookTables() {
    vipCards_.Clear();
    // The pointers go before the rows they point to, so the list is not left referring to dropped
    // topics.
    helpTopicList_.clear();
    helpTopics_.Clear();
    helpTexts_.Clear();
}

const VipCardTemplate* CDataTemplate::GetVipCardTemplate(std::int32_t cardType) const {
    return vipCards_.Find(Key32(cardType));
}

// Tells a missing text (null) from an empty one (an empty string). The pointer is borrowed from
// the loaded record and ends with it.
const char* CDataTemplate::GetHelpText(std::int32_t helpId) const {
    const HelpTextRecord* r = helpTexts_.Find(Key32(helpId));
    return r ? r->text.c_str() : nullptr;
}
