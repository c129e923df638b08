import { describe, expect, it } from 'vitest';
import { connectedServer, hostProblem, portProblem } from './serverAddress';

describe('a typed host', () => {
  it.each([
    ['prod-01', null],
    ['192.168.1.100', null],
    ['  box.example.org  ', null],
    ['::1', null],
    ['', 'Type the SSH host or IP.'],
    ['   ', 'Type the SSH host or IP.'],
    ['-oProxyCommand=touch x', 'A host cannot begin with "-".'],
    [' -p2222', 'A host cannot begin with "-".'],
    ['evil.com/x?', '"evil.com/x?" is not a host name or IP address.'],
    ['user@box', '"user@box" is not a host name or IP address.'],
    ['box name', '"box name" is not a host name or IP address.'],
  ])('%j: %s', (host, problem) => {
    expect(hostProblem(host)).toBe(problem);
  });
});

it.each([
  ['8420', null],
  ['65535', null],
  ['0', 'The port is a number from 1 to 65535.'],
  ['65536', 'The port is a number from 1 to 65535.'],
  ['84a0', 'The port is a number from 1 to 65535.'],
  ['', 'The port is a number from 1 to 65535.'],
])('port %j: %s', (port, problem) => {
  expect(portProblem(port)).toBe(problem);
});

it('names a server after its host when no display name is typed, and trims what was typed', () => {
  expect(connectedServer('  ', ' prod-01 ', '8420')).toEqual({
    name: 'prod-01',
    url: 'http://prod-01:8420',
    ssh_host: 'prod-01',
    is_local: false,
  });
  expect(connectedServer(' Prod ', 'prod-01', '9000').name).toBe('Prod');
});
