// The game data layer as the shell sees it: the two module functions, the exported singletons and
// the message intake. Every singleton exists (empty) from the moment the library loads; after
// InitDataTemplate the templates are loaded; after FreeDataTemplate every pointer is null until the
// next InitDataTemplate. Callers test a pointer before use and do nothing when it is null.
#pragma once

#include <cstdint>
#include <memory>

// The singletons' classes: a source includes the header of each one it uses.
class CActivityDAO;
class CBuffSpec;
class CBusinessSpec;
class CCharListInfoSpec;
class CChatSpec;
class CClanSpec;
class CCurrencyManageSpec;
class CDAOBee;
class CDAOFriendPresent;
class CDAOMail;
class CDAOPVPRevenge;
class CDAOPartner;
class CDAORefine;
class CDataTemplate;
class CGameStatusManage;
class CGangSpec;
class CGangStorageDAO;
class CGuideManage;
class CGuildBattleSpec;
class CGuildChallengeSpec;
class CHonorSpec;
class CItemDAO;
class CJugdeSpec;
class CLaborageSpec;
class CLoginSpec;
class CMakeItemSpec;
class CMakeMaterialSpec;
class CMallFittingSpec;
class CMapInstanceDAO;
class CMiscSpec;
class CMissionManage;
class CNpcSpec;
class CPVPContestDAO;
class CPlayerViewSpec;
class CQuizSpec;
class CReputationSpec;
class CRouletteSpec;
class CSaleAgentSpec;
class CServerObjectMgr;
class CShopManage;
class CShortcutSpec;
class CSocialitySpec;
class CSpellSpec;
class CStallSpec;
class CSystemInfoSpec;
class CTeamManage;
class CTitelSpec;
class CTrumpSpec;
class CWorldInfoSpec;

namespace engine {
class ILTClient;
class ILTCommon;
class MessageReader;
} // namespace engine

namespace datalayer {
class DataHost;
}

// Loads the data files ("Data\<Kind><extension>" of the client folder, read through the client's
// resource files). A null or empty extension means ".xds". Always answers 1.
int InitDataTemplate(const char* extension, engine::ILTClient* client);
// The same with any file source (tests, tools, the host's own start-up).
int InitDataTemplateWithHost(const char* extension, std::shared_ptr<datalayer::DataHost> host);
// Frees every record and template and sets every singleton pointer to null.
void FreeDataTemplate();
// Drops every record the messages brought and keeps the data files as loaded: the record holders are made
// anew over the same templates (the chat's bulletins read again). For runs of many message sequences on one
// loading (the fuzz targets). Nothing before InitDataTemplate.
void ForgetDataLayerRecords();

// The engine's common interface, through which the data layer makes the messages it sends to the
// server. Optional: without it, operations that would send log a refusal instead.
void DataLayerSetCommon(engine::ILTCommon* common);

// Message intake: the shell calls it with every game message (the reader standing after the game
// message id) before dispatching the message to its own handlers, then rewinds the reader. True when the
// intake read past the payload's end (a message cut short, which the records did not take).
bool DataLayerApply(std::uint32_t messageId, engine::MessageReader* payload);

// The file source in use (null before InitDataTemplate and after FreeDataTemplate).
datalayer::DataHost* DataLayerHost();

extern CActivityDAO* g_pActivityDao;
extern CBuffSpec* g_pBuffSpec;
extern CBusinessSpec* g_pBusinessSpec;
extern CCharListInfoSpec* g_pCharListInfoSpec;
extern CChatSpec* g_pChatSpec;
extern CClanSpec* g_pClanSpec;
extern CCurrencyManageSpec* g_pCurrencyManageSpec;
extern CDAOBee* g_pDaoBee;
extern CDAOPartner* g_pDaoFellow;
extern CDAORefine* g_pDaoFellowRefine;
extern CDAOFriendPresent* g_pDaoFriendPresent;
extern CDAOMail* g_pDaoMail;
extern CDAOPVPRevenge* g_pDAOPVPRevenge;
extern CDataTemplate* g_pDataTemplate;
extern CGameStatusManage* g_pGameStatusSpec;
extern CGangSpec* g_pGangSpec;
extern CGangStorageDAO* g_pGangStorageDAO;
extern CGuideManage* g_pGuideManage;
extern CGuildBattleSpec* g_pGuildBattleSpec;
extern CGuildChallengeSpec* g_pGuildChallengeSpec;
extern CHonorSpec* g_pHonorSpec;
extern CItemDAO* g_pItemDAO;
extern CJugdeSpec* g_pJugdeSpec;
extern CLaborageSpec* g_pLaborageSpec;
extern CLoginSpec* g_pLoginSpec;
extern CMakeItemSpec* g_pMakeItemSpec;
extern CMakeMaterialSpec* g_pMakeMaterialSpec;
extern CMallFittingSpec* g_pMallFittingSpec;
extern CMapInstanceDAO* g_pMapInstanceDao;
extern CMiscSpec* g_pMiscSpec;
extern CMissionManage* g_pMissionManage;
extern CNpcSpec* g_pNpcSpec;
extern CPVPContestDAO* g_pPVPContestDao;
extern CPlayerViewSpec* g_pPlayerViewSpec;
extern CQuizSpec* g_pQuizSpec;
extern CReputationSpec* g_pRequtationSpec;
extern CRouletteSpec* g_pRouletteSpec;
extern CSaleAgentSpec* g_pSaleAgentSpec;
extern CServerObjectMgr* g_pServerObjectMgr;
extern CShopManage* g_pShopManage;
extern CShortcutSpec* g_pShortcutSpec;
extern CSocialitySpec* g_pSocialitySpec;
extern CSpellSpec* g_pSpellSpec;
extern CStallSpec* g_pStallSpec;
extern CSystemInfoSpec* g_pSystemInfoSpec;
extern CTeamManage* g_pTeamManage;
extern CTitelSpec* g_pTitelSpec;
extern CTrumpSpec* g_pTrumpSpec;
extern CWorldInfoSpec* g_pWorldInfoSpec;
