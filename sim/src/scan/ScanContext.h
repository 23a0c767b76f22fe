#pragma once

#include "machine/Machine.h"

#include <string>
#include <vector>

namespace telvora::sim {

// What a collector sees: the machine, the inventory catalogs and the moment of the scan, which
// every relative time of the profile is measured from.
struct ScanContext {
    const Machine& machine;
    const ProfileLibrary& library;
    Clock::time_point now;

    // A section of the machine model with its relative times made absolute.
    Json section(const std::string& name) const;
    // The same section as written in the profile, for ages measured in days.
    const Json& rawSection(const std::string& name) const;
};

// One signal's content as a collector reports it; the runner adds id, source, name and time.
struct Reading {
    std::string status; // "ok", "warning", "critical" or "unknown"
    std::string description;
    Json rawData;
};

struct SignalIdentity {
    std::string id;
    std::string source;
    std::string name;
};

using CollectFunction = std::vector<Reading> (*)(const ScanContext&);

struct CollectorDefinition {
    std::string name;
    std::vector<SignalIdentity> signals;
    CollectFunction collect;
};

// The signal record in the field order of the payload.
Json makeSignal(const SignalIdentity& identity, const Reading& reading,
                const std::string& collectedAt);

} // namespace telvora::sim
