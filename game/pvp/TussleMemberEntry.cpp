/*
 * Decodes one 16-byte tussle member record into its four fields, reading each at a fixed byte
 * offset.
 */
#include "game/pvp/TussleMemberEntry.h"

#include "datalayer/ByteReader.h"

TussleMemberEntry TussleMemberEntry::FromBytes(const std::uint8_t (&bytes)[kBytes]) {
    const datalayer::ByteReader r(bytes, kBytes);
    TussleMemberEntry e;
    e.idLow = r.U32(0);
    e.idHigh = r.U32(4);
    e.team = r.I32(8);
    e.state = r.I32(12);
    return e;
}
