// Reads a report request on standard input and writes the engine's answer: the report's HTML
// on standard output, or the error on standard error with exit status 1. The WebAssembly tests
// compare the module's report against this native one.
#include "api/EngineApi.h"
#include "json/JsonParse.h"

#include <iostream>
#include <iterator>
#include <string>

int main() {
    const std::string request((std::istreambuf_iterator<char>(std::cin)),
                              std::istreambuf_iterator<char>());
    const auto response = telvora::api::buildReportText(request);
    if (!response.ok) {
        std::cerr << response.text << '\n';
        return 1;
    }
    const auto answer = telvora::json::parse(response.text);
    const auto* html = telvora::json::findString(answer, "html");
    if (!html) return 1;
    std::cout << *html;
    return 0;
}
