// Loads the PowerShell grammar's WebAssembly build once for every check that needs a syntax tree.
import { readdirSync, statSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, relative, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Parser, Language } from 'web-tree-sitter';

export const scriptsRoot = join(dirname(fileURLToPath(import.meta.url)), '..');
export const embeddedFolders = ['collectors', 'common', 'diagnostics', 'remediations', 'runners'];

const require = createRequire(import.meta.url);

let parserPromise;
export function loadParser() {
  parserPromise ??= (async () => {
    await Parser.init();
    const wasm = join(dirname(require.resolve('tree-sitter-powershell/package.json')), 'tree-sitter-powershell.wasm');
    const language = await Language.load(wasm);
    const parser = new Parser();
    parser.setLanguage(language);
    return parser;
  })();
  return parserPromise;
}

export function listScripts() {
  const found = [];
  const walk = (dir) => {
    for (const name of readdirSync(dir)) {
      const full = join(dir, name);
      if (statSync(full).isDirectory()) walk(full);
      else if (name.endsWith('.ps1')) found.push(relative(scriptsRoot, full).split(sep).join('/'));
    }
  };
  for (const folder of embeddedFolders) walk(join(scriptsRoot, folder));
  return found.sort();
}

// First syntax problem of a tree, as "line:column kind", or null when the tree is clean.
export function firstSyntaxError(tree) {
  const cursor = tree.walk();
  const visit = () => {
    const node = cursor.currentNode;
    if (node.isError || node.isMissing) {
      return `${node.startPosition.row + 1}:${node.startPosition.column + 1} ${node.isMissing ? 'missing ' + node.type : 'unexpected ' + JSON.stringify(node.text.slice(0, 60))}`;
    }
    if (node.hasError && cursor.gotoFirstChild()) {
      do {
        const found = visit();
        if (found) return found;
      } while (cursor.gotoNextSibling());
      cursor.gotoParent();
    }
    return null;
  };
  return tree.rootNode.hasError ? visit() ?? 'error' : null;
}
