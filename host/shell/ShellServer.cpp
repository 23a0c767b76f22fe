#include "ShellServer.h"

#include "MimeType.h"
#include "SessionToken.h"
#include "StartPageTheme.h"

#include <httplib.h>

#include <chrono>
#include <cstdlib>

namespace telvora::shell {
namespace {

// No remote origin may feed the page; the engine runs as WebAssembly.
constexpr const char* contentSecurityPolicy =
    "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
    "img-src 'self' data:; font-src 'self'; connect-src 'self'; object-src 'none'; "
    "base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

constexpr auto heartbeat = std::chrono::milliseconds(1000);
// An open event stream or a waiting command occupies one of these threads, so this number must
// stay well above the streams expected at once, or page requests would queue behind them.
constexpr int serverThreads = 64;
constexpr std::size_t maxRequestBytes = 256u << 20;

// Takes the coding before the semicolon and its weight after it: "gzip, br;q=0.5" is accepted,
// "br;q=0" is not. A "*" does not count as Brotli.
bool acceptsBrotli(const std::string& acceptEncoding) {
    std::size_t start = 0;
    while (start <= acceptEncoding.size()) {
        auto end = acceptEncoding.find(',', start);
        // The last item has no comma after it. Its end is the text's size, which moves start past
        // the size and ends the loop.
        if (end == std::string::npos) end = acceptEncoding.size();
        std::string item = acceptEncoding.substr(start, end - start);
        item.erase(0, item.find_first_not_of(" \t"));
        const auto semicolon = item.find(';');
        std::string coding = item.substr(0, semicolon);
        // For a blank coding the search gives npos, and npos + 1 wraps to 0, so the whole text is
        // erased.
        coding.erase(coding.find_last_not_of(" \t") + 1);
        if (coding == "br") {
            const auto weight = item.find("q=", semicolon == std::string::npos ? 0 : semicolon);
            // Without a weight the coding is accepted. A weight that is not a number reads as 0
            // and refuses it.
            return semicolon == std::string::npos || weight == std::string::npos ||
                   std::strtod(item.c_str() + weight + 2, nullptr) > 0;
        }
        start = end + 1;
    }
    return false;
}

void answerJson(httplib::Response& res, int status, const nlohmann::ordered_json& body) {
    res.status = status;
    res.set_header("Cache-Control", "no-store");
    // The library compresses bare "application/json" on the fly at its slowest Brotli setting
    // (seconds for a large scan); over loopback the answer goes out as it is.
    res.set_content(body.dump(), "application/json; charset=utf-8");
}

// A sized provider, so the library does not compress the body again on its own.
void serveBytes(httplib::Response& res, const void* data, std::size_t size, const std::string& type,
                std::shared_ptr<std::string> keepAlive = nullptr) {
    // The provider runs after the route handler has returned, so the data must outlive it: either
    // it belongs to the asset, or the captured keepAlive holds the string until the response is
    // finished.
    res.set_content_provider(
        size, type,
        [data, keepAlive](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            return sink.write(static_cast<const char*>(data) + offset, length);
        });
}

} // namespace

ShellServer::ShellServer(const host::CommandTable& table, host::CommandDispatcher& dispatcher,
                         EventBroadcaster& events, const AssetStore& assets,
                         host::HostServices& services)
    : table_(table), dispatcher_(dispatcher), events_(events), assets_(assets), services_(services),
      server_(std::make_unique<httplib::Server>()) {}

// The handlers use this object's members, so the thread must be joined before they go. Destroying
// a thread that is still joinable would also end the process.
ShellServer::~ShellServer() {
    stop();
}

// The order matters: the guard needs the port that was really bound, and the routes need the
// guard, so the thread that answers requests starts last.
host::Result<int> ShellServer::start(int port) {
    server_->new_task_queue = [] { return new httplib::ThreadPool(serverThreads); };
    // Small answers on kept-alive connections otherwise wait out the peer's delayed ACK (~40 ms).
    server_->set_tcp_nodelay(true);
    // Reports are the largest bodies the page sends; far above them, a body is refused (413).
    server_->set_payload_max_length(maxRequestBytes);
    // The library listens with a backlog of 5: a burst of pages and pollers connecting at once
    // would see dropped connection attempts retried a second later. Listen again, longer.
    socket_t listening = INVALID_SOCKET;
    // A callback set here replaces the library's default one, so the default options are applied
    // by hand first. It runs within the bind calls below, which is how the socket gets out to this
    // function.
    server_->set_socket_options([&listening](socket_t socket) {
        httplib::default_socket_options(socket);
        listening = socket;
    });
    int bound = port;
    if (port == 0) {
        bound = server_->bind_to_any_port("127.0.0.1");
    } else if (!server_->bind_to_port("127.0.0.1", port)) {
        bound = -1;
    }
    // Both ways of binding end here: bind_to_any_port reports failure with a negative number, and
    // the branch above turns a failed fixed port into -1.
    if (bound <= 0)
        return host::Failure{"Unable to listen on 127.0.0.1:" + std::to_string(port) + "."};
    if (listening != INVALID_SOCKET) ::listen(listening, SOMAXCONN);
    port_ = bound;
    guard_.emplace(port_, makeSessionToken());
    route();
    // listen_after_bind blocks until the server is stopped, hence the separate thread.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    return port_;
}

// Closing the broadcaster first lets open event streams see isClosed and finish. The join waits
// for the pool threads as well, so a command that is still running delays the return. A second
// call finds no joinable thread.
void ShellServer::stop() {
    events_.closeAll();
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
}

// Every failure here gives nothing instead of an error, so a store that cannot be read still
// leaves the user with the embedded page. A light theme ends the same way, through
// withStoredTheme.
std::optional<std::string> ShellServer::themedEntryPage(const EmbeddedAsset& asset) {
    auto store = services_.store();
    if (!store) return std::nullopt;
    auto settings = (*store)->uiSettings();
    if (!settings || !(*settings)["theme"].is_string()) return std::nullopt;
    auto page = AssetStore::decompress(asset);
    if (!page) return std::nullopt;
    return withStoredTheme(*page, (*settings)["theme"].get<std::string>());
}

// Call it only after start has succeeded, since guard_ is empty before that. Browsers keep the
// fragment out of their requests, so the token reaches the server only when the page sends it
// itself.
std::string ShellServer::url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/#token=" + guard_->token();
}

void ShellServer::route() {
    server_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        res.set_header("X-Content-Type-Options", "nosniff");
        res.set_header("Referrer-Policy", "no-referrer");
        std::optional<std::string> origin;
        // An absent Origin must stay distinct from an empty one: get_header_value gives "" for
        // both, and checkSite would refuse that as a foreign origin.
        if (req.has_header("Origin")) origin = req.get_header_value("Origin");
        if (auto refusal = guard_->checkSite(req.get_header_value("Host"), origin)) {
            res.status = refusal->status;
            res.set_content(refusal->text, "text/plain; charset=utf-8");
            // Handled sends the response as it stands and keeps the routes from running.
            return httplib::Server::HandlerResponse::Handled;
        }
        // Checked before the body is read: without the token, nothing is read or run.
        if (req.path.starts_with("/__telvora/")) {
            // An event stream cannot send headers from the page, so it may carry the token in
            // its query; commands carry it in their header only.
            std::string offered = req.get_header_value("X-Telvora-Token");
            if (offered.empty() && req.path == "/__telvora/events")
                offered = req.get_param_value("token");
            if (auto refusal = guard_->checkToken(offered)) {
                answerJson(res, refusal->status, refusal->text);
                return httplib::Server::HandlerResponse::Handled;
            }
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });

    // The name is a single path segment, so "/__telvora/invoke/a/b" does not match this route.
    server_->Post(R"(/__telvora/invoke/([^/]+))", [this](const httplib::Request& req,
                                                         httplib::Response& res) {
        const std::string name = req.matches[1];
        if (table_.find(name) == nullptr) return answerJson(res, 404, "Unknown command: " + name);
        // An empty body means no arguments and is passed on as an empty object.
        auto arguments = nlohmann::ordered_json::object();
        if (!req.body.empty()) {
            // With exceptions turned off, malformed text comes back as a discarded value, which
            // the next line turns into a 400.
            arguments = nlohmann::ordered_json::parse(req.body, nullptr, false);
            if (arguments.is_discarded() || !arguments.is_object())
                return answerJson(res, 400, "The arguments of " + name + " must be a JSON object.");
        }
        // Blocks this pool thread until the command has finished. A command that fails is answered
        // with 400 and its error as the body.
        auto outcome = dispatcher_.submit(name, std::move(arguments)).get();
        if (!outcome) return answerJson(res, 400, outcome.error());
        answerJson(res, 200, *outcome);
    });

    server_->Get("/__telvora/events", [this](const httplib::Request&, httplib::Response& res) {
        auto listener = events_.subscribe();
        res.set_header("Cache-Control", "no-store");
        // The provider is called again and again and cannot change its own captures, so the flag
        // lives behind a shared pointer.
        auto greeted = std::make_shared<bool>(false);
        res.set_chunked_content_provider(
            "text/event-stream",
            [this, listener, greeted](std::size_t, httplib::DataSink& sink) {
                if (!*greeted) {
                    *greeted = true;
                    // Sets the page's reconnect delay to 1000 ms. The line that begins with a
                    // colon is a comment in the event stream format.
                    const std::string hello = "retry: 1000\n: connected\n\n";
                    return sink.write(hello.data(), hello.size());
                }
                if (events_.isClosed(*listener)) {
                    // Marks an orderly end of the stream; returning false would count as a failure
                    // and cut the connection.
                    sink.done();
                    return true;
                }
                // The heartbeat is how a listener that went away is noticed.
                const std::string frame = events_.next(*listener, heartbeat).value_or(": \n\n");
                // After a second without an event the frame is a bare comment, which the page
                // ignores. If the write fails, the false result ends the stream and the releaser
                // below unsubscribes the listener.
                return sink.write(frame.data(), frame.size());
            },
            [this, listener](bool) { events_.unsubscribe(listener); });
    });

    // Handlers are tried in the order they were registered and this pattern matches every path, so
    // it must come after the other GET route.
    server_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        if (req.path.starts_with("/__telvora/")) {
            res.status = 404;
            return;
        }
        const EmbeddedAsset* asset = assets_.find(req.path);
        if (asset == nullptr) {
            res.status = 404;
            res.set_content("Not found.", "text/plain; charset=utf-8");
            return;
        }
        const auto type = std::string(mimeTypeFor(asset->path));
        res.set_header("Content-Security-Policy", contentSecurityPolicy);
        // One address can be answered with Brotli or with plain bytes, so a cache must keep the
        // two apart.
        res.set_header("Vary", "Accept-Encoding");
        // The theme written into an entry page may change at any time.
        const bool entryPage = isEntryPage(asset->path);
        res.set_header("Cache-Control", entryPage ? "no-store" : "no-cache");
        if (entryPage) {
            // A themed page goes out uncompressed whatever the client accepts, because the edit
            // was made on the decompressed text.
            if (auto themed = themedEntryPage(*asset)) {
                auto owned = std::make_shared<std::string>(std::move(*themed));
                return serveBytes(res, owned->data(), owned->size(), type, owned);
            }
        }
        // Assets are embedded in Brotli form, so a client that takes it gets the stored bytes
        // unchanged; others wait for a decompression on each request.
        if (acceptsBrotli(req.get_header_value("Accept-Encoding"))) {
            res.set_header("Content-Encoding", "br");
            return serveBytes(res, asset->compressed.data(), asset->compressed.size(), type);
        }
        auto bytes = AssetStore::decompress(*asset);
        if (!bytes) {
            res.status = 500;
            res.set_content("The embedded asset is damaged.", "text/plain; charset=utf-8");
            return;
        }
        auto owned = std::make_shared<std::string>(std::move(*bytes));
        serveBytes(res, owned->data(), owned->size(), type, owned);
    });
}

} // namespace telvora::shell
