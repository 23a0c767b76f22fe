#include "comparison/IdentityKeys.h"

namespace telvora::comparison {

namespace {

// Keys are joined as stored, so a title holding "|" may meet another; that is the format.
std::string joinKey(const std::string& a, const std::string& b, const std::string& c) {
    return a + "|" + b + "|" + c;
}

} // namespace

std::string problemKey(const model::Problem& problem) {
    return joinKey(problem.rootCause.title, problem.category,
                   problem.rootCause.remediationId.value_or(""));
}

std::string diagnosisKey(const model::Diagnosis& diagnosis) {
    return joinKey(diagnosis.title, diagnosis.category.value_or(""),
                   diagnosis.remediationId.value_or(""));
}

} // namespace telvora::comparison
