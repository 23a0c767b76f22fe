/*
 * Describes a rule as data plus a callable: the engine hands `match` a source and a target
 * diagnosis with the scan's context, and gets back a relationship or an empty optional.
 */
#pragma once

#include "model/Diagnosis.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace telvora::rootcause {

struct RelationshipMatch {
    std::string relationship;
    double confidence = 0;
    std::string explanation;
    std::optional<std::vector<std::string>> evidenceIds;
};

// `diagnoses` is a non-owning pointer that may be null, so the list must outlive the context and a
// rule should check it before use.
struct RootCauseRuleContext {
    std::string scanId;
    std::string computerName;
    std::optional<std::string> scanDate;
    // The graph's node diagnoses, in collated order of id.
    const std::vector<model::Diagnosis>* diagnoses = nullptr;
};

struct RootCauseRule {
    std::string id;
    std::string name;
    std::string description;
    double priority = 0;
    std::optional<std::vector<std::string>> sourceCategories;
    std::optional<std::vector<std::string>> targetCategories;
    std::optional<std::vector<std::string>> sourceTags;
    std::optional<std::vector<std::string>> targetTags;
    std::function<std::optional<RelationshipMatch>(const model::Diagnosis& source,
                                                   const model::Diagnosis& target,
                                                   const RootCauseRuleContext& context)>
        match;
};

} // namespace telvora::rootcause
