// One inventory from the host: the collector runs on the scanned computer and its document
// comes back as JSON text, which is checked and normalised once here.
import { invokeHostCommand } from '../../host/hostClient';
import { parseInventoryText } from './inventoryDocument';

export type InventoryCommand =
  'get_installed_applications' | 'get_services_inventory' | 'get_drivers_inventory';

export async function fetchInventory<Inventory>(
  command: InventoryCommand,
  targetComputerName: string,
  normalise: (document: unknown) => Inventory,
): Promise<Inventory> {
  const answer = await invokeHostCommand<unknown>(command, { targetComputerName });
  return normalise(parseInventoryText(answer));
}
