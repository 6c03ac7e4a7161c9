/*
 * Converts a trump record to and from its packed byte block and looks up the templates behind it.
 * ToBytes and FromBytes spell out the same offsets separately, so a change to the layout has to be
 * made in both. The template lookups go through the global data template and give null while it is
 * not there.
 */
#include "datalayer/TrumpRecord.h"

#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"

#include "datalayer/ByteReader.h"
#include "datalayer/ByteWriter.h"


TrumpRecord::Bytes TrumpRecord::ToBytes() const {
    Bytes b;
    datalayer::ByteWriter w(b.data(), b.size());
    // Twelve consecutive 32-bit fields fill bytes 0 to 47; the order of this list is the layout,
    // so entry 5, fightValue, lands at 20.
    const std::int32_t head[12] = {reserved0, templateId,     level,       experience,      extraExperience, fightValue,
                                   savvy,     physicalAttack, magicAttack, physicalDefence, magicDefence,    hpRegain};
    for (int i = 0; i < 12; ++i) w.I32(4 * i, head[i]);
    for (int i = 0; i < 5; ++i) w.I32(48 + 4 * i, aptitudes[i]);
    for (int i = 0; i < 3; ++i) w.I32(68 + 4 * i, spells[i]);
    w.I32(80, composeCount);
    w.I32(84, composeLeft);
    // The key takes bytes 88 to 124, which puts lookId at 125 and the end at 129, the size of the
    // block.
    w.Text(88, kKeySize, itemKey);
    w.I32(125, lookId);
    return b;
}

TrumpRecord TrumpRecord::FromBytes(const std::uint8_t* data, std::size_t size) {
    datalayer::ByteReader r(data, size);
    TrumpRecord x;
    // Pointers in the same order as the value list in ToBytes, so that each offset reads back into
    // the field it was written from.
    std::int32_t* head[12] = {&x.reserved0,       &x.templateId,      &x.level,        &x.experience,
                              &x.extraExperience, &x.fightValue,      &x.savvy,        &x.physicalAttack,
                              &x.magicAttack,     &x.physicalDefence, &x.magicDefence, &x.hpRegain};
    for (int i = 0; i < 12; ++i) *head[i] = r.I32(4 * i);
    for (int i = 0; i < 5; ++i) x.aptitudes[i] = r.I32(48 + 4 * i);
    for (int i = 0; i < 3; ++i) x.spells[i] = r.I32(68 + 4 * i);
    x.composeCount = r.I32(80);
    x.composeLeft = r.I32(84);
    x.itemKey = r.Text(88, kKeySize);
    x.lookId = r.I32(125);
    return x;
}

const TrumpTemplate* TrumpRecord::GetTemplate() const {
    return g_pDataTemplate ? g_pDataTemplate->GetTrumpTemplate(templateId) : nullptr;
}

const ItemTemplate* TrumpRecord::GetItemTemplate() const {
    const TrumpTemplate* trump = GetTemplate();
    // The item is reached in two steps, templateId to trump template to itemTemplateId; a miss in
    // the first step ends in null.
    return trump && g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(trump->itemTemplateId) : nullptr;
}
