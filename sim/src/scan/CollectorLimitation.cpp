/*
 * Builds the category and message pairs for an unreachable computer and for a collector over its
 * time limit.
 */
#include "scan/CollectorLimitation.h"

namespace telvora::sim {

Limitation unreachableLimitation(const std::string& computerName) {
    return {"unavailable",
            "The computer " + computerName + " could not be reached: Connecting to remote server " +
                computerName +
                " failed with the following error message : WinRM cannot complete the operation. "
                "Verify that the specified computer name is valid, that the computer is "
                "accessible over the network, and that a firewall exception for the WinRM "
                "service is enabled and allows access from this computer."};
}

// The seconds come from the shared constant, so with its value of 120 the text reads "within 120
// seconds" and follows any change to it.
Limitation timeoutLimitation() {
    return {"timeout", "The collector did not finish within " +
                           std::to_string(collectorTimeoutSeconds) + " seconds."};
}

} // namespace telvora::sim
