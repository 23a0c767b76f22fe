#pragma once

#include "../fleet/FleetScanRegistry.h"
#include "../jobs/EventSink.h"
#include "../jobs/RemediationJobRegistry.h"
#include "../jobs/ScanJobRegistry.h"
#include "../reports/PdfExport.h"
#include "../runtime/RuntimeMaterializer.h"
#include "../store/Store.h"

#include <memory>
#include <mutex>

namespace telvora::host {

// The host's process-wide state behind the commands. Registries are made on first use.
class HostServices {
public:
    explicit HostServices(
        EventSink& events, RuntimeMaterializer& runtime = RuntimeMaterializer::forThisProcess(),
        RemediationJobSettings remediationSettings = defaultRemediationJobSettings(),
        PdfExportSettings pdfSettings = defaultPdfExportSettings());
    HostServices(const HostServices&) = delete;
    HostServices& operator=(const HostServices&) = delete;
    ~HostServices();

    RuntimeMaterializer& runtime() { return runtime_; }
    ScanJobRegistry& scans();
    RemediationJobRegistry& remediations();
    FleetScanRegistry& fleetScans();
    const PdfExportSettings& pdfSettings() const { return pdfSettings_; }
    // This user's store, opened on first use; a failed open is tried again at the next call.
    Result<Store*> store();

    // At exit: removes the runtime directory when this process computed it.
    void shutdown();

private:
    EventSink& events_;
    RuntimeMaterializer& runtime_;
    RemediationJobSettings remediationSettings_;
    PdfExportSettings pdfSettings_;
    std::mutex mutex_;
    std::unique_ptr<ScanJobRegistry> scans_;
    std::unique_ptr<RemediationJobRegistry> remediations_;
    // Declared after the scans: its runs end before the scan registry they use.
    std::unique_ptr<FleetScanRegistry> fleetScans_;
    // Apart from the registries' mutex: opening checks the whole file and may take a moment.
    std::mutex storeMutex_;
    std::unique_ptr<Store> store_;
};

} // namespace telvora::host
