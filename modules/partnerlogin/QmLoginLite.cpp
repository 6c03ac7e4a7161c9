// "QmLoginLite.dll": the partner ticket login. It answers the ticket at once with the chosen text and code
// (by default the sample credential, accepted).
#include "engine/PartnerLogin.h"
#include "modules/partnerlogin/PartnerAnswer.h"

namespace {

PartnerAnswer& Answer() {
    static PartnerAnswer answer("sample-ticket-0001", 0);
    return answer;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) void loginAction(char* ticket, engine::PartnerLoginCallback callback) {
    if (!ticket) return;
    Answer().Answer(callback);
}

__attribute__((visibility("default"))) void QmTestSetAnswer(const char* bytes, int length, int code) {
    Answer().Set(bytes, length, code);
}

__attribute__((visibility("default"))) void QmTestSetThread(int ownThread) {
    Answer().SetOwnThread(ownThread != 0);
}

__attribute__((visibility("default"))) int QmTestCalls() {
    return Answer().Calls();
}
}
