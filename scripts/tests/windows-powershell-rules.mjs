// What Windows PowerShell 5.1 does differently from the PowerShell 7 the scripts are tried with
// off Windows, read from a script's syntax tree: commands, parameters, variables, types and .NET
// members it lacks, files written in its default encodings, and JSON cut off at its default depth.
// Each finding is "line: reason".

// Aliases that 5.1 resolves to the commands the rules below look at.
const aliases = new Map(Object.entries({
  '%': 'foreach-object', foreach: 'foreach-object', select: 'select-object', sort: 'sort-object',
  sc: 'set-content', ac: 'add-content', tee: 'tee-object', epcsv: 'export-csv', gc: 'get-content', cat: 'get-content', type: 'get-content',
  iwr: 'invoke-webrequest', curl: 'invoke-webrequest', wget: 'invoke-webrequest', irm: 'invoke-restmethod',
  gci: 'get-childitem', ls: 'get-childitem', dir: 'get-childitem', measure: 'measure-object', start: 'start-process', saps: 'start-process',
  sleep: 'start-sleep', icm: 'invoke-command',
}));

export const commandsAbsent = [
  'Get-Error', 'Test-Json', 'ConvertFrom-Markdown', 'Show-Markdown', 'Get-MarkdownOption', 'Set-MarkdownOption', 'Get-Uptime',
  'Join-String', 'Start-ThreadJob', 'Remove-Alias', 'Remove-Service', 'Get-ExperimentalFeature', 'Enable-ExperimentalFeature',
  'Disable-ExperimentalFeature', 'Get-PSSubsystem', 'Get-SecureRandom', 'ConvertTo-CliXml', 'ConvertFrom-CliXml',
];

export const parametersAbsent = {
  'ForEach-Object': ['Parallel', 'ThrottleLimit', 'TimeoutSeconds', 'AsJob', 'UseNewRunspace'],
  'ConvertFrom-Json': ['AsHashtable', 'Depth', 'NoEnumerate', 'DateKind'],
  'ConvertTo-Json': ['EnumsAsStrings', 'AsArray', 'EscapeHandling'],
  'Join-Path': ['AdditionalChildPath'],
  'Split-Path': ['LeafBase', 'Extension'],
  'Select-Object': ['SkipIndex', 'CaseInsensitive'],
  'Sort-Object': ['Top', 'Bottom', 'Stable'],
  'Get-Content': ['AsByteStream'],
  'Set-Content': ['AsByteStream'],
  'Add-Content': ['AsByteStream'],
  'Invoke-WebRequest': ['SkipCertificateCheck', 'SkipHeaderValidation', 'Authentication', 'Token', 'StatusCodeVariable', 'ResponseHeadersVariable', 'Resume', 'SslProtocol', 'MaximumRetryCount', 'RetryIntervalSec', 'NoProxy', 'Form', 'SkipHttpErrorCheck', 'HttpVersion', 'ConnectionTimeoutSeconds', 'OperationTimeoutSeconds'],
  'Invoke-RestMethod': ['SkipCertificateCheck', 'SkipHeaderValidation', 'Authentication', 'Token', 'StatusCodeVariable', 'ResponseHeadersVariable', 'Resume', 'SslProtocol', 'MaximumRetryCount', 'RetryIntervalSec', 'NoProxy', 'Form', 'SkipHttpErrorCheck', 'HttpVersion', 'ConnectionTimeoutSeconds', 'OperationTimeoutSeconds'],
  'Test-Connection': ['TargetName', 'Ping', 'TcpPort', 'Traceroute', 'MtuSize', 'Repeat', 'IPv4', 'IPv6', 'ResolveDestination', 'TimeoutSeconds', 'Detailed'],
  'Get-Date': ['AsUTC', 'UnixTimeSeconds'],
  'Measure-Object': ['AllStats', 'StandardDeviation'],
  'Start-Process': ['Environment'],
  'Start-Sleep': ['Duration'],
  'Get-ChildItem': ['FollowSymlink'],
  'Get-Random': ['Shuffle'],
  'Export-Csv': ['UseQuotes', 'QuoteFields'],
  'ConvertTo-Csv': ['UseQuotes', 'QuoteFields'],
  'Select-String': ['Raw', 'NoEmphasis', 'Culture'],
  'Invoke-Command': ['HostName', 'SSHTransport', 'KeyFilePath', 'UserName', 'Subsystem', 'SSHConnection'],
  'New-PSSession': ['HostName', 'SSHTransport', 'KeyFilePath', 'UserName', 'Subsystem', 'SSHConnection'],
  'Import-Module': ['UseWindowsPowerShell'],
  'Tee-Object': ['Encoding'],
};

// 5.1 parameters that are prefixes of newer ones: written in full, they are the 5.1 parameter.
const sharedPrefixes = { 'Split-Path': ['Leaf'] };

// Automatic variables that 5.1 does not define: reading one is an error under strict mode.
export const variablesAbsent = ['IsWindows', 'IsLinux', 'IsMacOS', 'IsCoreCLR', 'PSStyle', 'EnabledExperimentalFeatures', 'PSNativeCommandArgumentPassing', 'PSNativeCommandUseErrorActionPreference'];

// .NET types of .NET Core and later; 5.1 runs on the .NET Framework.
export const typesAbsent = [
  /^(System\.)?Text\.Json(\.|$)/i, /^(System\.Management\.Automation\.)?SemanticVersion$/i, /^semver$/i, /^(System\.)?(Range|Index|DateOnly|TimeOnly|HashCode|Half)$/i,
  /^(System\.)?Text\.Rune$/i, /^(System\.Collections\.Generic\.)?PriorityQueue(`\d+)?$/i,
];

// Static members that the .NET Framework lacks, as TYPE::MEMBER with the type's short name.
export const staticMembersAbsent = [
  'IO.Path::GetRelativePath', 'IO.Path::Join', 'IO.Path::TrimEndingDirectorySeparator', 'IO.Path::EndsInDirectorySeparator', 'Math::Clamp', 'Convert::ToHexString',
  'Convert::FromHexString', 'Environment::ProcessId', 'Environment::ProcessPath', 'DateTime::UnixEpoch', 'IO.File::ReadAllTextAsync',
  'IO.File::WriteAllTextAsync', 'IO.File::ReadAllLinesAsync', 'IO.File::ReadAllBytesAsync', 'IO.File::WriteAllBytesAsync', 'IO.Directory::CreateSymbolicLink',
  'IO.File::CreateSymbolicLink', 'OperatingSystem::IsWindows', 'Random::Shared', 'String::Create', 'Guid::CreateVersion7',
];

// Instance members that only .NET Core objects have; names unlikely to mean anything else.
export const instanceMembersAbsent = ['ArgumentList', 'ReplaceLineEndings', 'WaitForExitAsync'];

// Encodings that 5.1 knows and that the host decodes as UTF-8, as it decodes everything the
// scripts write.
export const readableEncodings = ['utf8', 'ascii'];
const writers = ['Out-File', 'Set-Content', 'Add-Content', 'Export-Csv', 'Export-Clixml'];

// Folders whose ConvertTo-Json prints or carries whole documents (the writer of every document,
// the remote transport of probe facts, the runners).
export const documentFolders = ['common/', 'runners/'];
export const minimumDepth = 5;
export const documentDepth = 16;

function lineOf(node) {
  return node.startPosition.row + 1;
}

function descendants(node, type) {
  return node.descendantsOfType(type);
}

function canonicalCommand(name) {
  const bare = name.replace(/^.*\\/, '').toLowerCase();
  return aliases.get(bare) ?? bare;
}

function sameName(a, b) {
  return a.toLowerCase() === b.toLowerCase();
}

// Parameter tokens as written (-Name or -Name:), matched as PowerShell matches them: by an
// unambiguous prefix.
function parameterMatches(token, name) {
  const written = token.replace(/^-/, '').replace(/:$/, '').toLowerCase();
  return written.length > 0 && name.toLowerCase().startsWith(written) && (written.length >= 3 || written === name.toLowerCase());
}

// A command's elements: parameter tokens with the value written after each, splats, redirections.
function commandParts(command) {
  const elements = command.children.find((child) => child.type === 'command_elements');
  const parts = { parameters: [], splatted: false, redirections: [], arguments: [] };
  if (!elements) return parts;
  const children = elements.children.filter((child) => child.type !== 'command_argument_sep');
  for (let index = 0; index < children.length; index++) {
    const child = children[index];
    if (child.type === 'command_parameter') {
      const next = children[index + 1];
      const takesValue = next && next.type !== 'command_parameter' && next.type !== 'redirection';
      parts.parameters.push({ token: child.text, value: takesValue ? next : null, node: child });
      if (takesValue) index++;
    } else if (child.type === 'redirection') {
      parts.redirections.push(child);
    } else {
      if (/^@\w+$/.test(child.text.trim())) parts.splatted = true;
      parts.arguments.push(child);
    }
  }
  return parts;
}

function parameterValue(parts, name) {
  const found = parts.parameters.find((parameter) => parameterMatches(parameter.token, name));
  return found ? found : null;
}

// The integer a -Depth value stands for: a literal, or a variable the same file sets to one.
function integerValue(valueNode, tree) {
  if (!valueNode) return null;
  const text = valueNode.text.trim();
  if (/^\d+$/.test(text)) return Number(text);
  const variable = text.match(/^\$(?:script:|global:)?(\w+)$/i);
  if (!variable) return null;
  const assignment = new RegExp(`^\\$(?:script:|global:)?${variable[1]}\\s*=\\s*(\\d+)\\s*$`, 'i');
  for (const node of descendants(tree.rootNode, 'assignment_expression')) {
    const match = node.text.match(assignment);
    if (match) return Number(match[1]);
  }
  return null;
}

function textValue(valueNode) {
  if (!valueNode) return null;
  const text = valueNode.text.trim();
  const quoted = text.match(/^(['"])(.*)\1$/);
  if (quoted) return quoted[2];
  return /^[\w-]+$/.test(text) ? text : null;
}

function checkCommand(command, tree, path, out) {
  const nameNode = command.children.find((child) => child.type === 'command_name');
  if (!nameNode) return;
  const name = canonicalCommand(nameNode.text);
  const line = lineOf(command);
  const parts = commandParts(command);
  if (commandsAbsent.some((absent) => sameName(absent, name))) out.push(`${line}: ${nameNode.text} is not a Windows PowerShell 5.1 command`);
  for (const [commandName, names] of Object.entries(parametersAbsent)) {
    if (!sameName(commandName, name)) continue;
    for (const parameter of parts.parameters) {
      if ((sharedPrefixes[commandName] ?? []).some((known) => parameterMatches(parameter.token, known))) continue;
      const absent = names.find((candidate) => parameterMatches(parameter.token, candidate));
      if (absent) out.push(`${line}: ${commandName} -${absent} does not exist in Windows PowerShell 5.1`);
    }
  }
  if (writers.some((writer) => sameName(writer, name))) {
    const encoding = parameterValue(parts, 'Encoding');
    const value = encoding ? textValue(encoding.value) : null;
    if (!encoding) out.push(`${line}: ${nameNode.text} without -Encoding writes UTF-16 or the ANSI code page in Windows PowerShell 5.1`);
    else if (!value || !readableEncodings.includes(value.toLowerCase())) out.push(`${line}: ${nameNode.text} -Encoding ${encoding.value ? encoding.value.text : ''} is not an encoding both Windows PowerShell 5.1 and the host read as UTF-8`);
  }
  if (sameName(name, 'Tee-Object') && parts.parameters.some((parameter) => parameterMatches(parameter.token, 'FilePath') || parameterMatches(parameter.token, 'LiteralPath'))) {
    out.push(`${line}: Tee-Object writes its file in UTF-16 in Windows PowerShell 5.1`);
  }
  if (sameName(name, 'Invoke-WebRequest') && !parts.parameters.some((parameter) => parameterMatches(parameter.token, 'UseBasicParsing'))) {
    out.push(`${line}: Invoke-WebRequest without -UseBasicParsing needs the Internet Explorer engine in Windows PowerShell 5.1`);
  }
  if (sameName(name, 'Start-Sleep')) {
    const seconds = parameterValue(parts, 'Seconds');
    const value = seconds && seconds.value ? seconds.value.text.trim() : (parts.arguments[0] ? parts.arguments[0].text.trim() : '');
    if (/^\d*\.\d+$/.test(value)) out.push(`${line}: Start-Sleep -Seconds takes whole seconds in Windows PowerShell 5.1 (${value} is rounded)`);
  }
  if (sameName(name, 'ConvertTo-Json')) {
    const depth = parameterValue(parts, 'Depth');
    const needed = documentFolders.some((folder) => path.startsWith(folder)) ? documentDepth : minimumDepth;
    const value = depth ? integerValue(depth.value, tree) : null;
    if (!depth) out.push(`${line}: ConvertTo-Json without -Depth cuts documents off at depth 2`);
    else if (value === null) out.push(`${line}: ConvertTo-Json -Depth ${depth.value ? depth.value.text : ''} is not a number this file sets`);
    else if (value < needed) out.push(`${line}: ConvertTo-Json -Depth ${value} is less than ${needed}`);
    // Pipeline input unrolls lists: a one-element list would print as a bare value.
    if (!parts.parameters.some((parameter) => parameterMatches(parameter.token, 'InputObject'))) out.push(`${line}: ConvertTo-Json takes its value through -InputObject`);
  }
  for (const redirection of parts.redirections) {
    const operator = redirection.children.find((child) => child.type === 'file_redirection_operator');
    const target = redirection.children.find((child) => child.type === 'redirected_file_name');
    if (operator && !(target && /^\$null$/i.test(target.text.trim()))) out.push(`${line}: redirection ${operator.text} writes UTF-16 in Windows PowerShell 5.1`);
  }
}

// A ConvertFrom-Json followed by another command: 5.1 sends a JSON list down the pipeline as one
// object, so the next command sees the whole list once.
function checkPipelines(tree, out) {
  for (const chain of descendants(tree.rootNode, 'pipeline_chain')) {
    const commands = chain.children.filter((child) => child.type === 'command');
    commands.slice(0, -1).forEach((command) => {
      const nameNode = command.children.find((child) => child.type === 'command_name');
      if (nameNode && sameName(canonicalCommand(nameNode.text), 'ConvertFrom-Json')) {
        out.push(`${lineOf(command)}: ConvertFrom-Json piped on passes a list as one object in Windows PowerShell 5.1`);
      }
    });
  }
}

function checkVariables(tree, out) {
  for (const variable of descendants(tree.rootNode, 'variable')) {
    const name = variable.text.replace(/^\$(global:|script:)?/i, '');
    if (!variablesAbsent.some((absent) => sameName(absent, name))) continue;
    let scope = variable.parent;
    while (scope && !['left_assignment_expression', 'pipeline', 'program'].includes(scope.type)) scope = scope.parent;
    const assigned = scope && scope.type === 'left_assignment_expression';
    if (!assigned) out.push(`${lineOf(variable)}: $${name} is not defined in Windows PowerShell 5.1 (an error under strict mode)`);
  }
}

function shortTypeName(name) {
  return name.replace(/^System\./i, '');
}

function checkTypes(tree, out) {
  for (const literal of descendants(tree.rootNode, 'type_literal')) {
    const spec = literal.children.find((child) => child.type === 'type_spec');
    const name = spec ? spec.text.replace(/\[.*$/, '') : '';
    if (typesAbsent.some((pattern) => pattern.test(name))) out.push(`${lineOf(literal)}: [${name}] is not a .NET Framework type`);
  }
  for (const invocation of descendants(tree.rootNode, 'invokation_expression')) {
    const children = invocation.children;
    const type = children.find((child) => child.type === 'type_literal');
    const operator = children.find((child) => child.text === '::');
    const member = children.find((child) => child.type === 'member_name');
    if (type && operator && member) {
      const spec = type.children.find((child) => child.type === 'type_spec');
      const key = `${shortTypeName(spec ? spec.text : '')}::${member.text}`.toLowerCase();
      if (staticMembersAbsent.some((absent) => absent.toLowerCase() === key)) out.push(`${lineOf(invocation)}: [${spec.text}]::${member.text} does not exist in the .NET Framework`);
      continue;
    }
    const dot = children.find((child) => child.text === '.');
    if (!dot || !member) continue;
    // String.Split(string) is .NET Core: the .NET Framework splits on each character instead.
    if (sameName(member.text, 'Split')) {
      const list = children.find((child) => child.type === 'argument_list');
      const first = list ? list.descendantsOfType('argument_expression')[0] : null;
      const literal = first ? textValue(first) : null;
      if (first && /^(['"]).*\1$/.test(first.text.trim()) && literal && literal.replace(/`./g, 'x').length > 1) {
        out.push(`${lineOf(invocation)}: .Split('${literal}') splits on each character in Windows PowerShell 5.1`);
      }
    }
  }
}

function checkMembers(tree, out) {
  for (const node of [...descendants(tree.rootNode, 'member_access'), ...descendants(tree.rootNode, 'invokation_expression')]) {
    const member = node.children.find((child) => child.type === 'member_name');
    const dot = node.children.find((child) => child.text === '.');
    if (dot && member && instanceMembersAbsent.some((absent) => sameName(absent, member.text))) out.push(`${lineOf(node)}: .${member.text} does not exist on .NET Framework objects`);
  }
}

// A script block as the replacement of -replace is PowerShell 6 and later; 5.1 inserts its text.
function checkReplace(tree, out) {
  for (const operator of descendants(tree.rootNode, 'comparison_operator')) {
    if (!/^-[ci]?replace$/i.test(operator.text)) continue;
    const operand = operator.nextSibling;
    const list = operand ? [operand, ...operand.descendantsOfType('array_literal_expression')].find((node) => node.type === 'array_literal_expression') : null;
    if (list && list.children.some((item) => item.type === 'unary_expression' && item.firstChild && item.firstChild.type === 'script_block_expression')) {
      out.push(`${lineOf(operator)}: -replace with a script block is not Windows PowerShell 5.1`);
    }
  }
}

// Escapes that 5.1 leaves as plain letters inside double quotes.
function checkStrings(tree, out) {
  for (const text of descendants(tree.rootNode, 'expandable_string_literal')) {
    if (/`u\{|`e/.test(text.text)) out.push(`${lineOf(text)}: the \`u{...} and \`e escapes are plain text in Windows PowerShell 5.1`);
  }
  for (const text of descendants(tree.rootNode, 'expandable_here_string_literal')) {
    if (/`u\{|`e/.test(text.text)) out.push(`${lineOf(text)}: the \`u{...} and \`e escapes are plain text in Windows PowerShell 5.1`);
  }
}

function checkRequires(tree, out) {
  for (const comment of descendants(tree.rootNode, 'comment')) {
    if (/^#requires\b.*(-Version\s+([6-9]|\d\d)|-PSEdition\s+Core)/i.test(comment.text)) out.push(`${lineOf(comment)}: #requires shuts Windows PowerShell 5.1 out`);
  }
}

export function windowsPowerShellFindings(tree, path = '') {
  const out = [];
  for (const command of descendants(tree.rootNode, 'command')) checkCommand(command, tree, path, out);
  checkPipelines(tree, out);
  checkVariables(tree, out);
  checkTypes(tree, out);
  checkMembers(tree, out);
  checkReplace(tree, out);
  checkStrings(tree, out);
  checkRequires(tree, out);
  return out;
}
