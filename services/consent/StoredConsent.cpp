#include "services/consent/StoredConsent.h"

#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"

namespace Zorvo {

bool StoredConsent::IsHaveConsent() const { return engine::PlayerPrefs::Instance().HasKey(IS_ACCEPT_CONSENT); }

void StoredConsent::SetAcceptConsent() {
    engine::PlayerPrefs& prefs = engine::PlayerPrefs::Instance();
    prefs.SetInt(IS_ACCEPT_CONSENT, 1);
    // The player must not be asked again after a crash in the next minute. A store without a file
    // (one that could not be opened, said so then) keeps it for the run only.
    const bool hasFile = prefs.isPersistent() || prefs.isReadOnly();
    if (!prefs.Save() && hasFile)
        engine::Log::Error(
            "Consent: the accepted consent could not be written to storage now; it is kept and "
            "written with the next save");
}

}  // namespace Zorvo
