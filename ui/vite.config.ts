import { defineConfig, type Plugin } from 'vite';
import react from '@vitejs/plugin-react';
import { copyFileSync, mkdirSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

// The WebAssembly engine is built by the wasm CMake preset before the page.
const engineFolder = fileURLToPath(new URL('../build/wasm/bin/', import.meta.url));

// The host serves the same page under two more entry folders.
const entryFolders = ['dashboard', 'diagnostics'];
function copyEntryPages(): Plugin {
  return {
    name: 'telvora-entry-pages',
    apply: 'build',
    closeBundle() {
      for (const folder of entryFolders) {
        mkdirSync(`dist/${folder}`, { recursive: true });
        copyFileSync('dist/index.html', `dist/${folder}/index.html`);
      }
    },
  };
}

export default defineConfig({
  plugins: [react(), copyEntryPages()],
  base: '/',
  resolve: {
    alias: { '@engine-build': engineFolder },
  },
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    assetsInlineLimit: 0,
    reportCompressedSize: false,
    target: 'es2022',
  },
  test: {
    include: ['src/**/*.test.ts', 'src/**/*.test.tsx'],
    environment: 'node',
  },
});
