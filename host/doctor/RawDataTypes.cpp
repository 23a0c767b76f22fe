/*
 * Decides whether a JSON value has the type its rawData field should have, and supplies the words
 * for saying so in a problem line. A caller looks up the type by field path, tests the value
 * against it, and on a mismatch puts the descriptions of the value and of the expected type into
 * one sentence. The path table is built once, on first use, and is only read afterwards, so
 * lookups share it without a lock. The other functions keep no data of their own beyond one
 * compiled pattern.
 */
#include "RawDataTypes.h"

#include <map>
#include <regex>
#include <string>
#include <vector>

namespace telvora::doctor {
namespace {

// Types of every rawData field of the catalog, as the readers expect them; a test keeps this
// table and the catalog's field lists the same.
const std::map<std::string, FieldType, std::less<>>& fieldTypes() {
    // A function-local static is initialised once even when several threads arrive together, and
    // it stays valid until the program ends, so handing out a reference is fine. The lambda lets
    // the finished map be const.
    static const std::map<std::string, FieldType, std::less<>> types = [] {
        // Written by type because that is shorter to maintain, then turned round into a map by
        // path. A path joins member names with dots, and "[]" after a name means each entry of
        // that list. The list itself has its own path without the brackets: "interfaces" is a
        // List, while "interfaces[].dhcp" is a Text inside each entry. A list that other paths go
        // through needs that List entry too, or a wrong type for the list would go unreported.
        const std::vector<std::pair<FieldType, std::vector<std::string>>> groups = {
            {FieldType::Text,
             {"amEngineVersion",
              "amProductVersion",
              "analyzedLogs[].path",
              "antivirusSignatureVersion",
              "applications[].applicationName",
              "applications[].latestExceptionCode",
              "applications[].latestFaultingModule",
              "applications[].recentEvents[].applicationName",
              "applications[].recentEvents[].applicationVersion",
              "applications[].recentEvents[].exceptionCode",
              "applications[].recentEvents[].faultingModule",
              "applications[].recentEvents[].kind",
              "applications[].recentEvents[].provider",
              "changes[].description",
              "changes[].entity",
              "changes[].kind",
              "changes[].provider",
              "changes[].title",
              "command",
              "contributorEvents[].fileName",
              "contributorEvents[].friendlyName",
              "device.computerName",
              "device.loggedOnUser",
              "device.manufacturer",
              "device.model",
              "device.serialNumber",
              "device.systemType",
              "devices[].class",
              "devices[].instanceId",
              "devices[].manufacturer",
              "devices[].name",
              "devices[].service",
              "devices[].status",
              "displayName",
              "drive",
              "errorCodes[].value",
              "errorEvents[].message",
              "errorEvents[].providerName",
              "firewallProfiles[].defaultInboundAction",
              "firewallProfiles[].defaultOutboundAction",
              "firewallProfiles[].name",
              "firmware.biosVersion",
              "firmware.firmwareType",
              "firmware.manufacturer",
              "hardware.processor",
              "imageHealthState",
              "interfaces[].adapterStatus",
              "interfaces[].dhcp",
              "interfaces[].interfaceAlias",
              "interfaces[].interfaceDescription",
              "interfaces[].ipv4Addresses[].address",
              "interfaces[].linkSpeed",
              "interfaces[].macAddress",
              "namespaces[].error",
              "namespaces[].namespace",
              "processorName",
              "recentErrors[].clientMachine",
              "recentErrors[].message",
              "recentErrors[].namespace",
              "recentErrors[].operation",
              "recentErrors[].query",
              "recentErrors[].user",
              "repository.state",
              "security.tpmVersion",
              "service.startMode",
              "service.state",
              "serviceName",
              "services[].name",
              "services[].startType",
              "services[].status",
              "startMode",
              "state",
              "storage.systemDrive",
              "storageEvents[].provider",
              "topMemoryProcesses[].name",
              "topProcesses[].name",
              "updateServiceStartType",
              "updateServiceStatus",
              "volumes[].drive",
              "volumes[].fileSystem",
              "volumes[].volumeName",
              "wheaEvents[].component",
              "wheaEvents[].message",
              "wheaEvents[].primaryDeviceName",
              "wheaEvents[].provider",
              "windows.architecture",
              "windows.buildNumber",
              "windows.caption",
              "windows.displayVersion"}},
            {FieldType::Time,
             {"analyzedLogs[].lastWriteTime", "antivirusSignatureLastUpdated",
              "applications[].firstObservedAt", "applications[].latestObservedAt",
              "applications[].recentEvents[].observedAt", "changes[].observedAt",
              "contributorEvents[].observedAt", "errorEvents[].timeCreated",
              "firmware.biosReleaseDate", "lastSuccessfulUpdateDate", "latest.observedAt",
              "latestRelevantAt", "recentBoots[].observedAt", "recentErrors[].timeCreated",
              "storageEvents[].observedAt", "wheaEvents[].observedAt", "windows.installDate",
              "windows.lastBootTime"}},
            {FieldType::Integer,
             {"activeAdapterCount",
              "affectedApplicationCount",
              "applications[].crashCount",
              "applications[].failureCount",
              "applications[].hangCount",
              "applications[].sameSignatureCount",
              "correctedWheaCount",
              "count",
              "crashCount",
              "criticalCount",
              "days",
              "devices[].configManagerErrorCode",
              "dnsServerCount",
              "failureLineCount",
              "fileCount",
              "hangCount",
              "hardware.logicalProcessors",
              "hardware.physicalCores",
              "interfaces[].ipv4Addresses[].prefixLength",
              "ipv4ConfigurationCount",
              "latest.startupAppCount",
              "logicalProcessors",
              "namespaceFailureCount",
              "observationWindowDays",
              "physicalCores",
              "presentDeviceCount",
              "problemCount",
              "recentErrorCount",
              "relevantLineCount",
              "repeatedApplicationCount",
              "slowBootCount",
              "slowLogonCount",
              "storageReliabilityLast7d",
              "topMemoryProcesses[].id",
              "topProcesses[].id",
              "uncorrectedWheaCount",
              "verySlowBootCount",
              "wheaLast24h",
              "wheaLast7d"}},
            {FieldType::Number,
             {"antivirusSignatureAgeDays",
              "applications[].recentEvents[].eventId",
              "averageCpuLoad",
              "changes[].eventId",
              "cimv2Query.latencyMs",
              "contributorEvents[].degradationTimeMs",
              "contributorEvents[].eventId",
              "contributorEvents[].totalTimeMs",
              "daysSinceLastSuccessfulUpdate",
              "durationMs",
              "errorCodes[].count",
              "errorEvents[].id",
              "exitCode",
              "freePercent",
              "freeSpaceGb",
              "freeSpacePercent",
              "hardware.memoryBytes",
              "interfaces[].interfaceMetric",
              "latest.bootTimeMs",
              "latest.criticalServicesInitTimeMs",
              "latest.devicesInitTimeMs",
              "latest.driverInitTimeMs",
              "latest.explorerInitTimeMs",
              "latest.interactiveLogonProcessingTimeMs",
              "latest.mainPathBootTimeMs",
              "latest.otherLogonInitActivityDurationMs",
              "latest.postBootTimeMs",
              "latest.userProfileProcessingTimeMs",
              "maxClockMhz",
              "medianBootTimeMs",
              "memoryUsagePercent",
              "namespaces[].latencyMs",
              "oldestFileAgeDays",
              "recentBoots[].bootTimeMs",
              "recentErrors[].clientProcessId",
              "recentErrors[].id",
              "session.uptimeDays",
              "storage.capacityBytes",
              "storage.freeBytes",
              "storageEvents[].eventId",
              "topMemoryProcesses[].workingSetMb",
              "topProcesses[].cpuSeconds",
              "totalSizeMb",
              "totalSpaceGb",
              "uptimeDays",
              "volumes[].freeSpaceGb",
              "volumes[].freeSpacePercent",
              "volumes[].totalSpaceGb",
              "wheaEvents[].eventId"}},
            {FieldType::Boolean,
             {"behaviorMonitorEnabled",
              "cimv2Query.success",
              "compatibilityBlock",
              "corruptionIndicators",
              "disabled",
              "driverFailure",
              "enabled",
              "exists",
              "firewallProfiles[].enabled",
              "healthy",
              "insufficientStorage",
              "integrityViolations",
              "ioavProtectionEnabled",
              "mustExist",
              "namespaces[].accessible",
              "nisEnabled",
              "nonRepairable",
              "pending",
              "pendingReboot",
              "realTimeProtectionEnabled",
              "recurringErrors",
              "repairSourceMissing",
              "repairable",
              "rollbackDetected",
              "security.secureBootEnabled",
              "security.tpmPresent",
              "security.tpmReady",
              "service.disabled",
              "service.running",
              "servicingFailure",
              "slowQuery",
              "systemFileRepairFailure",
              "timedOut",
              "updateServiceExists",
              "updateServiceRunning",
              "volumes[].isSystemDrive"}},
            {FieldType::List,
             {"affectedFiles",
              "analyzedLogs",
              "applications",
              "applications[].recentEvents",
              "changes",
              "contributorEvents",
              "devices",
              "drivers",
              "errorCodes",
              "errorEvents",
              "firewallProfiles",
              "infFiles",
              "interfaces",
              "interfaces[].defaultGateways",
              "interfaces[].dnsServers",
              "interfaces[].ipv4Addresses",
              "kbArticles",
              "namespaces",
              "operations",
              "packages",
              "phases",
              "reasons",
              "recentBoots",
              "recentErrors",
              "recurringSignatures",
              "services",
              "storageEvents",
              "successfulUpdateEvents",
              "topMemoryProcesses",
              "topProcesses",
              "volumes",
              "warningEvents",
              "wheaEvents"}},
            {FieldType::Object, {"latest"}},
            {FieldType::NumberOrText, {"recentErrors[].resultCode", "windows.updateBuildRevision"}},
        };
        // The transparent comparator std::less<> must stay: it lets find take a string_view
        // without building a std::string for each lookup.
        std::map<std::string, FieldType, std::less<>> table;
        // emplace does not overwrite, so a path entered in two groups would keep the type of the
        // earlier group and the later entry would have no effect. Keep each path in one group.
        for (const auto& [type, paths] : groups)
            for (const auto& path : paths)
                table.emplace(path, type);
        return table;
    }();
    return types;
}

} // namespace

// The path must match a table key exactly, brackets included: "latest" gives Object and
// "interfaces" gives List, but "interfaces[]" gives nothing. An empty result is an ordinary
// answer, not an error. checkRawDataField relies on it to tell a group that has no entry of its
// own, such as "firmware" in "firmware.biosVersion", from one that has, such as "latest".
std::optional<FieldType> rawDataFieldType(std::string_view fieldPath) {
    const auto found = fieldTypes().find(fieldPath);
    if (found == fieldTypes().end()) return std::nullopt;
    return found->second;
}

bool isIsoDateTime(std::string_view text) {
    // Seconds, their fraction and the zone are each optional, and a fraction needs seconds before
    // it. "2024-05-01T08:30", "2024-05-01T08:30:15.25Z" and "2024-05-01T08:30:15+0200" match;
    // "2024-05-01 08:30" does not, because the T is required, and neither does a date alone. The
    // pattern fixes digit counts and separators and does not compare the numbers with a calendar.
    // It is static because compiling a regex on each call would be costly.
    static const std::regex pattern(
        R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}(:\d{2}(\.\d+)?)?(Z|[+-]\d{2}:?\d{2})?)");
    // regex_match must cover the whole text, so a valid time with anything before or after it is
    // refused.
    return std::regex_match(text.begin(), text.end(), pattern);
}

// Null passes for each type, so a caller that needs a value has to test for null itself, as
// checkInventory does before it comes here. The test looks at the value alone: whether a member is
// present at all, and whether list entries have the right shape, is for the caller to check.
bool hasFieldType(const nlohmann::ordered_json& value, FieldType type) {
    if (value.is_null()) return true;
    switch (type) {
    case FieldType::Text:
        return value.is_string();
    case FieldType::Time:
        // The string test has to come first, because get_ref throws when the value is not a
        // string.
        return value.is_string() && isIsoDateTime(value.get_ref<const std::string&>());
    case FieldType::Integer:
        // True for signed and unsigned integers alike. What remains is a double, which passes when
        // cutting off its fraction changes nothing: 3.0 becomes 3 and compares equal, while 3.5
        // becomes 3 and is refused.
        if (value.is_number_integer()) return true;
        // Windows PowerShell writes some whole numbers as doubles.
        return value.is_number_float() &&
               value.get<double>() ==
                   static_cast<double>(static_cast<long long>(value.get<double>()));
    case FieldType::Number:
        // Takes integers and doubles alike, so a field that may carry a fraction belongs here and
        // not under Integer.
        return value.is_number();
    case FieldType::Boolean:
        return value.is_boolean();
    case FieldType::List:
        return value.is_array();
    case FieldType::Object:
        return value.is_object();
    // For fields that may arrive either as a number or as its written form; a boolean, list or
    // object is still refused.
    case FieldType::NumberOrText:
        return value.is_number() || value.is_string();
    }
    // Reached only by a value that is none of the enumerators. The switch has no default, so a
    // compiler that warns about unhandled enumerators can point here when a type is added.
    return false;
}

// The words complete a sentence after "expected", as in "rawData.days is text, expected a whole
// number.", so each carries its own article where it needs one. A new FieldType needs a case here
// as well as in hasFieldType; otherwise the sentence would end in nothing.
std::string_view describeFieldType(FieldType type) {
    switch (type) {
    case FieldType::Text:
        return "text";
    case FieldType::Time:
        return "an ISO date-time text";
    case FieldType::Integer:
        return "a whole number";
    case FieldType::Number:
        return "a number";
    case FieldType::Boolean:
        return "true or false";
    case FieldType::List:
        return "a list";
    case FieldType::Object:
        return "an object";
    case FieldType::NumberOrText:
        return "a number or text";
    }
    return "";
}

// Names the JSON type that was found, not the catalog type. A time written as a string is simply
// "text" here, which is why describeMismatch quotes the string itself for a Time field.
std::string_view describeValue(const nlohmann::ordered_json& value) {
    if (value.is_string()) return "text";
    // Must come before is_number, which is true for doubles too. With the order kept, 2.5 in an
    // Integer field reads "is a fractional number, expected a whole number"; otherwise it would
    // read "is a number, expected a whole number" and explain little.
    if (value.is_number_float()) return "a fractional number";
    if (value.is_number()) return "a number";
    if (value.is_boolean()) return "true or false";
    if (value.is_array()) return "a list";
    if (value.is_object()) return "an object";
    // What is left after the tests above for parsed JSON text. Mismatch lines do not normally show
    // it, since hasFieldType lets null pass.
    return "null";
}

} // namespace telvora::doctor
