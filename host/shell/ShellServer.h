#pragma once

#include "AssetStore.h"
#include "EventBroadcaster.h"
#include "RequestGuard.h"
#include "commands/CommandDispatcher.h"
#include "commands/HostServices.h"
#include "platform/Result.h"

#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace telvora::shell {

// The loopback HTTP server between the window and the host: page assets, the command
// table under /__telvora/invoke/<command> and the job events under /__telvora/events.
class ShellServer {
public:
    // The services give the stored theme that the entry pages are served with.
    ShellServer(const host::CommandTable& table, host::CommandDispatcher& dispatcher,
                EventBroadcaster& events, const AssetStore& assets, host::HostServices& services);
    ShellServer(const ShellServer&) = delete;
    ShellServer& operator=(const ShellServer&) = delete;
    ~ShellServer();

    // Binds 127.0.0.1 (port 0 picks a free one) and serves on a thread of its own.
    host::Result<int> start(int port);
    void stop();

    // The start page with the session token in its fragment.
    std::string url() const;

private:
    void route();
    // The entry page in the stored theme; nothing when it is served as embedded.
    std::optional<std::string> themedEntryPage(const EmbeddedAsset& asset);

    const host::CommandTable& table_;
    host::CommandDispatcher& dispatcher_;
    EventBroadcaster& events_;
    const AssetStore& assets_;
    host::HostServices& services_;
    std::unique_ptr<httplib::Server> server_;
    std::optional<RequestGuard> guard_;
    int port_ = 0;
    std::thread thread_;
};

} // namespace telvora::shell
