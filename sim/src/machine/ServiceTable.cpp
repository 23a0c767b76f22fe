/*
 * Builds the service list afresh from the catalog and the machine's model. Catalog rows and extra
 * rows are arrays matched to shared column names; each becomes an object, gains the derived
 * members, and then takes the overrides before it is kept or dropped.
 */
#include "machine/ServiceTable.h"

#include "machine/AsciiText.h"

namespace telvora::sim {

namespace {

bool listed(const Json& names, const std::string& name) {
    for (const auto& entry : names)
        if (entry.is_string() && lowerAscii(entry.get<std::string>()) == lowerAscii(name))
            return true;
    return false;
}

// Pairs columns and values by position up to the shorter of the two: columns ["name","state"] with
// row ["A"] give only "name". Surplus values are ignored.
Json rowToService(const Json& columns, const Json& row) {
    Json service = Json::object();
    for (std::size_t i = 0; i < columns.size() && i < row.size(); ++i)
        service[columns[i].get<std::string>()] = row[i];
    return service;
}

} // namespace

std::vector<Json> machineServices(const ProfileLibrary& library, const Json& model) {
    const Json& catalog = library.catalog("services");
    const Json& columns = catalog["columns"];
    const Json profileServices = model.value("services", Json::object());
    std::vector<Json> rows;
    for (const auto& row : catalog["services"])
        rows.push_back(rowToService(columns, row));
    // Extra rows must follow the catalog's column order, since they have no column names of their
    // own.
    for (const auto& row : profileServices.value("extra", Json::array()))
        rows.push_back(rowToService(columns, row));

    const Json overrides = profileServices.value("overrides", Json::object());
    const Json dependencies = catalog.value("dependencies", Json::object());
    std::vector<Json> services;
    for (Json service : rows) {
        const std::string name = service["name"].get<std::string>();
        // Recorded before the overrides, so a changed startMode does not alter the default.
        service["defaultStartMode"] = service["startMode"];
        service["isTelvoraCritical"] = listed(catalog["critical"], name);
        service["delayedAutoStart"] = listed(catalog["delayedAutoStart"], name);
        service["requiredServices"] = dependencies.value(name, Json::array());
        // Applied last so that an override can replace derived members too. Each value replaces
        // the old one whole; lists are not joined.
        for (const auto& [overridden, change] : overrides.items()) {
            if (lowerAscii(overridden) != lowerAscii(name)) continue;
            for (const auto& [key, value] : change.items())
                service[key] = value;
        }
        if (!service.value("exists", true)) continue;
        services.push_back(std::move(service));
    }
    return services;
}

// The first match wins, so a catalog service comes before an extra one of the same name.
Json findService(const std::vector<Json>& services, const std::string& name) {
    for (const auto& service : services)
        if (lowerAscii(service.value("name", "")) == lowerAscii(name)) return service;
    return Json();
}

} // namespace telvora::sim
