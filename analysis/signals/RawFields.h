#pragma once

#include "model/ScanRecords.h"
#include "json/JsonValue.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// rawData members read by their JSON type. A member of another type, null, or a number that is
// not finite reads as absent, so the reader's own default applies and odd data never throws.
namespace telvora::signals {

const json::Value* memberAt(const json::Value& object, std::string_view key);
std::optional<double> numberAt(const json::Value& object, std::string_view key);
std::optional<std::string> textAt(const json::Value& object, std::string_view key);
std::optional<bool> boolAt(const json::Value& object, std::string_view key);
// Only the JSON booleans count: 1 and "true" are neither true nor false here.
bool isTrueAt(const json::Value& object, std::string_view key);
bool isFalseAt(const json::Value& object, std::string_view key);
// nullptr unless the member is an object.
const json::Value* objectAt(const json::Value& object, std::string_view key);
// Lists are read only from arrays; anything else reads as an empty list.
const json::Array& arrayAt(const json::Value& object, std::string_view key);
// The text elements of a list, in order; other elements are skipped.
std::vector<std::string> textListAt(const json::Value& object, std::string_view key);

// What every reader reports about the signal itself.
struct SignalHeader {
    std::string id;
    std::string status;
    bool hasRawData = false;
};

// Fills the header and returns rawData when it is an object, else nullptr.
const json::Value* readHeader(const model::Signal& signal, SignalHeader& header);

} // namespace telvora::signals
