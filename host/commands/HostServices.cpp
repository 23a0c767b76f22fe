/*
 * Creates and owns the registries and the store that the handlers work with, each at its first
 * use. mutex_ guards the registries and storeMutex_ the store, so concurrent first calls share one
 * instance. Returned references and pointers stay valid until the destructor runs and must not be
 * kept beyond it.
 */
#include "HostServices.h"

namespace telvora::host {

HostServices::HostServices(EventSink& events, RuntimeMaterializer& runtime,
                           RemediationJobSettings remediationSettings,
                           PdfExportSettings pdfSettings)
    : events_(events), runtime_(runtime), remediationSettings_(std::move(remediationSettings)),
      pdfSettings_(std::move(pdfSettings)) {}

// Members are destroyed in reverse order of declaration, which would end store_ before
// fleetScans_; the reset turns that around.
HostServices::~HostServices() {
    // Fleet runs use the store and the scan jobs: they end first.
    fleetScans_.reset();
}

ScanJobRegistry& HostServices::scans() {
    std::lock_guard lock(mutex_);
    if (!scans_) scans_ = std::make_unique<ScanJobRegistry>(runtime_, events_);
    return *scans_;
}

FleetScanRegistry& HostServices::fleetScans() {
    // Fetched before the lock: scans() takes the same mutex_, which is not recursive, so calling
    // it under the lock would block this thread on itself.
    ScanJobRegistry& scanJobs = scans();
    std::lock_guard lock(mutex_);
    if (!fleetScans_)
        fleetScans_ = std::make_unique<FleetScanRegistry>(scanJobs, [this] { return store(); });
    return *fleetScans_;
}

RemediationJobRegistry& HostServices::remediations() {
    std::lock_guard lock(mutex_);
    if (!remediations_)
        remediations_ =
            std::make_unique<RemediationJobRegistry>(runtime_, events_, remediationSettings_);
    return *remediations_;
}

Result<Store*> HostServices::store() {
    std::lock_guard lock(storeMutex_);
    if (!store_) {
        auto opened = Store::openForUser();
        if (!opened) return Failure{opened.error()};
        store_ = std::move(*opened);
    }
    return store_.get();
}

// Leaves the registries and the store alone; they end in the destructor.
void HostServices::shutdown() {
    runtime_.removeRuntimeDirectory();
}

} // namespace telvora::host
