// Views reach the shared scan, the selection and the shell's operations (post-remediation scan,
// adoption of a scan made elsewhere, report export) through this context.
import { createContext, useContext } from 'react';
import type { ShellOperations, ShellState } from './useShellState';

export interface ShellAccess {
  state: ShellState;
  operations: ShellOperations;
}

export const ShellContext = createContext<ShellAccess | null>(null);

export function useShell(): ShellAccess {
  const access = useContext(ShellContext);
  if (!access) throw new Error('useShell needs the Shell.');
  return access;
}
