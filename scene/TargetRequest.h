// Target selection requests to the server and the searches that choose a world object without a click:
// the next attack target, the nearest object of a name, the nearest object of a world-object kind.
// Candidates around the player are split into those in front of the camera and those behind it, each
// list sorted by distance, nearest first (candidates at equal distances come in no particular order).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/LTMessage.h"
#include "engine/LTResult.h"
#include "scene/WorldObjectEntry.h"

struct TargetCandidate {
    WorldObjectEntry entry;
    float distance = 0.0f;
};
using TargetCandidateList = std::vector<TargetCandidate>;

// Scores a candidate (0 = not wanted) or tests it (non-zero = a match).
using CandidateScorer = int (*)(const TargetCandidate& candidate);

// Writes and sends the target request (engine class 8, send flag 1): the object, then the mode
// (2 select, 0 clear).
engine::LTRESULT SendTargetRequest(engine::HOBJECT object, std::uint32_t mode);

// Gathers the listed objects sharing a bit with the mask within the distance (inclusive) of the player:
// front holds those ahead of the camera's horizontal forward (dot product above 0), back the others.
// Skips the selected target when asked, and team members unless the tussle tracker is enabled. False
// without the player's object or an active camera.
bool CollectTargetCandidates(TargetCandidateList& front, TargetCandidateList& back, std::uint32_t typeMask,
                             bool skipSelected, float maxDistance);

// The character id behind a candidate: a kind-6 world object's owner (type bit 4), the low half of the
// id of a character (type bit 2), else 0.
std::uint32_t CandidateCharacterId(const TargetCandidate& candidate);
// 0 for character id 0; 3 (type bit 4) or 4 with the sociality relations 16 or 64; else 1 or 2.
int ScoreRelation(const TargetCandidate& candidate, std::uint32_t characterId);

// Relation filters: the relation score when the test holds, else 0.
int ScoreTussleEnemy(const TargetCandidate& candidate);
int ScoreNonGangFlagged(const TargetCandidate& candidate);
int ScoreNonClanFlagged(const TargetCandidate& candidate);
int ScoreGangFlagged(const TargetCandidate& candidate);
int ScoreNonGangHighPk(const TargetCandidate& candidate);
int ScoreNonClanHighPk(const TargetCandidate& candidate);
int ScoreGangHighPk(const TargetCandidate& candidate);
int ScoreNonGangMarked(const TargetCandidate& candidate);
int ScoreNonClanMarked(const TargetCandidate& candidate);
int ScoreGangMarked(const TargetCandidate& candidate);
int ScoreNonGangPlain(const TargetCandidate& candidate);
int ScoreNonClanPlain(const TargetCandidate& candidate);
int ScorePlain(const TargetCandidate& candidate);

// A world object of kind 3, 4 or 5 that may be targeted (type bit 4).
int IsFallbackAttackTarget(const TargetCandidate& candidate);

// The best score above 0 of each list (the first wins among equals); front's unless back's is higher.
std::uint64_t PickBestScored(const TargetCandidateList& front, const TargetCandidateList& back, CandidateScorer scorer);
// The first match of front, else of back; 0 when none.
std::uint64_t FindFirstMatch(const TargetCandidateList& front, const TargetCandidateList& back,
                             CandidateScorer predicate);
// The first match of each list; the nearer of the two (front on a tie); 0 when none.
std::uint64_t FindNearerMatch(const TargetCandidateList& front, const TargetCandidateList& back,
                              CandidateScorer predicate);
// The first candidate of front, then of back, whose relation record has exactly the name and which may
// be interacted with.
std::uint64_t FindFirstByName(const TargetCandidateList& front, const TargetCandidateList& back,
                              const std::string& name);

// The server id of the next attack target (by the player's PK mode), 0 when none.
std::uint64_t FindNextAttackTarget();
// The nearest interactable scene object of that name within 500 units; 0 when none.
std::uint64_t FindCloseObjectByName(const std::string& name);
// A world object of that kind within 2000 units (kind 1: the nearer of front's and back's first); 0
// when none.
std::uint64_t FindCloseObjectOfKind(std::uint8_t kind);
