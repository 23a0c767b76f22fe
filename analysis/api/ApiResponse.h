/*
 * Wraps an operation so that its exceptions become failed responses, and supplies JSON readers
 * that rely on this: they report bad input by throwing, and respond turns the message into the
 * answer's text.
 */
#pragma once

#include "api/EngineApi.h"
#include "json/JsonParse.h"

#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

// How every engine operation turns its work into an EngineResponse and reads its JSON input.
namespace telvora::api {

template <typename Operation> EngineResponse respond(Operation operation) {
    try {
        return {true, operation()};
    } catch (const std::bad_alloc&) {
        return {false, "The analysis ran out of memory."};
    } catch (const std::exception& error) {
        return {false, error.what()};
    }
}

inline json::Value parseDocument(std::string_view text, const char* what) {
    try {
        return json::parse(text);
    } catch (const json::ParseError& error) {
        // Names the document, so a caller that passed several can tell which one failed.
        throw std::invalid_argument(std::string("Unable to read the ") + what + ": " +
                                    error.what());
    }
}

inline json::Value objectDocument(std::string_view text, const char* what) {
    json::Value document = parseDocument(text, what);
    if (!document.isObject())
        throw std::invalid_argument(std::string("The ") + what + " must be a JSON object.");
    return document;
}

} // namespace telvora::api
