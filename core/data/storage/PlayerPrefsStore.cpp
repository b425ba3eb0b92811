#include "core/data/storage/PlayerPrefsStore.h"

#include "platform/engine/PlayerPrefs.h"

namespace Zorvo {

bool PlayerPrefsStore::Save() {
    return engine::PlayerPrefs::Instance().Save();
}

}  // namespace Zorvo
