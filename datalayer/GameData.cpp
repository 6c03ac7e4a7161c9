/*
 * Owns the data layer's record objects and runs their shared lifetime: it builds them, connects
 * them to the message intake, loads the data files and tears everything down. The objects are
 * first built when the library loads; initialisation then supplies a host and fills the templates
 * and chat data from it. From then on game messages pass through one intake to the handlers the
 * objects registered. Records can be dropped and rebuilt while the loaded templates stay, and a
 * full free leaves null pointers from which a later initialisation starts again.
 */
#include "datalayer/GameData.h"
#include "datalayer/CActivityDAO.h"
#include "datalayer/CBuffSpec.h"
#include "datalayer/CBusinessSpec.h"
#include "datalayer/CCharListInfoSpec.h"
#include "datalayer/CChatSpec.h"
#include "datalayer/CClanSpec.h"
#include "datalayer/CCurrencyManageSpec.h"
#include "datalayer/CDAOBee.h"
#include "datalayer/CDAOFriendPresent.h"
#include "datalayer/CDAOMail.h"
#include "datalayer/CDAOPVPRevenge.h"
#include "datalayer/CDAOPartner.h"
#include "datalayer/CDAORefine.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CGameStatusManage.h"
#include "datalayer/CGangSpec.h"
#include "datalayer/CGangStorageDAO.h"
#include "datalayer/CGuideManage.h"
#include "datalayer/CGuildBattleSpec.h"
#include "datalayer/CGuildChallengeSpec.h"
#include "datalayer/CHonorSpec.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CJugdeSpec.h"
#include "datalayer/CLaborageSpec.h"
#include "datalayer/CLoginSpec.h"
#include "datalayer/CMakeItemSpec.h"
#include "datalayer/CMakeMaterialSpec.h"
#include "datalayer/CMallFittingSpec.h"
#include "datalayer/CMapInstanceDAO.h"
#include "datalayer/CMiscSpec.h"
#include "datalayer/CMissionManage.h"
#include "datalayer/CNpcSpec.h"
#include "datalayer/CPVPContestDAO.h"
#include "datalayer/CPlayerViewSpec.h"
#include "datalayer/CQuizSpec.h"
#include "datalayer/CReputationSpec.h"
#include "datalayer/CRouletteSpec.h"
#include "datalayer/CSaleAgentSpec.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CShopManage.h"
#include "datalayer/CShortcutSpec.h"
#include "datalayer/CSocialitySpec.h"
#include "datalayer/CSpellSpec.h"
#include "datalayer/CStallSpec.h"
#include "datalayer/CSystemInfoSpec.h"
#include "datalayer/CTeamManage.h"
#include "datalayer/CTitelSpec.h"
#include "datalayer/CTrumpSpec.h"
#include "datalayer/CWorldInfoSpec.h"

#include <string>

#include "datalayer/DataHost.h"
#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/EngineDataHost.h"
#include "engine/LTMessage.h"

// These pointers are null before any constructor runs, and CreateSingletons relies on that to tell
// what is still to be built. A new record class needs an entry here, in CreateSingletons and in
// DestroySingletons, plus a registration if it takes messages. Some names differ from their class:
// g_pDaoFellow holds a CDAOPartner.
CActivityDAO* g_pActivityDao = nullptr;
CBuffSpec* g_pBuffSpec = nullptr;
CBusinessSpec* g_pBusinessSpec = nullptr;
CCharListInfoSpec* g_pCharListInfoSpec = nullptr;
CChatSpec* g_pChatSpec = nullptr;
CClanSpec* g_pClanSpec = nullptr;
CCurrencyManageSpec* g_pCurrencyManageSpec = nullptr;
CDAOBee* g_pDaoBee = nullptr;
CDAOPartner* g_pDaoFellow = nullptr;
CDAORefine* g_pDaoFellowRefine = nullptr;
CDAOFriendPresent* g_pDaoFriendPresent = nullptr;
CDAOMail* g_pDaoMail = nullptr;
CDAOPVPRevenge* g_pDAOPVPRevenge = nullptr;
CDataTemplate* g_pDataTemplate = nullptr;
CGameStatusManage* g_pGameStatusSpec = nullptr;
CGangSpec* g_pGangSpec = nullptr;
CGangStorageDAO* g_pGangStorageDAO = nullptr;
CGuideManage* g_pGuideManage = nullptr;
CGuildBattleSpec* g_pGuildBattleSpec = nullptr;
CGuildChallengeSpec* g_pGuildChallengeSpec = nullptr;
CHonorSpec* g_pHonorSpec = nullptr;
CItemDAO* g_pItemDAO = nullptr;
CJugdeSpec* g_pJugdeSpec = nullptr;
CLaborageSpec* g_pLaborageSpec = nullptr;
CLoginSpec* g_pLoginSpec = nullptr;
CMakeItemSpec* g_pMakeItemSpec = nullptr;
CMakeMaterialSpec* g_pMakeMaterialSpec = nullptr;
CMallFittingSpec* g_pMallFittingSpec = nullptr;
CMapInstanceDAO* g_pMapInstanceDao = nullptr;
CMiscSpec* g_pMiscSpec = nullptr;
CMissionManage* g_pMissionManage = nullptr;
CNpcSpec* g_pNpcSpec = nullptr;
CPVPContestDAO* g_pPVPContestDao = nullptr;
CPlayerViewSpec* g_pPlayerViewSpec = nullptr;
CQuizSpec* g_pQuizSpec = nullptr;
CReputationSpec* g_pRequtationSpec = nullptr;
CRouletteSpec* g_pRouletteSpec = nullptr;
CSaleAgentSpec* g_pSaleAgentSpec = nullptr;
CServerObjectMgr* g_pServerObjectMgr = nullptr;
CShopManage* g_pShopManage = nullptr;
CShortcutSpec* g_pShortcutSpec = nullptr;
CSocialitySpec* g_pSocialitySpec = nullptr;
CSpellSpec* g_pSpellSpec = nullptr;
CStallSpec* g_pStallSpec = nullptr;
CSystemInfoSpec* g_pSystemInfoSpec = nullptr;
CTeamManage* g_pTeamManage = nullptr;
CTitelSpec* g_pTitelSpec = nullptr;
CTrumpSpec* g_pTrumpSpec = nullptr;
CWorldInfoSpec* g_pWorldInfoSpec = nullptr;

namespace {

// This and the three variables below must stay above g_moduleLifetime: its constructor already
// fills the intake, and its destructor still uses the intake and the host.
datalayer::DataIntake g_intake;
// Null until an initialisation supplies a host, and again after FreeDataTemplate. Shared ownership
// lets a caller of InitDataTemplateWithHost keep its own reference.
std::shared_ptr<datalayer::DataHost> g_host;
// Remembered so that ForgetDataLayerRecords can load the chat data again with the same extension.
std::string g_extension = ".xds"; // of the data files loaded
// Not owned. The engine host holds the address of this variable rather than its value, so setting
// it later still takes effect.
engine::ILTCommon* g_common = nullptr;

// Can be called repeatedly: an object that exists is kept with its records, and only missing ones
// are built. The handlers, in contrast, are registered anew on each call. All objects are built
// before the first registration, because some registrations take another object as an argument.
void CreateSingletons() {
    if (!g_pActivityDao) g_pActivityDao = new CActivityDAO();
    if (!g_pBuffSpec) g_pBuffSpec = new CBuffSpec();
    if (!g_pBusinessSpec) g_pBusinessSpec = new CBusinessSpec();
    if (!g_pCharListInfoSpec) g_pCharListInfoSpec = new CCharListInfoSpec();
    if (!g_pChatSpec) g_pChatSpec = new CChatSpec();
    if (!g_pClanSpec) g_pClanSpec = new CClanSpec();
    if (!g_pCurrencyManageSpec) g_pCurrencyManageSpec = new CCurrencyManageSpec();
    if (!g_pDaoBee) g_pDaoBee = new CDAOBee();
    if (!g_pDaoFellow) g_pDaoFellow = new CDAOPartner();
    if (!g_pDaoFellowRefine) g_pDaoFellowRefine = new CDAORefine();
    if (!g_pDaoFriendPresent) g_pDaoFriendPresent = new CDAOFriendPresent();
    if (!g_pDaoMail) g_pDaoMail = new CDAOMail();
    if (!g_pDAOPVPRevenge) g_pDAOPVPRevenge = new CDAOPVPRevenge();
    if (!g_pDataTemplate) g_pDataTemplate = new CDataTemplate();
    if (!g_pGameStatusSpec) g_pGameStatusSpec = new CGameStatusManage();
    if (!g_pGangSpec) g_pGangSpec = new CGangSpec();
    if (!g_pGangStorageDAO) g_pGangStorageDAO = new CGangStorageDAO();
    if (!g_pGuideManage) g_pGuideManage = new CGuideManage();
    if (!g_pGuildBattleSpec) g_pGuildBattleSpec = new CGuildBattleSpec();
    if (!g_pGuildChallengeSpec) g_pGuildChallengeSpec = new CGuildChallengeSpec();
    if (!g_pHonorSpec) g_pHonorSpec = new CHonorSpec();
    if (!g_pItemDAO) g_pItemDAO = new CItemDAO();
    if (!g_pJugdeSpec) g_pJugdeSpec = new CJugdeSpec();
    if (!g_pLaborageSpec) g_pLaborageSpec = new CLaborageSpec();
    if (!g_pLoginSpec) g_pLoginSpec = new CLoginSpec();
    if (!g_pMakeItemSpec) g_pMakeItemSpec = new CMakeItemSpec();
    if (!g_pMakeMaterialSpec) g_pMakeMaterialSpec = new CMakeMaterialSpec();
    if (!g_pMallFittingSpec) g_pMallFittingSpec = new CMallFittingSpec();
    if (!g_pMapInstanceDao) g_pMapInstanceDao = new CMapInstanceDAO();
    if (!g_pMiscSpec) g_pMiscSpec = new CMiscSpec();
    if (!g_pMissionManage) g_pMissionManage = new CMissionManage();
    if (!g_pNpcSpec) g_pNpcSpec = new CNpcSpec();
    if (!g_pPVPContestDao) g_pPVPContestDao = new CPVPContestDAO();
    if (!g_pPlayerViewSpec) g_pPlayerViewSpec = new CPlayerViewSpec();
    if (!g_pQuizSpec) g_pQuizSpec = new CQuizSpec();
    if (!g_pRequtationSpec) g_pRequtationSpec = new CReputationSpec();
    if (!g_pRouletteSpec) g_pRouletteSpec = new CRouletteSpec();
    if (!g_pSaleAgentSpec) g_pSaleAgentSpec = new CSaleAgentSpec();
    if (!g_pServerObjectMgr) g_pServerObjectMgr = new CServerObjectMgr();
    if (!g_pShopManage) g_pShopManage = new CShopManage();
    if (!g_pShortcutSpec) g_pShortcutSpec = new CShortcutSpec();
    if (!g_pSocialitySpec) g_pSocialitySpec = new CSocialitySpec();
    if (!g_pSpellSpec) g_pSpellSpec = new CSpellSpec();
    if (!g_pStallSpec) g_pStallSpec = new CStallSpec();
    if (!g_pSystemInfoSpec) g_pSystemInfoSpec = new CSystemInfoSpec();
    if (!g_pTeamManage) g_pTeamManage = new CTeamManage();
    if (!g_pTitelSpec) g_pTitelSpec = new CTitelSpec();
    if (!g_pTrumpSpec) g_pTrumpSpec = new CTrumpSpec();
    if (!g_pWorldInfoSpec) g_pWorldInfoSpec = new CWorldInfoSpec();
    // Registration appends to the list of a message id. Without this, a second call, such as the
    // one initialisation makes after library load, would leave each handler in twice and apply
    // every message twice.
    g_intake.Clear();
    // The order of these calls matters where classes take the same message: their handlers run in
    // registration order, so a later one may find the records of an earlier one already updated.
    // The data template, make-item, mall fitting and NPC objects are not registered here.
    g_pBuffSpec->RegisterIntake(g_intake);
    g_pCharListInfoSpec->RegisterIntake(g_intake);
    g_pChatSpec->RegisterIntake(g_intake);
    g_pDaoFellow->RegisterIntake(g_intake);
    g_pDaoFellowRefine->RegisterIntake(g_intake);
    g_pCurrencyManageSpec->RegisterIntake(g_intake);
    g_pDaoBee->RegisterIntake(g_intake);
    g_pDaoMail->RegisterIntake(g_intake);
    g_pMapInstanceDao->RegisterIntake(g_intake);
    g_pGameStatusSpec->RegisterIntake(g_intake);
    g_pGangSpec->RegisterIntake(g_intake);
    g_pGuildBattleSpec->RegisterIntake(g_intake);
    g_pGuildChallengeSpec->RegisterIntake(g_intake);
    g_pItemDAO->RegisterIntake(g_intake);
    g_pLoginSpec->RegisterIntake(g_intake);
    g_pMiscSpec->RegisterIntake(g_intake);
    g_pMissionManage->RegisterIntake(g_intake);
    g_pPVPContestDao->RegisterIntake(g_intake);
    g_pDAOPVPRevenge->RegisterIntake(g_intake);
    g_pTitelSpec->RegisterIntake(g_intake);
    g_pPlayerViewSpec->RegisterIntake(g_intake);
    g_pSaleAgentSpec->RegisterIntake(g_intake);
    g_pServerObjectMgr->RegisterIntake(g_intake);
    g_pShortcutSpec->RegisterIntake(g_intake);
    g_pSpellSpec->RegisterIntake(g_intake);
    g_pSystemInfoSpec->RegisterIntake(g_intake);
    g_pTeamManage->RegisterIntake(g_intake);
    g_pWorldInfoSpec->RegisterIntake(g_intake);
    g_pGuideManage->RegisterIntake(g_intake);
    g_pSocialitySpec->RegisterIntake(g_intake);
    // The clan and gang member registrations also receive the sociality object, so it must exist
    // by now. Its own first registration stands before them and its gang title registration after
    // them, which fixes the order for messages they share.
    g_pClanSpec->RegisterIntake(g_intake, *g_pSocialitySpec);
    g_pGangSpec->RegisterMemberIntake(g_intake, *g_pSocialitySpec);
    g_pSocialitySpec->RegisterGangTitleIntake(g_intake);
    g_pShopManage->RegisterIntake(g_intake);
    g_pJugdeSpec->RegisterIntake(g_intake);
    g_pGangStorageDAO->RegisterIntake(g_intake);
    g_pLaborageSpec->RegisterIntake(g_intake);
    g_pBusinessSpec->RegisterIntake(g_intake);
    g_pMakeMaterialSpec->RegisterIntake(g_intake);
    g_pHonorSpec->RegisterIntake(g_intake);
    g_pRequtationSpec->RegisterIntake(g_intake);
    g_pActivityDao->RegisterIntake(g_intake);
    g_pQuizSpec->RegisterIntake(g_intake);
    // The third registration of the gang object, after its general and member ones. Being
    // separate, it runs behind the handlers registered in between when a message id is shared.
    g_pGangSpec->RegisterActivityIntake(g_intake);
    g_pTrumpSpec->RegisterIntake(g_intake);
    g_pDaoFriendPresent->RegisterIntake(g_intake);
    g_pStallSpec->RegisterIntake(g_intake);
    g_pRouletteSpec->RegisterIntake(g_intake);
}

// Clears the intake first, so no message can reach a handler whose object is gone. Each pointer is
// nulled after its delete, which makes a second call harmless and lets CreateSingletons rebuild.
// Objects go in the order of the pointer list, so a destructor must not count on another record
// object: those earlier in the list are already null. The host is left to the caller.
void DestroySingletons() {
    g_intake.Clear();
    delete g_pActivityDao;
    g_pActivityDao = nullptr;
    delete g_pBuffSpec;
    g_pBuffSpec = nullptr;
    delete g_pBusinessSpec;
    g_pBusinessSpec = nullptr;
    delete g_pCharListInfoSpec;
    g_pCharListInfoSpec = nullptr;
    delete g_pChatSpec;
    g_pChatSpec = nullptr;
    delete g_pClanSpec;
    g_pClanSpec = nullptr;
    delete g_pCurrencyManageSpec;
    g_pCurrencyManageSpec = nullptr;
    delete g_pDaoBee;
    g_pDaoBee = nullptr;
    delete g_pDaoFellow;
    g_pDaoFellow = nullptr;
    delete g_pDaoFellowRefine;
    g_pDaoFellowRefine = nullptr;
    delete g_pDaoFriendPresent;
    g_pDaoFriendPresent = nullptr;
    delete g_pDaoMail;
    g_pDaoMail = nullptr;
    delete g_pDAOPVPRevenge;
    g_pDAOPVPRevenge = nullptr;
    delete g_pDataTemplate;
    g_pDataTemplate = nullptr;
    delete g_pGameStatusSpec;
    g_pGameStatusSpec = nullptr;
    delete g_pGangSpec;
    g_pGangSpec = nullptr;
    delete g_pGangStorageDAO;
    g_pGangStorageDAO = nullptr;
    delete g_pGuideManage;
    g_pGuideManage = nullptr;
    delete g_pGuildBattleSpec;
    g_pGuildBattleSpec = nullptr;
    delete g_pGuildChallengeSpec;
    g_pGuildChallengeSpec = nullptr;
    delete g_pHonorSpec;
    g_pHonorSpec = nullptr;
    delete g_pItemDAO;
    g_pItemDAO = nullptr;
    delete g_pJugdeSpec;
    g_pJugdeSpec = nullptr;
    delete g_pLaborageSpec;
    g_pLaborageSpec = nullptr;
    delete g_pLoginSpec;
    g_pLoginSpec = nullptr;
    delete g_pMakeItemSpec;
    g_pMakeItemSpec = nullptr;
    delete g_pMakeMaterialSpec;
    g_pMakeMaterialSpec = nullptr;
    delete g_pMallFittingSpec;
    g_pMallFittingSpec = nullptr;
    delete g_pMapInstanceDao;
    g_pMapInstanceDao = nullptr;
    delete g_pMiscSpec;
    g_pMiscSpec = nullptr;
    delete g_pMissionManage;
    g_pMissionManage = nullptr;
    delete g_pNpcSpec;
    g_pNpcSpec = nullptr;
    delete g_pPVPContestDao;
    g_pPVPContestDao = nullptr;
    delete g_pPlayerViewSpec;
    g_pPlayerViewSpec = nullptr;
    delete g_pQuizSpec;
    g_pQuizSpec = nullptr;
    delete g_pRequtationSpec;
    g_pRequtationSpec = nullptr;
    delete g_pRouletteSpec;
    g_pRouletteSpec = nullptr;
    delete g_pSaleAgentSpec;
    g_pSaleAgentSpec = nullptr;
    delete g_pServerObjectMgr;
    g_pServerObjectMgr = nullptr;
    delete g_pShopManage;
    g_pShopManage = nullptr;
    delete g_pShortcutSpec;
    g_pShortcutSpec = nullptr;
    delete g_pSocialitySpec;
    g_pSocialitySpec = nullptr;
    delete g_pSpellSpec;
    g_pSpellSpec = nullptr;
    delete g_pStallSpec;
    g_pStallSpec = nullptr;
    delete g_pSystemInfoSpec;
    g_pSystemInfoSpec = nullptr;
    delete g_pTeamManage;
    g_pTeamManage = nullptr;
    delete g_pTitelSpec;
    g_pTitelSpec = nullptr;
    delete g_pTrumpSpec;
    g_pTrumpSpec = nullptr;
    delete g_pWorldInfoSpec;
    g_pWorldInfoSpec = nullptr;
}

// The objects exist from library load, so start-up can read the game status before the data is loaded.
struct ModuleLifetime {
    // Runs during static initialisation, whose order between source files is not fixed.
    // Constructors of the record objects must therefore not depend on globals of other files that
    // need a constructor themselves.
    ModuleLifetime() { CreateSingletons(); }
    // Runs before the destructors of the variables above, as statics of one file are destroyed in
    // reverse order. After an earlier FreeDataTemplate it finds only null pointers and does
    // nothing more.
    ~ModuleLifetime() {
        DestroySingletons();
        g_host.reset();
    }
} g_moduleLifetime;

} // namespace

// A null client is accepted and gives a null host: the objects are still set up, but no files are
// loaded.
int InitDataTemplate(const char* extension, engine::ILTClient* client) {
    std::shared_ptr<datalayer::DataHost> host;
    if (client) host = std::make_shared<datalayer::EngineDataHost>(client, &g_common);
    return InitDataTemplateWithHost(extension, std::move(host));
}

// Takes over the given host and returns 1 on every path, so the result does not tell whether data
// was loaded; a missing host is reported in the log. Calling it again replaces the host and loads
// into the objects that already exist.
int InitDataTemplateWithHost(const char* extension, std::shared_ptr<datalayer::DataHost> host) {
    // Rebuilds the objects after a FreeDataTemplate; otherwise it only renews the registrations.
    CreateSingletons();
    g_host = std::move(host);
    // Null and empty both select the default, so a caller passes an extension only to load another
    // set of files.
    const std::string ext = extension && *extension ? extension : ".xds";
    g_extension = ext;
    if (g_host) {
        g_pDataTemplate->Load(*g_host, ext);
        g_pChatSpec->Load(*g_host, ext);
    } else {
        datalayer::DataLog::Write("no client interface; no data loaded");
    }
    // Set last, so the status does not turn ready before the loads have returned. It is set
    // without a host too.
    g_pGameStatusSpec->SetStatusReady(true);
    return 1;
}

// The host goes after the objects, so it is still there while their destructors run. Until the
// next initialisation DataLayerApply refuses messages and ForgetDataLayerRecords does nothing.
void FreeDataTemplate() {
    DestroySingletons();
    g_host.reset();
}

// Replaces every record object except the data template with a fresh one, which spares reloading
// the templates. Pointers to the old objects become invalid, so callers must read the globals
// again. Do not call it from a message handler: the intake walks a copy of its handler list, and
// the handlers still to run could reach deleted objects.
void ForgetDataLayerRecords() {
    if (!g_pDataTemplate) return;
    CDataTemplate* templates = g_pDataTemplate;
    g_pDataTemplate = nullptr; // kept: DestroySingletons frees every other holder
    DestroySingletons();
    // Must come before CreateSingletons, which would otherwise find null and build a second, empty
    // template object, lost as soon as the old pointer was put back.
    g_pDataTemplate = templates;
    CreateSingletons();
    // The chat object is new and has lost what initialisation loaded into it, while the templates
    // still hold their data.
    if (g_host) g_pChatSpec->Load(*g_host, g_extension);
    // The status object is new as well, so the ready mark from initialisation has to be set again.
    g_pGameStatusSpec->SetStatusReady(true);
}

// May be called before or after InitDataTemplate. The pointer is stored without taking a
// reference, so the interface must outlive its use here.
void DataLayerSetCommon(engine::ILTCommon* common) {
    g_common = common;
}

// The result is not a sign that the message was handled: true means a handler read past the end of
// the payload. False covers a message read within its bounds, an id nobody registered, a null
// payload and a data layer that has been freed.
bool DataLayerApply(std::uint32_t messageId, engine::MessageReader* payload) {
    if (!payload || !g_pDataTemplate) return false;
    // The reader must already stand behind the message id, since each handler starts from the
    // position found here.
    return g_intake.Apply(messageId, *payload);
}

// A borrowed pointer, null when no host is set. It may dangle after the next initialisation or
// FreeDataTemplate, so fetch it for each use instead of storing it.
datalayer::DataHost* DataLayerHost() {
    return g_host.get();
}
