/*
 * Converts the model records to JSON and back. On the way out, a describe overload for each record
 * type names the members in order and calls a form: TreeForm gathers them into a Value for toJson,
 * TextForm appends them to a string for writeAnalysisResult. On the way in, the FromJson functions
 * fill records through small readers that turn a missing or wrongly typed member into a default,
 * an empty list or an absent optional, so no record is rejected. Key names stand in both
 * directions separately, so a new member must be added to describe and to its reader.
 */
#include "model/RecordJson.h"

#include "json/JsonWrite.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace telvora::model {
namespace {

using json::Array;
using json::Object;
using json::Value;

// A missing member, null and a value of another type all give the fallback. An empty string in the
// document is a real value and is kept, so "" does not trigger the fallback.
std::string textOr(const Value& object, std::string_view key, std::string fallback = {}) {
    const std::string* s = json::findString(object, key);
    return s ? *s : std::move(fallback);
}

// Unlike textOr, this lets the caller tell an empty string from no string, which describe needs to
// decide whether to write the key.
std::optional<std::string> optionalText(const Value& object, std::string_view key) {
    const std::string* s = json::findString(object, key);
    return s ? std::optional<std::string>(*s) : std::nullopt;
}

// Gives the fallback for null and for numeric text such as "5"; nothing is converted. No range is
// checked either, so negative numbers and fractions pass even where the member is a count.
double numberOr(const Value& object, std::string_view key, double fallback = 0) {
    const Value* v = object.find(key);
    return v && v->isNumber() ? v->asNumber() : fallback;
}

// Accepts only true and false; a number such as 1 gives the fallback.
bool boolOr(const Value& object, std::string_view key, bool fallback = false) {
    const Value* v = object.find(key);
    return v && v->isBool() ? v->asBool() : fallback;
}

// Entries that are not strings are dropped and the rest keep their order: ["a", 1, "b"] gives a
// and b. A missing array gives an empty list, so a caller that must tell the two apart uses
// optionalTextList.
std::vector<std::string> textList(const Value& object, std::string_view key) {
    std::vector<std::string> out;
    if (const Array* items = json::findArray(object, key)) {
        out.reserve(items->size());
        for (const auto& item : *items)
            if (item.isString()) out.push_back(item.asString());
    }
    return out;
}

std::optional<std::vector<std::string>> optionalTextList(const Value& object,
                                                         std::string_view key) {
    // Presence is decided by the array itself and not by what survives the filter: [1] gives a
    // present, empty list, while null or a missing member gives nullopt.
    if (!json::findArray(object, key)) return std::nullopt;
    return textList(object, key);
}

// The list reader for nested records. Entries that are not objects are skipped before read sees
// them, so read can assume an object, and the result may be shorter than the array in the
// document.
template <typename T, typename Read>
std::vector<T> recordList(const Value& object, std::string_view key, Read read) {
    std::vector<T> out;
    if (const Array* items = json::findArray(object, key)) {
        out.reserve(items->size());
        for (const auto& item : *items)
            if (item.isObject()) out.push_back(read(item));
    }
    return out;
}

// Lets a required nested record be read without a null test: on the empty object each reader falls
// back to its defaults. The reference points into the given document or to the shared static, so
// the document must outlive its use.
const Value& objectOrEmpty(const Value& object, std::string_view key) {
    static const Value empty{Object{}};
    const Value* v = json::findObject(object, key);
    return v ? *v : empty;
}

// The JSON form of each record is written once, as a walk over its members in order. A form
// either builds a json::Value, for callers that look into it, or writes the text straight away,
// for the analysis result, where a tree would copy every text of the result twice.
template <typename Form> void describe(Form& f, const ScanTarget& v);
// The type of the second argument picks the overload, and nested records reach theirs through
// record and records. A new record type needs a declaration in this list and a definition below.
template <typename Form> void describe(Form& f, const CollectorLimitation& v);
template <typename Form> void describe(Form& f, const ScanRuntimeSummary& v);
template <typename Form> void describe(Form& f, const Signal& v);
template <typename Form> void describe(Form& f, const EvidenceItem& v);
template <typename Form> void describe(Form& f, const Diagnosis& v);
template <typename Form> void describe(Form& f, const RelatedDiagnosis& v);
template <typename Form> void describe(Form& f, const CausalChainStep& v);
template <typename Form> void describe(Form& f, const ProblemExplanation& v);
template <typename Form> void describe(Form& f, const TriggerCandidate& v);
template <typename Form> void describe(Form& f, const TemporalCorrelation& v);
template <typename Form> void describe(Form& f, const HealthImpact& v);
template <typename Form> void describe(Form& f, const Problem& v);
template <typename Form> void describe(Form& f, const RemediationDefinition& v);
template <typename Form> void describe(Form& f, const RemediationPlan& v);
template <typename Form> void describe(Form& f, const Recommendation& v);
template <typename Form> void describe(Form& f, const RootCauseMetadata& v);
template <typename Form> void describe(Form& f, const RootCauseRuleError& v);
template <typename Form> void describe(Form& f, const AnalysisResult& v);

// Builds the tree form. It shares no base class with TextForm; describe is a template and calls
// both by method name, so a method that describe uses must exist in both with matching parameters.
class TreeForm {
public:
    // This and the other adders append without looking for an existing key, as Value::set would.
    // Each describe must therefore name a key at most once per record, or the object would hold it
    // twice.
    void text(const char* key, const std::string& text) { members_.emplace_back(key, text); }
    void number(const char* key, double number) { members_.emplace_back(key, number); }
    void boolean(const char* key, bool flag) { members_.emplace_back(key, flag); }
    void null(const char* key) { members_.emplace_back(key, Value()); }
    // Copies the whole member, nested arrays and objects included, so the finished tree does not
    // depend on the record.
    void value(const char* key, const Value& member) { members_.emplace_back(key, member); }
    void texts(const char* key, const std::vector<std::string>& values) {
        Array items;
        items.reserve(values.size());
        for (const auto& v : values)
            items.emplace_back(v);
        members_.emplace_back(key, std::move(items));
    }
    // Recurses through tree, which starts a fresh form, so the nested members do not mix with
    // those gathered here.
    template <typename T> void record(const char* key, const T& item) {
        members_.emplace_back(key, tree(item));
    }
    template <typename T> void records(const char* key, const std::vector<T>& items) {
        Array trees;
        trees.reserve(items.size());
        for (const auto& item : items)
            trees.push_back(tree(item));
        members_.emplace_back(key, std::move(trees));
    }

    // Entry point of this form: describe fills a local form and its members are moved into the
    // returned Value, so the tree is not copied on the way out. If describe adds nothing, the
    // result is an empty object and not null.
    template <typename T> static Value tree(const T& item) {
        TreeForm form;
        describe(form, item);
        return Value(std::move(form.members_));
    }

private:
    Object members_;
};

// Builds the text form. The order of calls is the order of the output, and nothing can be taken
// back, so describe must decide whether a member is present before it calls a method here. For the
// same record the text equals what json::write makes of the tree.
class TextForm {
public:
    void text(const char* key, std::string_view text) {
        keyed(key);
        json::writeStringTo(out_, text);
    }
    void number(const char* key, double number) {
        keyed(key);
        // Goes through a Value so that numbers get the same text as in the tree form, with null
        // for NaN and infinity.
        json::writeTo(out_, Value(number));
    }
    void boolean(const char* key, bool flag) {
        keyed(key);
        out_ += flag ? "true" : "false";
    }
    void null(const char* key) {
        keyed(key);
        out_ += "null";
    }
    void value(const char* key, const Value& member) {
        keyed(key);
        json::writeTo(out_, member);
    }
    void texts(const char* key, const std::vector<std::string>& values) {
        keyed(key);
        out_.push_back('[');
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i > 0) out_.push_back(',');
            json::writeStringTo(out_, values[i]);
        }
        out_.push_back(']');
    }
    // The key goes out through this form, the braces and members through a new one on the same
    // string. The comma state of this object is thus untouched by the nested one.
    template <typename T> void record(const char* key, const T& item) {
        keyed(key);
        write(out_, item);
    }
    template <typename T> void records(const char* key, const std::vector<T>& items) {
        keyed(key);
        out_.push_back('[');
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i > 0) out_.push_back(',');
            write(out_, items[i]);
        }
        out_.push_back(']');
    }

    // Puts the braces around whatever describe appends, so a record with no members present gives
    // {}. Each object gets its own form because first_ must start as true after every opening
    // brace.
    template <typename T> static void write(std::string& out, const T& item) {
        TextForm form(out);
        out.push_back('{');
        describe(form, item);
        out.push_back('}');
    }

private:
    explicit TextForm(std::string& out) : out_(out) {}

    // Keys are the plain identifiers written in describe, with nothing to escape.
    void keyed(std::string_view key) {
        // The comma goes before a member and not after it, since a form cannot know whether
        // another will follow. With id and then title, the keys come out as "id": and ,"title": in
        // turn.
        out_ += first_ ? "\"" : ",\"";
        first_ = false;
        out_ += key;
        out_ += "\":";
    }

    // A reference to the caller's string, shared by the nested forms; it must outlive the form.
    std::string& out_;
    // True until the first key of this one object is written. Array commas are handled by index in
    // texts and records instead.
    bool first_ = true;
};

// For members whose key must appear even without a value. Elsewhere an absent optional is skipped,
// which leaves out the key.
template <typename Form>
void textOrNull(Form& f, const char* key, const std::optional<std::string>& value) {
    if (value)
        f.text(key, *value);
    else
        f.null(key);
}

template <typename Form> void describe(Form& f, const ScanTarget& v) {
    f.text("type", v.type);
    f.text("computerName", v.computerName);
}

template <typename Form> void describe(Form& f, const CollectorLimitation& v) {
    f.text("collector", v.collector);
    f.text("category", v.category);
    f.text("message", v.message);
    f.text("observedAt", v.observedAt);
}

template <typename Form> void describe(Form& f, const ScanRuntimeSummary& v) {
    f.text("status", v.status);
    f.text("confidence", v.confidence);
    f.number("expectedCollectorCount", v.expectedCollectorCount);
    f.number("completedCollectorCount", v.completedCollectorCount);
    f.number("limitedCollectorCount", v.limitedCollectorCount);
    f.number("limitationCount", v.limitationCount);
    f.number("collectorTimeoutSeconds", v.collectorTimeoutSeconds);
    f.records("limitations", v.limitations);
}

// The seven members exactly as the payload wrote them; an absent one stays absent.
template <typename Form> void describe(Form& f, const Signal& v) {
    // Tests whether the member was there and not what it holds: a stored null is written as null.
    // The values are arbitrary JSON, which is why they go through value and not text. The order is
    // the one listed here, whatever order the payload had.
    auto member = [&](const char* key, const std::optional<Value>& value) {
        if (value) f.value(key, *value);
    };
    member("id", v.id);
    member("source", v.source);
    member("name", v.name);
    member("status", v.status);
    member("description", v.description);
    member("collectedAt", v.collectedAt);
    member("rawData", v.rawData);
}

template <typename Form> void describe(Form& f, const EvidenceItem& v) {
    f.text("signalId", v.signalId);
    f.text("label", v.label);
    // Keeps the JSON type of the fact: the text "3" is written with quotes, the number 3 without.
    // The last branch needs no test, as bool is the one alternative left; a fourth type in
    // EvidenceValue would make std::get throw there.
    if (v.value) {
        if (const auto* text = std::get_if<std::string>(&*v.value))
            f.text("value", *text);
        else if (const auto* number = std::get_if<double>(&*v.value))
            f.number("value", *number);
        else
            f.boolean("value", std::get<bool>(*v.value));
    }
    if (v.observedAt) f.text("observedAt", *v.observedAt);
}

template <typename Form> void describe(Form& f, const Diagnosis& v) {
    f.text("id", v.id);
    f.text("title", v.title);
    f.text("status", v.status);
    f.text("severity", v.severity);
    f.number("confidence", v.confidence);
    f.text("summary", v.summary);
    f.text("probableCause", v.probableCause);
    f.text("userImpact", v.userImpact);
    f.text("recommendedAction", v.recommendedAction);
    f.text("estimatedFixTime", v.estimatedFixTime);
    if (v.remediationId) f.text("remediationId", *v.remediationId);
    // Lists that are not optional are written even when empty, as [], so a reader of the JSON
    // finds this key in each diagnosis.
    f.texts("relatedSignalIds", v.relatedSignalIds);
    if (v.category) f.text("category", *v.category);
    if (v.tags) f.texts("tags", *v.tags);
    // An evidence list that is present but empty gives [], which diagnosisFromJson reads back as
    // present.
    if (v.evidence) f.records("evidence", *v.evidence);
    if (v.suppressesDiagnosisIds) f.texts("suppressesDiagnosisIds", *v.suppressesDiagnosisIds);
    if (v.mergedDiagnosisIds) f.texts("mergedDiagnosisIds", *v.mergedDiagnosisIds);
    if (v.evidenceMergeReason) f.text("evidenceMergeReason", *v.evidenceMergeReason);
}

template <typename Form> void describe(Form& f, const RelatedDiagnosis& v) {
    // Writes the complete diagnosis in place and not just its id, so the same diagnosis can occur
    // several times in one result.
    f.record("diagnosis", v.diagnosis);
    f.text("relationship", v.relationship);
    f.number("confidence", v.confidence);
    f.text("explanation", v.explanation);
    f.texts("causalPath", v.causalPath);
}

template <typename Form> void describe(Form& f, const CausalChainStep& v) {
    f.text("diagnosisId", v.diagnosisId);
    if (v.relationship) f.text("relationship", *v.relationship);
    f.text("text", v.text);
    f.number("confidence", v.confidence);
}

template <typename Form> void describe(Form& f, const ProblemExplanation& v) {
    f.text("headline", v.headline);
    f.text("whyItMatters", v.whyItMatters);
    f.records("causalChain", v.causalChain);
    f.text("confidenceLabel", v.confidenceLabel);
    // Tests presence and not size: whoever fills the explanation must leave the list absent if an
    // empty one is not to appear as [].
    if (v.limitations) f.texts("limitations", *v.limitations);
}

template <typename Form> void describe(Form& f, const TriggerCandidate& v) {
    f.text("id", v.id);
    f.text("kind", v.kind);
    f.text("title", v.title);
    f.text("observedAt", v.observedAt);
    if (v.entity) f.text("entity", *v.entity);
    if (v.provider) f.text("provider", *v.provider);
    // An id of 0 is still written, because the test is on the optional and not on the number.
    if (v.eventId) f.number("eventId", *v.eventId);
    f.number("minutesBeforeProblem", v.minutesBeforeProblem);
    f.number("confidence", v.confidence);
    f.text("relevance", v.relevance);
}

template <typename Form> void describe(Form& f, const TemporalCorrelation& v) {
    // A constant with no field behind it. temporalCorrelationFromJson does not read it, so a
    // different version in the input is not kept.
    f.text("schemaVersion", "1.0");
    f.text("relationship", v.relationship);
    f.number("confidence", v.confidence);
    textOrNull(f, "firstObservedAt", v.firstObservedAt);
    textOrNull(f, "latestObservedAt", v.latestObservedAt);
    // The same rule as textOrNull, spelled out because the value is a record. The reader takes
    // null and a missing key alike as no trigger.
    if (v.possibleTrigger)
        f.record("possibleTrigger", *v.possibleTrigger);
    else
        f.null("possibleTrigger");
    f.records("candidates", v.candidates);
    f.text("explanation", v.explanation);
}

template <typename Form> void describe(Form& f, const HealthImpact& v) {
    // Constant here too, and ignored by healthImpactFromJson.
    f.text("schemaVersion", "1.0");
    f.number("penalty", v.penalty);
    f.number("basePenalty", v.basePenalty);
    f.number("confidenceFactor", v.confidenceFactor);
    f.number("impactFactor", v.impactFactor);
    f.text("operationalImpact", v.operationalImpact);
    f.number("operationalImpactFactor", v.operationalImpactFactor);
    f.number("recurrenceFactor", v.recurrenceFactor);
    f.number("currentStateFactor", v.currentStateFactor);
    f.number("evidenceFactor", v.evidenceFactor);
    f.number("consequenceFactor", v.consequenceFactor);
    f.number("recencyFactor", v.recencyFactor);
    f.text("observedImpact", v.observedImpact);
    f.text("recurrence", v.recurrence);
    f.text("currentState", v.currentState);
    f.text("evidenceStrength", v.evidenceStrength);
    f.text("recency", v.recency);
}

template <typename Form> void describe(Form& f, const Problem& v) {
    f.text("id", v.id);
    f.text("title", v.title);
    f.text("summary", v.summary);
    f.record("rootCause", v.rootCause);
    f.records("relatedDiagnoses", v.relatedDiagnoses);
    f.text("category", v.category);
    f.text("severity", v.severity);
    f.number("confidence", v.confidence);
    f.text("impact", v.impact);
    f.text("recommendedAction", v.recommendedAction);
    f.text("estimatedFixTime", v.estimatedFixTime);
    f.texts("remediationIds", v.remediationIds);
    f.record("explanation", v.explanation);
    f.number("affectedDiagnosisCount", v.affectedDiagnosisCount);
    f.texts("evidenceIds", v.evidenceIds);
    f.texts("tags", v.tags);
    // These two stay out of the JSON until their stages have filled them. They are left out and
    // not written as null, unlike possibleTrigger inside the correlation.
    if (v.temporalCorrelation) f.record("temporalCorrelation", *v.temporalCorrelation);
    if (v.healthImpact) f.record("healthImpact", *v.healthImpact);
}

template <typename Form> void describe(Form& f, const RemediationDefinition& v) {
    f.text("id", v.id);
    f.text("title", v.title);
    f.text("description", v.description);
    f.text("category", v.category);
    f.text("availability", v.availability);
    f.text("risk", v.risk);
    f.text("estimatedDuration", v.estimatedDuration);
    f.boolean("rebootRequired", v.rebootRequired);
    f.boolean("requiresAdministrator", v.requiresAdministrator);
    f.boolean("supportsDryRun", v.supportsDryRun);
    f.texts("changes", v.changes);
    f.texts("validationSteps", v.validationSteps);
}

template <typename Form> void describe(Form& f, const RemediationPlan& v) {
    f.text("id", v.id);
    f.text("remediationId", v.remediationId);
    // The plan keeps its own remediationId and availability beside the definition, so both can
    // still be read when the definition is absent.
    if (v.definition) f.record("definition", *v.definition);
    f.text("availability", v.availability);
    f.texts("diagnosisIds", v.diagnosisIds);
    f.texts("problemIds", v.problemIds);
    if (v.reasonUnavailable) f.text("reasonUnavailable", *v.reasonUnavailable);
}

template <typename Form> void describe(Form& f, const Recommendation& v) {
    f.text("id", v.id);
    f.text("diagnosisId", v.diagnosisId);
    f.text("title", v.title);
    f.text("description", v.description);
    f.text("actionLabel", v.actionLabel);
    f.boolean("automated", v.automated);
    if (v.remediationId) f.text("remediationId", *v.remediationId);
    f.text("risk", v.risk);
    f.text("estimatedTime", v.estimatedTime);
}

template <typename Form> void describe(Form& f, const RootCauseMetadata& v) {
    f.text("engineVersion", v.engineVersion);
    f.text("scanId", v.scanId);
    f.number("diagnosisCount", v.diagnosisCount);
    f.number("deduplicatedDiagnosisCount", v.deduplicatedDiagnosisCount);
    f.number("problemCount", v.problemCount);
    f.number("ungroupedDiagnosisCount", v.ungroupedDiagnosisCount);
    f.number("nodeCount", v.nodeCount);
    f.number("edgeCount", v.edgeCount);
    f.number("evaluatedRuleCount", v.evaluatedRuleCount);
    f.number("matchedRuleCount", v.matchedRuleCount);
    f.number("ruleErrorCount", v.ruleErrorCount);
    f.number("processingTimeMs", v.processingTimeMs);
}

template <typename Form> void describe(Form& f, const RootCauseRuleError& v) {
    f.text("ruleId", v.ruleId);
    f.text("sourceDiagnosisId", v.sourceDiagnosisId);
    f.text("targetDiagnosisId", v.targetDiagnosisId);
    f.text("message", v.message);
}

// The root of the output. From here record and records reach the describe overloads of the nested
// types, so a change to one of those changes the result JSON wherever that type occurs.
template <typename Form> void describe(Form& f, const AnalysisResult& v) {
    f.text("schemaVersion", v.schemaVersion);
    f.text("scanId", v.scanId);
    f.record("target", v.target);
    f.text("computerName", v.computerName);
    f.text("startedAt", v.startedAt);
    f.text("finishedAt", v.finishedAt);
    f.number("durationMs", v.durationMs);
    // The one conditional member at this level; the lists below are written even when empty.
    if (v.runtime) f.record("runtime", *v.runtime);
    f.number("healthScore", v.healthScore);
    f.records("signals", v.signals);
    f.records("diagnoses", v.diagnoses);
    f.records("problems", v.problems);
    f.records("ungroupedDiagnoses", v.ungroupedDiagnoses);
    f.record("rootCauseMetadata", v.rootCauseMetadata);
    f.records("rootCauseRuleErrors", v.rootCauseRuleErrors);
    f.records("recommendations", v.recommendations);
    f.records("remediationPlans", v.remediationPlans);
}

} // namespace

// The toJson overloads are the way in from outside, since describe and the forms are local to this
// unit. Each returns a tree that owns its data and stays valid after the record is gone.
Value toJson(const ScanTarget& v) {
    return TreeForm::tree(v);
}
Value toJson(const CollectorLimitation& v) {
    return TreeForm::tree(v);
}
Value toJson(const ScanRuntimeSummary& v) {
    return TreeForm::tree(v);
}
// Members the signal lacks are missing from the tree too, so find on the result gives nullptr for
// them.
Value toJson(const Signal& v) {
    return TreeForm::tree(v);
}
Value toJson(const EvidenceItem& v) {
    return TreeForm::tree(v);
}
Value toJson(const Diagnosis& v) {
    return TreeForm::tree(v);
}
Value toJson(const RelatedDiagnosis& v) {
    return TreeForm::tree(v);
}
Value toJson(const CausalChainStep& v) {
    return TreeForm::tree(v);
}
Value toJson(const ProblemExplanation& v) {
    return TreeForm::tree(v);
}
Value toJson(const TriggerCandidate& v) {
    return TreeForm::tree(v);
}
Value toJson(const TemporalCorrelation& v) {
    return TreeForm::tree(v);
}
Value toJson(const HealthImpact& v) {
    return TreeForm::tree(v);
}
Value toJson(const Problem& v) {
    return TreeForm::tree(v);
}
Value toJson(const RemediationDefinition& v) {
    return TreeForm::tree(v);
}
Value toJson(const RemediationPlan& v) {
    return TreeForm::tree(v);
}
Value toJson(const Recommendation& v) {
    return TreeForm::tree(v);
}
Value toJson(const RootCauseMetadata& v) {
    return TreeForm::tree(v);
}
Value toJson(const RootCauseRuleError& v) {
    return TreeForm::tree(v);
}
// Copies each text of the result into the tree; to get just the text, writeAnalysisResult avoids
// that.
Value toJson(const AnalysisResult& v) {
    return TreeForm::tree(v);
}

// Gives the same text as json::write on toJson(v), because both walk the same describe, but needs
// no tree in between.
std::string writeAnalysisResult(const AnalysisResult& v) {
    std::string out;
    TextForm::write(out, v);
    return out;
}

ScanTarget scanTargetFromJson(const Value& v) {
    // Filled by position, so the order must match the struct. Both members are text, and swapping
    // them in the struct would still compile and exchange their values.
    return {textOr(v, "type"), textOr(v, "computerName")};
}

CollectorLimitation collectorLimitationFromJson(const Value& v) {
    // Positional as well, with four texts in a row that the compiler cannot tell apart.
    return {textOr(v, "collector"), textOr(v, "category"), textOr(v, "message"),
            textOr(v, "observedAt")};
}

ScanRuntimeSummary scanRuntimeSummaryFromJson(const Value& v) {
    ScanRuntimeSummary s;
    s.status = textOr(v, "status");
    s.confidence = textOr(v, "confidence");
    s.expectedCollectorCount = numberOr(v, "expectedCollectorCount");
    s.completedCollectorCount = numberOr(v, "completedCollectorCount");
    s.limitedCollectorCount = numberOr(v, "limitedCollectorCount");
    // Taken from the document and not counted from the list below, so the two can differ, for
    // instance when recordList skips an entry that is not an object.
    s.limitationCount = numberOr(v, "limitationCount");
    s.collectorTimeoutSeconds = numberOr(v, "collectorTimeoutSeconds");
    s.limitations = recordList<CollectorLimitation>(v, "limitations", collectorLimitationFromJson);
    return s;
}

// Takes the raw values without a type check, so a status that is a number or null stays as it was
// and is written back the same. Members with other names are not carried over.
Signal signalFromJson(const Value& v) {
    Signal s;
    auto take = [&](const char* key, std::optional<Value>& member) {
        // find returns a present null as a Value, so null is stored and only a missing key leaves
        // the member absent. findString would merge the two cases.
        if (const Value* found = v.find(key)) member = *found;
    };
    take("id", s.id);
    take("source", s.source);
    take("name", s.name);
    take("status", s.status);
    take("description", s.description);
    take("collectedAt", s.collectedAt);
    take("rawData", s.rawData);
    return s;
}

EvidenceItem evidenceItemFromJson(const Value& v) {
    EvidenceItem item;
    item.signalId = textOr(v, "signalId");
    item.label = textOr(v, "label");
    // The type found in the document picks the alternative, with no conversion between them. Null,
    // an array or an object leaves the value absent, and describe then writes no value key.
    if (const Value* value = v.find("value")) {
        if (value->isString())
            item.value = value->asString();
        else if (value->isNumber())
            item.value = value->asNumber();
        else if (value->isBool())
            item.value = value->asBool();
    }
    item.observedAt = optionalText(v, "observedAt");
    return item;
}

// Also called with the shared empty object when a root cause or related diagnosis is missing; the
// result then has empty texts, a confidence of 0 and its optional members absent.
Diagnosis diagnosisFromJson(const Value& v) {
    Diagnosis d;
    d.id = textOr(v, "id");
    d.title = textOr(v, "title");
    d.status = textOr(v, "status");
    d.severity = textOr(v, "severity");
    d.confidence = numberOr(v, "confidence");
    d.summary = textOr(v, "summary");
    d.probableCause = textOr(v, "probableCause");
    d.userImpact = textOr(v, "userImpact");
    d.recommendedAction = textOr(v, "recommendedAction");
    d.estimatedFixTime = textOr(v, "estimatedFixTime");
    d.remediationId = optionalText(v, "remediationId");
    d.relatedSignalIds = textList(v, "relatedSignalIds");
    d.category = optionalText(v, "category");
    d.tags = optionalTextList(v, "tags");
    // recordList gives an empty list for a missing array, so without this test absent evidence
    // would turn into present, empty evidence and be written as [].
    if (json::findArray(v, "evidence"))
        d.evidence = recordList<EvidenceItem>(v, "evidence", evidenceItemFromJson);
    d.suppressesDiagnosisIds = optionalTextList(v, "suppressesDiagnosisIds");
    d.mergedDiagnosisIds = optionalTextList(v, "mergedDiagnosisIds");
    d.evidenceMergeReason = optionalText(v, "evidenceMergeReason");
    return d;
}

RelatedDiagnosis relatedDiagnosisFromJson(const Value& v) {
    RelatedDiagnosis r;
    // A missing diagnosis does not drop the entry: it is kept with an empty diagnosis, and its
    // relationship and confidence are still read.
    r.diagnosis = diagnosisFromJson(objectOrEmpty(v, "diagnosis"));
    r.relationship = textOr(v, "relationship");
    r.confidence = numberOr(v, "confidence");
    r.explanation = textOr(v, "explanation");
    r.causalPath = textList(v, "causalPath");
    return r;
}

CausalChainStep causalChainStepFromJson(const Value& v) {
    // Positional again; relationship uses the optional reader because the first step has none, and
    // an empty text would put the key into the output.
    return {textOr(v, "diagnosisId"), optionalText(v, "relationship"), textOr(v, "text"),
            numberOr(v, "confidence")};
}

ProblemExplanation problemExplanationFromJson(const Value& v) {
    ProblemExplanation e;
    e.headline = textOr(v, "headline");
    e.whyItMatters = textOr(v, "whyItMatters");
    e.causalChain = recordList<CausalChainStep>(v, "causalChain", causalChainStepFromJson);
    e.confidenceLabel = textOr(v, "confidenceLabel");
    // Null and a missing key both give an absent list, while [] gives a present, empty one.
    e.limitations = optionalTextList(v, "limitations");
    return e;
}

TriggerCandidate triggerCandidateFromJson(const Value& v) {
    TriggerCandidate c;
    c.id = textOr(v, "id");
    c.kind = textOr(v, "kind");
    c.title = textOr(v, "title");
    c.observedAt = textOr(v, "observedAt");
    c.entity = optionalText(v, "entity");
    c.provider = optionalText(v, "provider");
    // numberOr would turn a missing id into 0, which describe would then write as a real event id.
    if (const Value* id = v.find("eventId"); id && id->isNumber()) c.eventId = id->asNumber();
    c.minutesBeforeProblem = numberOr(v, "minutesBeforeProblem");
    c.confidence = numberOr(v, "confidence");
    c.relevance = textOr(v, "relevance");
    return c;
}

TemporalCorrelation temporalCorrelationFromJson(const Value& v) {
    TemporalCorrelation t;
    t.relationship = textOr(v, "relationship");
    t.confidence = numberOr(v, "confidence");
    t.firstObservedAt = optionalText(v, "firstObservedAt");
    t.latestObservedAt = optionalText(v, "latestObservedAt");
    // findObject treats null as absent, so the null that describe writes for a missing trigger
    // comes back as no trigger.
    if (const Value* trigger = json::findObject(v, "possibleTrigger"))
        t.possibleTrigger = triggerCandidateFromJson(*trigger);
    t.candidates = recordList<TriggerCandidate>(v, "candidates", triggerCandidateFromJson);
    t.explanation = textOr(v, "explanation");
    return t;
}

// The factors are read as they stand. A missing factor becomes 0 and not a neutral 1, and penalty
// is not worked out again from the others.
HealthImpact healthImpactFromJson(const Value& v) {
    HealthImpact h;
    h.penalty = numberOr(v, "penalty");
    h.basePenalty = numberOr(v, "basePenalty");
    h.confidenceFactor = numberOr(v, "confidenceFactor");
    h.impactFactor = numberOr(v, "impactFactor");
    h.operationalImpact = textOr(v, "operationalImpact");
    h.operationalImpactFactor = numberOr(v, "operationalImpactFactor");
    h.recurrenceFactor = numberOr(v, "recurrenceFactor");
    h.currentStateFactor = numberOr(v, "currentStateFactor");
    h.evidenceFactor = numberOr(v, "evidenceFactor");
    h.consequenceFactor = numberOr(v, "consequenceFactor");
    h.recencyFactor = numberOr(v, "recencyFactor");
    h.observedImpact = textOr(v, "observedImpact");
    h.recurrence = textOr(v, "recurrence");
    h.currentState = textOr(v, "currentState");
    h.evidenceStrength = textOr(v, "evidenceStrength");
    h.recency = textOr(v, "recency");
    return h;
}

Problem problemFromJson(const Value& v) {
    Problem p;
    p.id = textOr(v, "id");
    p.title = textOr(v, "title");
    p.summary = textOr(v, "summary");
    // Required in the model, so a missing root cause becomes an empty diagnosis. The optional
    // records further down stay absent instead, so that no made-up correlation or impact is
    // written later.
    p.rootCause = diagnosisFromJson(objectOrEmpty(v, "rootCause"));
    p.relatedDiagnoses =
        recordList<RelatedDiagnosis>(v, "relatedDiagnoses", relatedDiagnosisFromJson);
    p.category = textOr(v, "category");
    p.severity = textOr(v, "severity");
    p.confidence = numberOr(v, "confidence");
    p.impact = textOr(v, "impact");
    p.recommendedAction = textOr(v, "recommendedAction");
    p.estimatedFixTime = textOr(v, "estimatedFixTime");
    p.remediationIds = textList(v, "remediationIds");
    p.explanation = problemExplanationFromJson(objectOrEmpty(v, "explanation"));
    // The 1 has to be repeated here: the assignment replaces the initial value from the struct,
    // and the plain fallback would be 0.
    p.affectedDiagnosisCount = numberOr(v, "affectedDiagnosisCount", 1);
    p.evidenceIds = textList(v, "evidenceIds");
    p.tags = textList(v, "tags");
    if (const Value* t = json::findObject(v, "temporalCorrelation"))
        p.temporalCorrelation = temporalCorrelationFromJson(*t);
    if (const Value* h = json::findObject(v, "healthImpact"))
        p.healthImpact = healthImpactFromJson(*h);
    return p;
}

RemediationDefinition remediationDefinitionFromJson(const Value& v) {
    RemediationDefinition d;
    d.id = textOr(v, "id");
    d.title = textOr(v, "title");
    d.description = textOr(v, "description");
    d.category = textOr(v, "category");
    d.availability = textOr(v, "availability");
    d.risk = textOr(v, "risk");
    d.estimatedDuration = textOr(v, "estimatedDuration");
    // A missing flag reads as false, the same as an explicit false, and is written as false
    // afterwards.
    d.rebootRequired = boolOr(v, "rebootRequired");
    d.requiresAdministrator = boolOr(v, "requiresAdministrator");
    d.supportsDryRun = boolOr(v, "supportsDryRun");
    d.changes = textList(v, "changes");
    d.validationSteps = textList(v, "validationSteps");
    return d;
}

RemediationPlan remediationPlanFromJson(const Value& v) {
    RemediationPlan p;
    p.id = textOr(v, "id");
    p.remediationId = textOr(v, "remediationId");
    // Without an object under this key the plan keeps no definition; an empty one would be written
    // out with blank texts and false flags.
    if (const Value* d = json::findObject(v, "definition"))
        p.definition = remediationDefinitionFromJson(*d);
    p.availability = textOr(v, "availability");
    p.diagnosisIds = textList(v, "diagnosisIds");
    p.problemIds = textList(v, "problemIds");
    p.reasonUnavailable = optionalText(v, "reasonUnavailable");
    return p;
}

Recommendation recommendationFromJson(const Value& v) {
    Recommendation r;
    r.id = textOr(v, "id");
    r.diagnosisId = textOr(v, "diagnosisId");
    r.title = textOr(v, "title");
    r.description = textOr(v, "description");
    r.actionLabel = textOr(v, "actionLabel");
    // Only a literal true marks the recommendation as automated; the text "true" or the number 1
    // does not.
    r.automated = boolOr(v, "automated");
    r.remediationId = optionalText(v, "remediationId");
    r.risk = textOr(v, "risk");
    r.estimatedTime = textOr(v, "estimatedTime");
    return r;
}

RootCauseMetadata rootCauseMetadataFromJson(const Value& v) {
    RootCauseMetadata m;
    // Repeats the initial value from the struct, which the assignment would otherwise replace with
    // an empty text. The two must be changed together.
    m.engineVersion = textOr(v, "engineVersion", "1.0.0");
    m.scanId = textOr(v, "scanId");
    // The counts come from the document and are not checked against the lists in AnalysisResult.
    m.diagnosisCount = numberOr(v, "diagnosisCount");
    m.deduplicatedDiagnosisCount = numberOr(v, "deduplicatedDiagnosisCount");
    m.problemCount = numberOr(v, "problemCount");
    m.ungroupedDiagnosisCount = numberOr(v, "ungroupedDiagnosisCount");
    m.nodeCount = numberOr(v, "nodeCount");
    m.edgeCount = numberOr(v, "edgeCount");
    m.evaluatedRuleCount = numberOr(v, "evaluatedRuleCount");
    m.matchedRuleCount = numberOr(v, "matchedRuleCount");
    m.ruleErrorCount = numberOr(v, "ruleErrorCount");
    m.processingTimeMs = numberOr(v, "processingTimeMs");
    return m;
}

RootCauseRuleError rootCauseRuleErrorFromJson(const Value& v) {
    // Four texts by position; source must stay ahead of target, as in the struct, or the two ids
    // change places unnoticed.
    return {textOr(v, "ruleId"), textOr(v, "sourceDiagnosisId"), textOr(v, "targetDiagnosisId"),
            textOr(v, "message")};
}

// Reads the whole result from the root. It does not fail on a value that is not an object: the
// member lookups then find nothing, and the result is the same as for {}.
AnalysisResult analysisResultFromJson(const Value& v) {
    AnalysisResult r;
    r.schemaVersion = textOr(v, "schemaVersion", "1.0");
    r.scanId = textOr(v, "scanId");
    r.target = scanTargetFromJson(objectOrEmpty(v, "target"));
    r.computerName = textOr(v, "computerName");
    r.startedAt = textOr(v, "startedAt");
    r.finishedAt = textOr(v, "finishedAt");
    r.durationMs = numberOr(v, "durationMs");
    // A result without runtime data keeps the member absent, so writing it again adds no runtime
    // key.
    if (const Value* runtime = json::findObject(v, "runtime"))
        r.runtime = scanRuntimeSummaryFromJson(*runtime);
    // Falls back to 100 for a missing, null or non-number score, while an explicit 0 stays 0.
    r.healthScore = numberOr(v, "healthScore", 100);
    r.signals = recordList<Signal>(v, "signals", signalFromJson);
    r.diagnoses = recordList<Diagnosis>(v, "diagnoses", diagnosisFromJson);
    r.problems = recordList<Problem>(v, "problems", problemFromJson);
    // Read on its own and not matched with diagnoses by id, so a diagnosis that stands in both
    // lists becomes two separate copies.
    r.ungroupedDiagnoses = recordList<Diagnosis>(v, "ungroupedDiagnoses", diagnosisFromJson);
    // With no metadata in the document, the empty object gives zero counts and the default
    // engineVersion of 1.0.0.
    r.rootCauseMetadata = rootCauseMetadataFromJson(objectOrEmpty(v, "rootCauseMetadata"));
    r.rootCauseRuleErrors =
        recordList<RootCauseRuleError>(v, "rootCauseRuleErrors", rootCauseRuleErrorFromJson);
    r.recommendations = recordList<Recommendation>(v, "recommendations", recommendationFromJson);
    r.remediationPlans =
        recordList<RemediationPlan>(v, "remediationPlans", remediationPlanFromJson);
    return r;
}

} // namespace telvora::model
