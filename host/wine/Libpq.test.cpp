// libpq as the Windows build links it (cross-compiled from PostgreSQL's source, static, see
// tools/windows/build-libpq.sh), talking to a real PostgreSQL server: tools/windows/test.sh
// starts a private one and hands its URL (with its password) in TELVORA_TEST_PG_URL.
#include "Environment.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace telvora::host {
namespace {

struct ConnectionCloser {
    void operator()(PGconn* connection) const { PQfinish(connection); }
};
using Connection = std::unique_ptr<PGconn, ConnectionCloser>;

struct ResultClearer {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultClearer>;

// "Zoé" in UTF-8: the é is two bytes.
const std::string zoe = "Zo\xC3\xA9";

// Sends "Zoé" as a text parameter; the server must read it as three characters, the third
// of them U+00E9, and send the same four bytes back. Empty when it did; else what went wrong.
std::string roundTripZoe(PGconn* connection) {
    if (PQsetClientEncoding(connection, "UTF8") != 0) return PQerrorMessage(connection);
    const char* values[] = {zoe.c_str()};
    Result result(PQexecParams(connection,
                               "SELECT $1::text, length($1::text), octet_length($1::text), "
                               "$1::text = U&'Zo\\00E9'",
                               1, nullptr, values, nullptr, nullptr, 0));
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) return PQerrorMessage(connection);
    if (PQntuples(result.get()) != 1) return "not one row";
    std::string answer = std::string(PQgetvalue(result.get(), 0, 0)) + "|" +
                         PQgetvalue(result.get(), 0, 1) + "|" + PQgetvalue(result.get(), 0, 2) +
                         "|" + PQgetvalue(result.get(), 0, 3);
    return answer == zoe + "|3|4|t" ? std::string() : "the server answered " + answer;
}

// A connection string's settings, keyword and value, for PQconnectdbParams.
using Settings = std::vector<std::pair<std::string, std::string>>;

Settings settingsOf(const std::string& url) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(url.c_str(), &error);
    Settings settings;
    if (options == nullptr) {
        ADD_FAILURE() << "PQconninfoParse refused the URL: " << (error ? error : "no reason");
        PQfreemem(error);
        return settings;
    }
    for (PQconninfoOption* option = options; option->keyword != nullptr; ++option)
        if (option->val != nullptr) settings.emplace_back(option->keyword, option->val);
    PQconninfoFree(options);
    return settings;
}

std::string valueOf(const Settings& settings, const std::string& keyword) {
    for (const auto& [name, value] : settings)
        if (name == keyword) return value;
    return {};
}

void set(Settings& settings, const std::string& keyword, const std::string& value) {
    for (auto& [name, current] : settings)
        if (name == keyword) {
            current = value;
            return;
        }
    settings.emplace_back(keyword, value);
}

Connection connectWith(const Settings& settings) {
    std::vector<const char*> keywords, values;
    for (const auto& [keyword, value] : settings) {
        keywords.push_back(keyword.c_str());
        values.push_back(value.c_str());
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    return Connection(PQconnectdbParams(keywords.data(), values.data(), 0));
}

class WindowsLibpq : public ::testing::Test {
protected:
    void SetUp() override {
        const std::optional<std::string> variable = environmentVariable("TELVORA_TEST_PG_URL");
        if (!variable)
            GTEST_SKIP() << "TELVORA_TEST_PG_URL is not set, so there is no PostgreSQL server to "
                            "talk to (tools/windows/test.sh starts a private one and sets it).";
        url = *variable;
    }
    std::string url;
};

TEST_F(WindowsLibpq, ConnectsAndRoundTripsAParameterOutsideAscii) {
    Connection connection(PQconnectdb(url.c_str()));
    ASSERT_NE(connection, nullptr);
    ASSERT_EQ(PQstatus(connection.get()), CONNECTION_OK) << PQerrorMessage(connection.get());
    EXPECT_GE(PQserverVersion(connection.get()), 150000);
    EXPECT_EQ(roundTripZoe(connection.get()), "");
    EXPECT_STREQ(PQparameterStatus(connection.get(), "client_encoding"), "UTF8");
}

TEST_F(WindowsLibpq, AWrongPasswordFailsWithoutShowingAnyPassword) {
    Settings settings = settingsOf(url);
    const std::string right = valueOf(settings, "password");
    ASSERT_FALSE(right.empty()) << "the URL carries no password";
    const std::string wrong = "telvora-wrong-password-7f3c1a";
    set(settings, "password", wrong);
    Connection connection = connectWith(settings);
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(PQstatus(connection.get()), CONNECTION_BAD);
    const std::string message = PQerrorMessage(connection.get());
    EXPECT_NE(message.find("password authentication failed"), std::string::npos) << message;
    EXPECT_EQ(message.find(wrong), std::string::npos) << message;
    EXPECT_EQ(message.find(right), std::string::npos) << message;
}

// Two threads of the program, each with its own connection, at once: libpq's stand-in mutex
// (renamed when it was built, see build-libpq.sh) and the C++ runtime's winpthreads must both
// keep working.
TEST_F(WindowsLibpq, TwoThreadsEachWithAConnectionAtOnce) {
    EXPECT_EQ(PQisthreadsafe(), 1);
    std::mutex mutex;
    std::vector<std::string> failures;
    auto work = [&] {
        for (int round = 0; round < 3; ++round) {
            Connection connection(PQconnectdb(url.c_str()));
            std::string failure = PQstatus(connection.get()) == CONNECTION_OK
                                      ? roundTripZoe(connection.get())
                                      : PQerrorMessage(connection.get());
            if (!failure.empty()) {
                const std::lock_guard<std::mutex> lock(mutex);
                failures.push_back(std::move(failure));
            }
        }
    };
    std::thread first(work), second(work);
    first.join();
    second.join();
    EXPECT_TRUE(failures.empty()) << failures.front();
}

// This libpq is built without OpenSSL: asked for TLS, it says so instead of connecting without
// it. (Turn this test around when a TLS library is built in.)
TEST_F(WindowsLibpq, HasNoTlsAndRefusesToConnectWhenTlsIsRequired) {
    EXPECT_EQ(PQsslAttribute(nullptr, "library"), nullptr);
    Settings settings = settingsOf(url);
    set(settings, "sslmode", "require");
    Connection connection = connectWith(settings);
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(PQstatus(connection.get()), CONNECTION_BAD);
    const std::string message = PQerrorMessage(connection.get());
    EXPECT_NE(message.find("SSL support is not compiled in"), std::string::npos) << message;
    EXPECT_EQ(message.find(valueOf(settings, "password")), std::string::npos) << message;
}

} // namespace
} // namespace telvora::host
