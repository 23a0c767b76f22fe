// The interface the network section describes first: the one that carries the traffic.
import type { RawRecord } from './rawData';
import { addressTexts } from './valueFormats';

function hasGateway(entry: RawRecord): boolean {
  return addressTexts(entry.defaultGateways).length > 0;
}

function isUp(entry: RawRecord): boolean {
  return entry.adapterStatus === 'Up';
}

// Up with a gateway, else any with a gateway, else any up, else the first.
export function primaryInterface(interfaces: readonly RawRecord[]): RawRecord | undefined {
  return (
    interfaces.find((entry) => hasGateway(entry) && isUp(entry)) ??
    interfaces.find(hasGateway) ??
    interfaces.find(isUp) ??
    interfaces[0]
  );
}
