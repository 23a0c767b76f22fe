// Views of a script that the contract checks read: its declared parameters, and its code with
// strings and comments left out (so that a word in a message never counts as code).
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { loadParser, scriptsRoot } from './powershell-grammar.mjs';

export function readScript(path) {
  return readFileSync(join(scriptsRoot, path), 'utf8');
}

// Trees are kept for the life of the test process: several checks read the same script.
const trees = new Map();
export async function parseScript(path) {
  if (!trees.has(path)) {
    const parser = await loadParser();
    trees.set(path, parser.parse(readScript(path)));
  }
  return trees.get(path);
}

// Parameters of the script's own param block (not those of functions or script blocks inside it).
export function scriptParameters(tree) {
  const block = tree.rootNode.children.find((node) => node.type === 'param_block');
  if (!block) return [];
  const list = block.children.find((node) => node.type === 'parameter_list');
  if (!list) return [];
  return list.children
    .filter((node) => node.type === 'script_parameter')
    .map((node) => {
      const variable = node.children.find((child) => child.type === 'variable');
      const types = node.descendantsOfType('type_identifier').map((type) => type.text.toLowerCase());
      return { name: variable.text.replace(/^\$/, ''), types };
    });
}

export function codeWithoutStringsAndComments(tree) {
  const parts = [];
  const visit = (node) => {
    if (node.type === 'comment' || node.type === 'string_literal') {
      parts.push(' ');
      return;
    }
    if (node.childCount === 0) {
      parts.push(node.text);
      return;
    }
    for (const child of node.children) visit(child);
  };
  visit(tree.rootNode);
  return parts.join(' ');
}
