#include "model/RecordJson.h"

#include "json/JsonWrite.h"

namespace telvora::model {
namespace {

using json::Array;
using json::Object;
using json::Value;

std::string textOr(const Value& object, std::string_view key, std::string fallback = {}) {
    const std::string* s = json::findString(object, key);
    return s ? *s : std::move(fallback);
}

std::optional<std::string> optionalText(const Value& object, std::string_view key) {
    const std::string* s = json::findString(object, key);
    return s ? std::optional<std::string>(*s) : std::nullopt;
}

double numberOr(const Value& object, std::string_view key, double fallback = 0) {
    const Value* v = object.find(key);
    return v && v->isNumber() ? v->asNumber() : fallback;
}

bool boolOr(const Value& object, std::string_view key, bool fallback = false) {
    const Value* v = object.find(key);
    return v && v->isBool() ? v->asBool() : fallback;
}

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
    if (!json::findArray(object, key)) return std::nullopt;
    return textList(object, key);
}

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

const Value& objectOrEmpty(const Value& object, std::string_view key) {
    static const Value empty{Object{}};
    const Value* v = json::findObject(object, key);
    return v ? *v : empty;
}

Value textArray(const std::vector<std::string>& values) {
    Array out;
    out.reserve(values.size());
    for (const auto& v : values)
        out.emplace_back(v);
    return Value(std::move(out));
}

template <typename T> Value recordArray(const std::vector<T>& values) {
    Array out;
    out.reserve(values.size());
    for (const auto& v : values)
        out.push_back(toJson(v));
    return Value(std::move(out));
}

Value textOrNull(const std::optional<std::string>& value) {
    return value ? Value(*value) : Value(nullptr);
}

} // namespace

Value toJson(const ScanTarget& v) {
    return Value(Object{{"type", v.type}, {"computerName", v.computerName}});
}

Value toJson(const CollectorLimitation& v) {
    return Value(Object{{"collector", v.collector},
                        {"category", v.category},
                        {"message", v.message},
                        {"observedAt", v.observedAt}});
}

Value toJson(const ScanRuntimeSummary& v) {
    return Value(Object{{"status", v.status},
                        {"confidence", v.confidence},
                        {"expectedCollectorCount", v.expectedCollectorCount},
                        {"completedCollectorCount", v.completedCollectorCount},
                        {"limitedCollectorCount", v.limitedCollectorCount},
                        {"limitationCount", v.limitationCount},
                        {"collectorTimeoutSeconds", v.collectorTimeoutSeconds},
                        {"limitations", recordArray(v.limitations)}});
}

Value toJson(const Signal& v) {
    Object o;
    auto put = [&](const char* key, const std::optional<Value>& member) {
        if (member) o.emplace_back(key, *member);
    };
    put("id", v.id);
    put("source", v.source);
    put("name", v.name);
    put("status", v.status);
    put("description", v.description);
    put("collectedAt", v.collectedAt);
    put("rawData", v.rawData);
    return Value(std::move(o));
}

Value toJson(const EvidenceItem& v) {
    Object o{{"signalId", v.signalId}, {"label", v.label}};
    if (v.value) {
        std::visit([&](const auto& x) { o.emplace_back("value", Value(x)); }, *v.value);
    }
    if (v.observedAt) o.emplace_back("observedAt", *v.observedAt);
    return Value(std::move(o));
}

Value toJson(const Diagnosis& v) {
    Object o{{"id", v.id},
             {"title", v.title},
             {"status", v.status},
             {"severity", v.severity},
             {"confidence", v.confidence},
             {"summary", v.summary},
             {"probableCause", v.probableCause},
             {"userImpact", v.userImpact},
             {"recommendedAction", v.recommendedAction},
             {"estimatedFixTime", v.estimatedFixTime}};
    if (v.remediationId) o.emplace_back("remediationId", *v.remediationId);
    o.emplace_back("relatedSignalIds", textArray(v.relatedSignalIds));
    if (v.category) o.emplace_back("category", *v.category);
    if (v.tags) o.emplace_back("tags", textArray(*v.tags));
    if (v.evidence) o.emplace_back("evidence", recordArray(*v.evidence));
    if (v.suppressesDiagnosisIds)
        o.emplace_back("suppressesDiagnosisIds", textArray(*v.suppressesDiagnosisIds));
    if (v.mergedDiagnosisIds)
        o.emplace_back("mergedDiagnosisIds", textArray(*v.mergedDiagnosisIds));
    if (v.evidenceMergeReason) o.emplace_back("evidenceMergeReason", *v.evidenceMergeReason);
    return Value(std::move(o));
}

Value toJson(const RelatedDiagnosis& v) {
    return Value(Object{{"diagnosis", toJson(v.diagnosis)},
                        {"relationship", v.relationship},
                        {"confidence", v.confidence},
                        {"explanation", v.explanation},
                        {"causalPath", textArray(v.causalPath)}});
}

Value toJson(const CausalChainStep& v) {
    Object o{{"diagnosisId", v.diagnosisId}};
    if (v.relationship) o.emplace_back("relationship", *v.relationship);
    o.emplace_back("text", v.text);
    o.emplace_back("confidence", v.confidence);
    return Value(std::move(o));
}

Value toJson(const ProblemExplanation& v) {
    Object o{{"headline", v.headline},
             {"whyItMatters", v.whyItMatters},
             {"causalChain", recordArray(v.causalChain)},
             {"confidenceLabel", v.confidenceLabel}};
    if (v.limitations) o.emplace_back("limitations", textArray(*v.limitations));
    return Value(std::move(o));
}

Value toJson(const TriggerCandidate& v) {
    Object o{{"id", v.id}, {"kind", v.kind}, {"title", v.title}, {"observedAt", v.observedAt}};
    if (v.entity) o.emplace_back("entity", *v.entity);
    if (v.provider) o.emplace_back("provider", *v.provider);
    if (v.eventId) o.emplace_back("eventId", *v.eventId);
    o.emplace_back("minutesBeforeProblem", v.minutesBeforeProblem);
    o.emplace_back("confidence", v.confidence);
    o.emplace_back("relevance", v.relevance);
    return Value(std::move(o));
}

Value toJson(const TemporalCorrelation& v) {
    return Value(
        Object{{"schemaVersion", "1.0"},
               {"relationship", v.relationship},
               {"confidence", v.confidence},
               {"firstObservedAt", textOrNull(v.firstObservedAt)},
               {"latestObservedAt", textOrNull(v.latestObservedAt)},
               {"possibleTrigger", v.possibleTrigger ? toJson(*v.possibleTrigger) : Value()},
               {"candidates", recordArray(v.candidates)},
               {"explanation", v.explanation}});
}

Value toJson(const HealthImpact& v) {
    return Value(Object{{"schemaVersion", "1.0"},
                        {"penalty", v.penalty},
                        {"basePenalty", v.basePenalty},
                        {"confidenceFactor", v.confidenceFactor},
                        {"impactFactor", v.impactFactor},
                        {"operationalImpact", v.operationalImpact},
                        {"operationalImpactFactor", v.operationalImpactFactor},
                        {"recurrenceFactor", v.recurrenceFactor},
                        {"currentStateFactor", v.currentStateFactor},
                        {"evidenceFactor", v.evidenceFactor},
                        {"consequenceFactor", v.consequenceFactor},
                        {"recencyFactor", v.recencyFactor},
                        {"observedImpact", v.observedImpact},
                        {"recurrence", v.recurrence},
                        {"currentState", v.currentState},
                        {"evidenceStrength", v.evidenceStrength},
                        {"recency", v.recency}});
}

Value toJson(const Problem& v) {
    Object o{{"id", v.id},
             {"title", v.title},
             {"summary", v.summary},
             {"rootCause", toJson(v.rootCause)},
             {"relatedDiagnoses", recordArray(v.relatedDiagnoses)},
             {"category", v.category},
             {"severity", v.severity},
             {"confidence", v.confidence},
             {"impact", v.impact},
             {"recommendedAction", v.recommendedAction},
             {"estimatedFixTime", v.estimatedFixTime},
             {"remediationIds", textArray(v.remediationIds)},
             {"explanation", toJson(v.explanation)},
             {"affectedDiagnosisCount", v.affectedDiagnosisCount},
             {"evidenceIds", textArray(v.evidenceIds)},
             {"tags", textArray(v.tags)}};
    if (v.temporalCorrelation)
        o.emplace_back("temporalCorrelation", toJson(*v.temporalCorrelation));
    if (v.healthImpact) o.emplace_back("healthImpact", toJson(*v.healthImpact));
    return Value(std::move(o));
}

Value toJson(const RemediationDefinition& v) {
    return Value(Object{{"id", v.id},
                        {"title", v.title},
                        {"description", v.description},
                        {"category", v.category},
                        {"availability", v.availability},
                        {"risk", v.risk},
                        {"estimatedDuration", v.estimatedDuration},
                        {"rebootRequired", v.rebootRequired},
                        {"requiresAdministrator", v.requiresAdministrator},
                        {"supportsDryRun", v.supportsDryRun},
                        {"changes", textArray(v.changes)},
                        {"validationSteps", textArray(v.validationSteps)}});
}

Value toJson(const RemediationPlan& v) {
    Object o{{"id", v.id}, {"remediationId", v.remediationId}};
    if (v.definition) o.emplace_back("definition", toJson(*v.definition));
    o.emplace_back("availability", v.availability);
    o.emplace_back("diagnosisIds", textArray(v.diagnosisIds));
    o.emplace_back("problemIds", textArray(v.problemIds));
    if (v.reasonUnavailable) o.emplace_back("reasonUnavailable", *v.reasonUnavailable);
    return Value(std::move(o));
}

Value toJson(const Recommendation& v) {
    Object o{{"id", v.id},
             {"diagnosisId", v.diagnosisId},
             {"title", v.title},
             {"description", v.description},
             {"actionLabel", v.actionLabel},
             {"automated", v.automated}};
    if (v.remediationId) o.emplace_back("remediationId", *v.remediationId);
    o.emplace_back("risk", v.risk);
    o.emplace_back("estimatedTime", v.estimatedTime);
    return Value(std::move(o));
}

Value toJson(const RootCauseMetadata& v) {
    return Value(Object{{"engineVersion", v.engineVersion},
                        {"scanId", v.scanId},
                        {"diagnosisCount", v.diagnosisCount},
                        {"deduplicatedDiagnosisCount", v.deduplicatedDiagnosisCount},
                        {"problemCount", v.problemCount},
                        {"ungroupedDiagnosisCount", v.ungroupedDiagnosisCount},
                        {"nodeCount", v.nodeCount},
                        {"edgeCount", v.edgeCount},
                        {"evaluatedRuleCount", v.evaluatedRuleCount},
                        {"matchedRuleCount", v.matchedRuleCount},
                        {"ruleErrorCount", v.ruleErrorCount},
                        {"processingTimeMs", v.processingTimeMs}});
}

Value toJson(const RootCauseRuleError& v) {
    return Value(Object{{"ruleId", v.ruleId},
                        {"sourceDiagnosisId", v.sourceDiagnosisId},
                        {"targetDiagnosisId", v.targetDiagnosisId},
                        {"message", v.message}});
}

Value toJson(const AnalysisResult& v) {
    Object o{{"schemaVersion", v.schemaVersion}, {"scanId", v.scanId},
             {"target", toJson(v.target)},       {"computerName", v.computerName},
             {"startedAt", v.startedAt},         {"finishedAt", v.finishedAt},
             {"durationMs", v.durationMs}};
    if (v.runtime) o.emplace_back("runtime", toJson(*v.runtime));
    o.emplace_back("healthScore", v.healthScore);
    o.emplace_back("signals", recordArray(v.signals));
    o.emplace_back("diagnoses", recordArray(v.diagnoses));
    o.emplace_back("problems", recordArray(v.problems));
    o.emplace_back("ungroupedDiagnoses", recordArray(v.ungroupedDiagnoses));
    o.emplace_back("rootCauseMetadata", toJson(v.rootCauseMetadata));
    o.emplace_back("rootCauseRuleErrors", recordArray(v.rootCauseRuleErrors));
    o.emplace_back("recommendations", recordArray(v.recommendations));
    o.emplace_back("remediationPlans", recordArray(v.remediationPlans));
    return Value(std::move(o));
}

std::string writeAnalysisResult(const AnalysisResult& v) {
    std::string out;
    out.push_back('{');
    bool first = true;
    auto key = [&](std::string_view name) {
        if (!first) out.push_back(',');
        first = false;
        json::writeStringTo(out, name);
        out.push_back(':');
    };
    auto member = [&](std::string_view name, const Value& value) {
        key(name);
        json::writeTo(out, value);
    };
    member("schemaVersion", v.schemaVersion);
    member("scanId", v.scanId);
    member("target", toJson(v.target));
    member("computerName", v.computerName);
    member("startedAt", v.startedAt);
    member("finishedAt", v.finishedAt);
    member("durationMs", v.durationMs);
    if (v.runtime) member("runtime", toJson(*v.runtime));
    member("healthScore", v.healthScore);
    key("signals");
    out.push_back('[');
    for (std::size_t i = 0; i < v.signals.size(); ++i) {
        if (i > 0) out.push_back(',');
        const Signal& s = v.signals[i];
        out.push_back('{');
        bool firstMember = true;
        auto signalMember = [&](std::string_view name, const std::optional<Value>& value) {
            if (!value) return;
            if (!firstMember) out.push_back(',');
            firstMember = false;
            json::writeStringTo(out, name);
            out.push_back(':');
            json::writeTo(out, *value);
        };
        signalMember("id", s.id);
        signalMember("source", s.source);
        signalMember("name", s.name);
        signalMember("status", s.status);
        signalMember("description", s.description);
        signalMember("collectedAt", s.collectedAt);
        signalMember("rawData", s.rawData);
        out.push_back('}');
    }
    out.push_back(']');
    member("diagnoses", recordArray(v.diagnoses));
    member("problems", recordArray(v.problems));
    member("ungroupedDiagnoses", recordArray(v.ungroupedDiagnoses));
    member("rootCauseMetadata", toJson(v.rootCauseMetadata));
    member("rootCauseRuleErrors", recordArray(v.rootCauseRuleErrors));
    member("recommendations", recordArray(v.recommendations));
    member("remediationPlans", recordArray(v.remediationPlans));
    out.push_back('}');
    return out;
}

ScanTarget scanTargetFromJson(const Value& v) {
    return {textOr(v, "type"), textOr(v, "computerName")};
}

CollectorLimitation collectorLimitationFromJson(const Value& v) {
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
    s.limitationCount = numberOr(v, "limitationCount");
    s.collectorTimeoutSeconds = numberOr(v, "collectorTimeoutSeconds");
    s.limitations = recordList<CollectorLimitation>(v, "limitations", collectorLimitationFromJson);
    return s;
}

Signal signalFromJson(const Value& v) {
    Signal s;
    auto take = [&](const char* key, std::optional<Value>& member) {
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
    if (json::findArray(v, "evidence"))
        d.evidence = recordList<EvidenceItem>(v, "evidence", evidenceItemFromJson);
    d.suppressesDiagnosisIds = optionalTextList(v, "suppressesDiagnosisIds");
    d.mergedDiagnosisIds = optionalTextList(v, "mergedDiagnosisIds");
    d.evidenceMergeReason = optionalText(v, "evidenceMergeReason");
    return d;
}

RelatedDiagnosis relatedDiagnosisFromJson(const Value& v) {
    RelatedDiagnosis r;
    r.diagnosis = diagnosisFromJson(objectOrEmpty(v, "diagnosis"));
    r.relationship = textOr(v, "relationship");
    r.confidence = numberOr(v, "confidence");
    r.explanation = textOr(v, "explanation");
    r.causalPath = textList(v, "causalPath");
    return r;
}

CausalChainStep causalChainStepFromJson(const Value& v) {
    return {textOr(v, "diagnosisId"), optionalText(v, "relationship"), textOr(v, "text"),
            numberOr(v, "confidence")};
}

ProblemExplanation problemExplanationFromJson(const Value& v) {
    ProblemExplanation e;
    e.headline = textOr(v, "headline");
    e.whyItMatters = textOr(v, "whyItMatters");
    e.causalChain = recordList<CausalChainStep>(v, "causalChain", causalChainStepFromJson);
    e.confidenceLabel = textOr(v, "confidenceLabel");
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
    if (const Value* trigger = json::findObject(v, "possibleTrigger"))
        t.possibleTrigger = triggerCandidateFromJson(*trigger);
    t.candidates = recordList<TriggerCandidate>(v, "candidates", triggerCandidateFromJson);
    t.explanation = textOr(v, "explanation");
    return t;
}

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
    r.automated = boolOr(v, "automated");
    r.remediationId = optionalText(v, "remediationId");
    r.risk = textOr(v, "risk");
    r.estimatedTime = textOr(v, "estimatedTime");
    return r;
}

RootCauseMetadata rootCauseMetadataFromJson(const Value& v) {
    RootCauseMetadata m;
    m.engineVersion = textOr(v, "engineVersion", "1.0.0");
    m.scanId = textOr(v, "scanId");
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
    return {textOr(v, "ruleId"), textOr(v, "sourceDiagnosisId"), textOr(v, "targetDiagnosisId"),
            textOr(v, "message")};
}

AnalysisResult analysisResultFromJson(const Value& v) {
    AnalysisResult r;
    r.schemaVersion = textOr(v, "schemaVersion", "1.0");
    r.scanId = textOr(v, "scanId");
    r.target = scanTargetFromJson(objectOrEmpty(v, "target"));
    r.computerName = textOr(v, "computerName");
    r.startedAt = textOr(v, "startedAt");
    r.finishedAt = textOr(v, "finishedAt");
    r.durationMs = numberOr(v, "durationMs");
    if (const Value* runtime = json::findObject(v, "runtime"))
        r.runtime = scanRuntimeSummaryFromJson(*runtime);
    r.healthScore = numberOr(v, "healthScore", 100);
    r.signals = recordList<Signal>(v, "signals", signalFromJson);
    r.diagnoses = recordList<Diagnosis>(v, "diagnoses", diagnosisFromJson);
    r.problems = recordList<Problem>(v, "problems", problemFromJson);
    r.ungroupedDiagnoses = recordList<Diagnosis>(v, "ungroupedDiagnoses", diagnosisFromJson);
    r.rootCauseMetadata = rootCauseMetadataFromJson(objectOrEmpty(v, "rootCauseMetadata"));
    r.rootCauseRuleErrors =
        recordList<RootCauseRuleError>(v, "rootCauseRuleErrors", rootCauseRuleErrorFromJson);
    r.recommendations = recordList<Recommendation>(v, "recommendations", recommendationFromJson);
    r.remediationPlans =
        recordList<RemediationPlan>(v, "remediationPlans", remediationPlanFromJson);
    return r;
}

} // namespace telvora::model
