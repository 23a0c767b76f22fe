#pragma once

namespace telvora::sim {

// Real scripts take time; the simulator waits TELVORA_SIM_DELAY_MS (default 150) per unit of
// work so that progress can be watched. Tests set it to 0.
void pace(int units);

} // namespace telvora::sim
