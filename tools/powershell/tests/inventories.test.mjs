// The three inventories taken by the real scripts on stand-in machines: each document follows its
// contract, agrees with the simulator's for the same machine, and a computer that cannot be
// reached, or a machine part that refuses to answer, ends the script the way the host expects.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { newStateDirectory, powerShellAvailable, runScript } from './standin-road.mjs';

const skip = !powerShellAvailable() && 'PowerShell 7 is not installed (dotnet tool restore)';

const isText = (value) => typeof value === 'string';
const isFilledText = (value) => isText(value) && value.trim().length > 0;
const isTextOrNull = (value) => value === null || isText(value);
const isOptionalText = (value) => value === undefined || isText(value);
const oneOf = (...values) => (value) => values.includes(value);
const isTextList = (value) => Array.isArray(value) && value.every(isText);

// Entry fields and their types; entries the reader would drop (no text id and name) fail here.
const inventories = {
  applications: {
    script: 'collectors/applications.ps1',
    key: 'id',
    fields: {
      id: isFilledText, name: isFilledText, version: isOptionalText, publisher: isOptionalText, installDate: isOptionalText,
      architecture: oneOf('x64', 'x86'), scope: oneOf('machine', 'user'), userSid: isOptionalText, productCode: isOptionalText, registryKey: isFilledText,
    },
    entry: (entry) => assert.equal(isFilledText(entry.userSid), entry.scope === 'user', `${entry.id}: a user's installation names the user`),
  },
  services: {
    script: 'collectors/services-inventory.ps1',
    key: 'name',
    fields: {
      name: isFilledText, displayName: isFilledText, state: oneOf('Running', 'Stopped', 'Paused'), startMode: oneOf('Auto', 'Manual', 'Disabled'),
      delayedAutoStart: (value) => typeof value === 'boolean', processId: Number.isInteger, startName: isText, pathName: isText, serviceType: isText,
      description: isText, exitCode: Number.isInteger, requiredServices: isTextList, dependentServices: isTextList, isTelvoraCritical: (value) => typeof value === 'boolean',
    },
    entry: (entry) => assert.equal(entry.processId === 0, entry.state === 'Stopped', `${entry.name}: a process unless stopped`),
  },
  drivers: {
    script: 'collectors/drivers-inventory.ps1',
    key: 'id',
    fields: {
      id: isFilledText, deviceName: isFilledText, deviceId: isTextOrNull, deviceClass: isTextOrNull, classGuid: isTextOrNull, manufacturer: isTextOrNull,
      provider: isTextOrNull, version: isTextOrNull, driverDate: isTextOrNull, infName: isTextOrNull, driverName: isTextOrNull, signer: isTextOrNull,
      pnpStatus: isTextOrNull, isSigned: (value) => typeof value === 'boolean', hardwareIds: isTextList,
      configManagerErrorCode: (value) => Number.isInteger(value) && value >= 0, assessment: oneOf('healthy', 'deviceError', 'unsignedReview', 'disabled'),
    },
    entry: (entry) => {
      const expected = entry.configManagerErrorCode === 22 ? 'disabled' : entry.configManagerErrorCode !== 0 ? 'deviceError' : entry.isSigned ? 'healthy' : 'unsignedReview';
      assert.equal(entry.assessment, expected, `${entry.id}: assessment`);
    },
  },
};

// One run as the host sees it: exit 0, one JSON document on standard output and nothing else.
function assertInventory(run, list, what) {
  const { fields, key, entry: checkEntry } = inventories[list];
  assert.equal(run.exitCode, 0, `${what}: exit code (${run.stderr.slice(0, 400)})`);
  assert.equal(run.parseError, null, `${what}: standard output is one JSON document`);
  const document = run.document;
  assert.equal(document.schemaVersion, '1.0', what);
  assert.ok(isFilledText(document.computerName), `${what}: computerName`);
  assert.ok(!Number.isNaN(Date.parse(document.collectedAt)), `${what}: collectedAt`);
  assert.ok(Array.isArray(document[list]) && document[list].length > 0, `${what}: ${list} list`);
  for (const entry of document[list]) {
    for (const [field, valid] of Object.entries(fields)) assert.ok(valid(entry[field]), `${what}: ${entry[key]} ${field} = ${JSON.stringify(entry[field])}`);
    const extra = Object.keys(entry).filter((field) => !(field in fields));
    assert.deepEqual(extra, [], `${what}: ${entry[key]} has fields outside the contract`);
    checkEntry(entry);
  }
  const keys = document[list].map((entry) => entry[key]);
  assert.equal(new Set(keys).size, keys.length, `${what}: ${key} is unique`);
  return document;
}

// Uninstall keys come back in registry order, which the simulator does not reproduce: applications
// are compared by id. Services and devices come in the order Windows lists them, on both sides.
function sameEntries(list, real, simulated) {
  if (list !== 'applications') return [real, simulated];
  const byId = (entries) => [...entries].sort((a, b) => (a.id < b.id ? -1 : a.id > b.id ? 1 : 0));
  return [byId(real), byId(simulated)];
}

const machines = ['localhost', 'performance', 'inventory-heavy'];

for (const machine of machines) {
  test(`${machine}: the real inventories follow the contract and agree with the simulator`, { skip }, () => {
    for (const [list, { script }] of Object.entries(inventories)) {
      const stateDirectory = newStateDirectory();
      const real = runScript({ via: 'standin', script, machine, stateDirectory });
      const simulated = runScript({ via: 'sim', script, machine, stateDirectory });
      const what = `${machine} ${list}`;
      const realDocument = assertInventory(real, list, `${what} (real script)`);
      const simulatedDocument = assertInventory(simulated, list, `${what} (simulator)`);
      assert.equal(realDocument.computerName, simulatedDocument.computerName, what);
      const [left, right] = sameEntries(list, realDocument[list], simulatedDocument[list]);
      assert.deepEqual(left, right, what);
    }
  });
}

test('an inventory of a computer that cannot be reached fails with a sentence on standard error', { skip }, () => {
  for (const { script } of Object.values(inventories)) {
    for (const via of ['standin', 'sim']) {
      const run = runScript({ via, script, parameters: { TargetComputerName: 'offline-pc' }, stateDirectory: newStateDirectory() });
      const what = `${script} via ${via}`;
      assert.notEqual(run.exitCode, 0, what);
      assert.equal(run.stdout.trim(), '', `${what}: no partial document`);
      assert.match(run.stderr.trim(), /^[A-Z][^\n]*\.$/, `${what}: one sentence (${run.stderr.slice(0, 300)})`);
    }
  }
});

// A part of the machine refusing to answer: the inventory fails as a whole when it cannot know its
// entries, and leaves out only what the refusing part would have added.
const brokenAnswers = [
  { list: 'drivers', fault: 'access-denied:Win32_PnPSignedDriver', fails: true },
  { list: 'services', fault: 'throws:Win32_Service', fails: true },
  { list: 'applications', fault: 'access-denied:Registry', fails: true },
  { list: 'drivers', fault: 'unavailable:Win32_SystemDriver', check: (document) => assert.ok(document.drivers.every((entry) => entry.driverName === null)) },
];

test('a refusing machine part fails the inventory or leaves out only what it knows', { skip }, () => {
  for (const { list, fault, fails, check } of brokenAnswers) {
    const run = runScript({ via: 'standin', script: inventories[list].script, machine: 'healthy-workstation', stateDirectory: newStateDirectory(), env: { TELVORA_STANDIN_FAULT: fault } });
    if (fails) {
      assert.equal(run.exitCode, 1, `${fault}: exit code`);
      assert.equal(run.stdout.trim(), '', `${fault}: no partial document`);
      assert.match(run.stderr.trim(), /^The inventory could not be collected: \S[^\n]*$/, `${fault}: ${run.stderr.slice(0, 300)}`);
    } else {
      check(assertInventory(run, list, fault));
    }
  }
});
