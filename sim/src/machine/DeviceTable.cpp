/*
 * Builds a machine's device list from the driver catalog plus the extra devices of its profile.
 * Catalog rows and extras go through the same conversion, which pairs values with column names and
 * derives ids, signer and status. Extras then have some of those values overridden, so their
 * dependent fields are worked out again. The assessment comes last, once error codes and signing
 * are final.
 */
#include "machine/DeviceTable.h"

#include "machine/StableHash.h"

#include <cstdio>

namespace telvora::sim {

namespace {

// Takes separate parts of one hash, so the same seed gives the same suffix on each run. The
// leading number lies between 1 and 7.
std::string instanceSuffix(const std::string& seed) {
    const std::uint64_t hash = stableHash(seed);
    char text[48];
    std::snprintf(text, sizeof text, "%u&%08llX&0&%02X", static_cast<unsigned>(hash % 7 + 1),
                  static_cast<unsigned long long>((hash >> 8) & 0xFFFFFFFFULL),
                  static_cast<unsigned>((hash >> 40) & 0xFF));
    return text;
}

Json deviceFromRow(const Json& columns, const Json& row, const Json& classGuids, int ordinal) {
    Json device = Json::object();
    // Stops at the shorter of the two, so a row may leave out trailing columns.
    for (std::size_t i = 0; i < columns.size() && i < row.size(); ++i)
        device[columns[i].get<std::string>()] = row[i];
    std::string name = device.value("deviceName", "");
    // The first copy keeps the plain name and later ones become "#2", "#3" and so on. The name is
    // part of the seed for the id below, so it must be final before that.
    if (ordinal > 0) name += " #" + std::to_string(ordinal + 1);
    device["deviceName"] = name;
    const std::string hardwareId = device.value("hardwareId", "");
    device.erase("hardwareId");
    device.erase("count");
    const std::string deviceId = hardwareId + "\\" + instanceSuffix(hardwareId + name);
    device["deviceId"] = deviceId;
    device["instanceId"] = deviceId;
    device["id"] = deviceId;
    device["classGuid"] = classGuids.value(device.value("deviceClass", ""), "");
    // The brackets add a missing provider as null, and the type test then treats it as empty text.
    const std::string provider =
        device["provider"].is_string() ? device["provider"].get<std::string>() : std::string();
    const bool isSigned = device.value("isSigned", true);
    device["isSigned"] = isSigned;
    device["signer"] = !isSigned                 ? Json()
                       : provider == "Microsoft" ? Json("Microsoft Windows")
                                                 : Json("Microsoft Windows Hardware Compatibility "
                                                        "Publisher");
    Json hardwareIds = Json::array();
    hardwareIds.push_back(hardwareId);
    const auto ampersand = hardwareId.rfind('&');
    // Adds a less specific id by cutting the last part: "A&B&C" also yields "A&B". Without an
    // ampersand there is just the one id.
    if (ampersand != std::string::npos) hardwareIds.push_back(hardwareId.substr(0, ampersand));
    device["hardwareIds"] = hardwareIds;
    const int code = device.value("configManagerErrorCode", 0);
    device["configManagerErrorCode"] = code;
    device["pnpStatus"] = code == 0 ? "OK" : "Error";
    return device;
}

} // namespace

std::string deviceAssessment(const Json& device) {
    const int code = device.value("configManagerErrorCode", 0);
    // Has to precede the general test for nonzero codes, which would otherwise report a disabled
    // device as an error. Both come before signing, so an unsigned device with an error code is
    // not sent to review.
    if (code == 22) return "disabled";
    if (code != 0) return "deviceError";
    if (!device.value("isSigned", true)) return "unsignedReview";
    return "healthy";
}

std::vector<Json> machineDevices(const ProfileLibrary& library, const Json& model) {
    const Json& catalog = library.catalog("drivers");
    const Json& columns = catalog["columns"];
    const Json& classGuids = catalog["classGuids"];
    std::vector<Json> devices;
    for (const auto& row : catalog["drivers"]) {
        Json probe = Json::object();
        for (std::size_t i = 0; i < columns.size() && i < row.size(); ++i)
            probe[columns[i].get<std::string>()] = row[i];
        // A catalog row without a count stands for one device, and a count of 0 adds none.
        const int count = probe.value("count", 1);
        for (int ordinal = 0; ordinal < count; ++ordinal)
            devices.push_back(deviceFromRow(columns, row, classGuids, count > 1 ? ordinal : 0));
    }
    const Json extra = model.value("devices", Json::object()).value("extra", Json::array());
    for (const auto& entry : extra) {
        // Puts the extra's named members into column order so that deviceFromRow can read it like
        // a catalog row. An extra yields one device.
        Json row = Json::array();
        for (const auto& column : columns)
            row.push_back(entry.value(column.get<std::string>(), Json()));
        Json device = deviceFromRow(columns, row, classGuids, 0);
        // Replaces the values deviceFromRow settled on with those the extra states itself. The
        // signer and status set there may no longer fit, hence the corrections that follow.
        for (const char* key : {"configManagerErrorCode", "isSigned", "service"})
            if (entry.contains(key)) device[key] = entry[key];
        if (!device.value("isSigned", true)) device["signer"] = Json();
        const int code = device.value("configManagerErrorCode", 0);
        device["pnpStatus"] = code == 0 ? "OK" : "Error";
        devices.push_back(std::move(device));
    }
    for (auto& device : devices)
        device["assessment"] = deviceAssessment(device);
    return devices;
}

} // namespace telvora::sim
