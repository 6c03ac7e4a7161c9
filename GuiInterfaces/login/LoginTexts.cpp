/*
 * Maps result codes from the login and character steps to string table keys, one independent
 * lookup per kind of code. The functions hold no state and return string literals, so a result
 * stays valid for the whole run and must not be freed. They differ in what an unlisted code gives:
 * null, an empty text or a general key, and a caller has to know which.
 */
#include "GuiInterfaces/login/LoginTexts.h"

namespace LoginTexts {

// Codes 3 and 4 share one key. Gaps such as 10 to 16 and 29 give null, which the caller has to
// test before looking up a text.
const char* AuthResult(std::int32_t code) {
    switch (code) {
        case 3:
        case 4: return "IDS_DLG_LOGIN_AUTH_RESULT_WRONGACCOUNT_PASSWORD";
        case 5: return "IDS_DLG_LOGIN_AUTH_RESULT_TRYTOOMANY";
        case 6: return "IDS_DLG_LOGIN_AUTH_RESULT_DBERROR";
        case 7: return "IDS_DLG_LOGIN_AUTH_RESULT_BANEDUSER";
        case 8: return "IDS_DLG_LOGIN_RESULT_NONACTIVATED";
        case 9: return "IDS_DLG_LOGIN_RESULT_NOLOGINTIME";
        case 17: return "IDS_DLG_LOGIN_AUTH_RESULT_FETALERROR";
        case 18: return "IDS_DLG_LOGIN_AUTH_RESULT_OUTOFFEE";
        case 19: return "IDS_DLG_LOGIN_AUTH_RESULT_LOGGINED";
        case 20: return "IDS_DLG_LOGIN_AUTH_RESULT_BANNEDIP";
        case 21: return "IDS_DLG_LOGIN_AUTH_RESULT_SVRLIST";
        case 22: return "IDS_DLG_LOGIN_AUTH_RESULT_SVRCONNECT";
        case 23: return "IDS_DLG_LOGIN_AUTH_RESULT_VERSION";
        case 24: return "IDS_DLG_LOGIN_AUTH_RESULT_RELOGIN";
        case 25: return "IDS_DLG_LOGIN_AUTH_RESULT_HTTPERROR";
        case 26: return "IDS_DLG_LOGIN_AUTH_RESULT_SVRFULL";
        case 27: return "IDS_DLG_LOGIN_AUTH_RESULT_SVRMAINT";
        case 28: return "IDS_DLG_LOGIN_AUTH_RESULT_WILLOPEN";
        case 30: return "IDS_DLG_LOGIN_RESULT_WALLOW";
        case 31: return "IDS_AUTH_RESULT_SESSION_ALREADY_ACTIVITY";
        case 32: return "IDS_AUTH_RESULT_SESSION_REPLACE_COOLDOWN";
        case 33: return "IDS_DLG_LOGIN_AUTH_RESULT_UNKNOWN";
        default: return nullptr;
    }
}

// The numbering has holes: 3, 7 and 9 give null, like codes outside 1 to 11.
const char* CloseConfirm(std::int32_t code) {
    switch (code) {
        case 1: return "IDS_CLOSE_CONFIRM_EXPIRED";
        case 2: return "IDS_CLOSE_CONFIRM_WRONGSESSION";
        case 4: return "IDS_CLOSE_CONFIRM_SVCUNAVAILABLE";
        case 5: return "IDS_CLOSE_CONFIRM_LOSTCONNECTION";
        case 6: return "IDS_CLOSE_CONFIRM_BEINGKICED";
        case 8: return "IDS_CLOSE_CONFIRM_PASSWORD_FAIL";
        case 10: return "IDS_CLOSE_CONFIRM_ANOTHER_LOGIN";
        case 11: return "IDS_CLOSE_CONFIRM_LOST_IN_RESYNC";
        default: return nullptr;
    }
}

const char* PickFailure(std::int32_t code) {
    switch (code) {
        case 2: return "IDS_DLG_CHARSEL_CPR_NO_SUCH_REGION";
        case 3: return "IDS_DLG_CHARSEL_CPR_CHAR_INVALID";
        case 4: return "IDS_DLG_CHARSEL_PICK_CHAR_FAIL_LINECLOSE";
        case 5: return "IDS_DLG_CHARSEL_PICK_CHAR_FAIL_LINEFULL";
        // Listed on its own because the default would otherwise turn it into the general failure,
        // as it does for 0 and 1.
        case 6: return nullptr;
        default: return "IDS_DLG_CHARSEL_FAILED";
    }
}

// Works on the message id itself, as these rejections are separate messages and not codes inside
// one.
const char* WorldEnterRejected(std::uint32_t messageId) {
    switch (messageId) {
        case 100: return "IDS_DLG_CHARSEL_WORLD_ENTER_REJECT";
        case 101: return "IDS_DLG_CHARSEL_WORLD_ENTER_CHAR_NOTEXISTS";
        case 102: return "IDS_DLG_CHARSEL_WORLD_ENTER_CHAR_LOGGEDIN";
        case 103: return "IDS_DLG_CHARSEL_WORLD_ENTER_CHAR_NOMAP";
        default: return nullptr;
    }
}

const char* CreateFailure(std::int32_t code) {
    static const char* const keys[] = {
        "IDS_DLG_CHARCREATE_FAILED_INVALID", "IDS_DLG_CHARCREATE_FAILED_EXIST",  "IDS_DLG_CHARCREATE_FAILED_POSITION",
        "IDS_DLG_CHARCREATE_FAILED_SENSE",   "IDS_DLG_CHARCREATE_FAILED_LENGTH", "IDS_DLG_CHARCREATE_FAILED_SVR_ERROR",
    };
    // The code is the index, so the order of keys is fixed: 1 gives the EXIST key. A key added at
    // the end needs the bound 6 raised as well.
    return code >= 0 && code < 6 ? keys[code] : nullptr;
}

const char* DeleteFailure(std::int32_t code) {
    static const char* const keys[] = {
        "IDS_DLG_CHARCREATE_CDE_NO_WRONG",     "IDS_DLG_CHARCREATE_CDE_INVALID_CHAR",
        "IDS_DLG_CHARCREATE_CDE_TOKEN_WRONG",  "IDS_DLG_CHARCREATE_CDE_DB_ERROR",
        "IDS_DLG_CHARCREATE_CDE_IS_PRESIDENT", "IDS_DLG_CHARCREATE_CDE_VEMU_DELETEERR",
        "IDS_DLG_CHARCREATE_CDE_NETWORK_ERROR",
    };
    // Code 0 has a key of its own here, and the result is not null even for 7 or -1.
    return code >= 0 && code < 7 ? keys[code] : "";
}

const char* KvidFailure(std::int32_t code) {
    static const char* const keys[] = {
        "IDS_KVID_LOGINFAILED_CONNECTIONFAILED", "IDS_KVID_LOGINFAILED_NETWORKFAILURE",
        "IDS_KVID_LOGINFAILED_SYSTEMERROR",      "IDS_KVID_LOGINFAILED_INCORRECTKVID",
        "IDS_KVID_LOGINFAILEDU_NKNOWFAILURE",
    };
    // These codes start at 1, hence the shift: 4 reads keys[3], the INCORRECTKVID key, and 0 gives
    // the empty text.
    return code >= 1 && code <= 5 ? keys[code - 1] : "";
}

const char* OperatorError(std::int32_t number) {
    switch (number) {
        case 101: return "IDS_VEMU_CONNECT_ERROR";
        case 102: return "IDS_VEMU_CONNECT_FAILD";
        case 103: return "IDS_VEMU_BUSY";
        case 104: return "IDS_VEMU_FORMAT_ERR";
        case 205: return "IDS_VEMU_TOKEN_ERR";
        case 213: return "IDS_VEMU_TIMEOUT";
        // Unlisted numbers share the key KvidFailure gives for 5, so this function does not return
        // null.
        default: return "IDS_KVID_LOGINFAILEDU_NKNOWFAILURE";
    }
}

} // namespace LoginTexts
