// The registered provider of other programs' windows (see RemoteWindows.h).
#include "platform/win/RemoteWindows.h"

#include <atomic>

namespace {
std::atomic<IRemoteWindowProvider*> g_provider{nullptr};
}

void SetRemoteWindowProvider(IRemoteWindowProvider* pProvider) {
    g_provider.store(pProvider);
}

IRemoteWindowProvider* GetRemoteWindowProvider() {
    return g_provider.load();
}
