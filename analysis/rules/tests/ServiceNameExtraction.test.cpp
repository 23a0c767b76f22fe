/*
 * Checks how a service name is read out of the free text of Service Control Manager events, in
 * English and French. The tests are tables of messages with the expected name, or nullopt where no
 * name may be found. They cover a name that follows the word "service", a name that stands between
 * "the" and "service", and the limits at which a candidate is dropped. The last test feeds very
 * long messages that hold no name.
 */
#include "rules/eventlog/ServiceNameExtraction.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace telvora::rules {
namespace {

// An empty name field means that the extraction must return nothing, which is not the same as
// returning an empty string.
struct Case {
    std::string message;
    std::optional<std::string> name;
};

TEST(ServiceNameExtraction, ServiceControlManagerMessagesInBothLanguages) {
    std::vector<Case> cases = {
        // 7000
        {"The Foo service failed to start due to the following error: \r\nThe system cannot find "
         "the file specified.",
         "Foo"},
        {"Le service Foo n’a pas pu démarrer en raison de l’erreur : \r\nLe fichier spécifié est "
         "introuvable.",
         "Foo"},
        // 7009
        {"A timeout was reached (30000 milliseconds) while waiting for the Foo service to connect.",
         "Foo"},
        {"Le délai d’attente (30000 millisecondes) a été atteint lors de l’attente de la connexion "
         "du service Foo.",
         "Foo"},
        // 7011
        {"A timeout (30000 milliseconds) was reached while waiting for a transaction response from "
         "the Foo service.",
         "Foo"},
        {"Un délai d’attente de 30000 millisecondes a été atteint lors de l’attente d’une réponse "
         "transactionnelle du service Foo.",
         "Foo"},
    };
    // The message is printed on failure, because the loop gives the same source line for all rows.
    for (const auto& c : cases)
        EXPECT_EQ(extractServiceName(c.message), c.name) << c.message;
}

TEST(ServiceNameExtraction, SearchOrderEndingsAndEdges) {
    std::vector<Case> cases = {
        {"The service Foo did not start.", "Foo"},
        {"The service Foo Bar was stopped unexpectedly.", "Foo Bar"},
        {"Le service Spouleur d'impression n'a pas démarré.", "Spouleur d'impression"},
        {"Le service Audio Windows ne répond pas.", "Audio Windows"},
        {"LE SERVICE Foo N’A PAS démarré", "Foo"},
        {"service\u00a0Foo did stop", "Foo"},               // any white space after the word
        {"Le service Foo", "Foo"},                          // end of the message
        {"Le service Foo\nn'a pas démarré.", std::nullopt}, // a run never crosses a line break
        {"service\nFoo. Next", "Foo"},                      // the blanks may
        {"Le service  .", std::nullopt},                    // a blank run is no name
        {"The Windows Update service failed to start.", "Windows Update"},
        {"No name here.", std::nullopt},
        {"", std::nullopt},
        {"bathe Foo service.", std::nullopt}, // "the" must be a word of its own
    };
    for (const auto& c : cases)
        EXPECT_EQ(extractServiceName(c.message), c.name) << c.message;
}

// The usual English texts of 7000, 7009, 7011 and 7031, whose names are display names.
TEST(ServiceNameExtraction, EnglishDisplayNamesOfOneOrSeveralWords) {
    const std::vector<std::string> names = {"WSearch", "Windows Update", "Contoso Agent",
                                            "Background Intelligent Transfer"};
    // These texts can hold a second "service" after the name. The first one goes on with "The
    // service did not respond", and the last ends on "Restart the service.", yet the display name
    // must still win.
    for (const std::string& name : names) {
        const std::vector<std::string> messages = {
            "The " + name +
                " service failed to start due to the following error: \r\nThe service did not "
                "respond to the start or control request in a timely fashion.",
            "A timeout was reached (30000 milliseconds) while waiting for the " + name +
                " service to connect.",
            "A timeout (30000 milliseconds) was reached while waiting for a transaction response "
            "from the " +
                name + " service.",
            "The " + name +
                " service terminated unexpectedly.  It has done this 1 time(s).  The following "
                "corrective action will be taken in 60000 milliseconds: Restart the service.",
        };
        for (const auto& message : messages)
            EXPECT_EQ(extractServiceName(message), name) << message;
    }
}

// Messages that end on " service." leave the last search nothing to take.
TEST(ServiceNameExtraction, NameBeforeServiceRunsFromTheNearestThe) {
    // The name starts after the closest "the", so "Ask the owner whether the Foo service." gives
    // "Foo" and not "owner whether the Foo". Eight words are still a name and nine are not.
    std::vector<Case> cases = {
        {"Waiting for the reply of the Contoso Agent service.", "Contoso Agent"},
        {"Ask the owner whether the Foo service.", "Foo"},
        {"THE Contoso Agent SERVICE.", "Contoso Agent"},
        {"the one two three four five six seven eight service.",
         "one two three four five six seven eight"},
        {"the one two three four five six seven eight nine service.", std::nullopt},
        {"Stopped the app. Contoso Agent service.", std::nullopt}, // no full stop in a name
        {"the Contoso\nAgent service.", std::nullopt},             // nor a line break
        {"Restart the service, then the Foo service.", "Foo"},
        {"the  service Foo service.", "service Foo"}, // a blank run closes no name
        {"other Foo service.", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(extractServiceName(c.message), c.name) << c.message;
}

// Covers input size as well as the result. No time limit is asserted, so a search that starts over
// at each "service" shows up as a very slow test.
TEST(ServiceNameExtraction, LongRepetitiveMessagesNameNoService) {
    std::string line;
    // 20000 times 8 characters make one line of 160000 characters, with many places to start and
    // no name to find.
    for (int i = 0; i < 20000; ++i)
        line += "service ";
    EXPECT_FALSE(extractServiceName(line + "\n"));
    std::string manyLines;
    // Here each "service x" is cut off by a line break, so the candidate "x" has no valid ending.
    for (int i = 0; i < 20000; ++i)
        manyLines += "service x\n";
    EXPECT_FALSE(extractServiceName(manyLines));
    // One far "the" before many " service" whose name has already failed.
    std::string farThe = "the " + std::string(100000, 'x') + ".";
    // The full stop after the run of x rules out a name. Walking back to "the" for each of the
    // 20000 repeats would cost about 20000 times 100000 steps, or two billion.
    for (int i = 0; i < 20000; ++i)
        farThe += " service.";
    // The trailing full stops give nothing to take after the word either, so the result is empty.
    EXPECT_FALSE(extractServiceName(farThe));
}

} // namespace
} // namespace telvora::rules
