#include "game/pvp/PvpStandInfo.h"

#include "datalayer/ByteReader.h"

PvpStandInfo PvpStandInfo::FromBytes(const std::uint8_t (&bytes)[kBytes]) {
    const datalayer::ByteReader r(bytes, kBytes);
    PvpStandInfo s;
    s.range = r.I32(0);
    s.band = r.I32(4);
    s.position = r.I32(8);
    s.gangA = r.I32(12);
    s.gangB = r.I32(16);
    s.arrowStage = r.I32(20);
    s.cursorHidden = r.I32(24);
    // Kept terminated within the field, even when the server fills it to the last byte.
    s.nameA = r.Text(28, kNameBytes - 1);
    s.nameB = r.Text(64, kNameBytes - 1);
    return s;
}
