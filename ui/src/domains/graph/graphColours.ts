// The colours of the code graph: by file extension, else by community.

export const EXTENSION_COLOURS: Readonly<Record<string, string>> = {
  tsx: '#61dafb',
  ts: '#3178c6',
  jsx: '#f7df1e',
  js: '#f0db4f',
  py: '#3776ab',
  css: '#264de4',
  html: '#e34c26',
  json: '#a0a0a0',
  md: '#7b7b7b',
  toml: '#9c4221',
  yaml: '#cb171e',
  yml: '#cb171e',
  sql: '#e38c00',
  sh: '#4eaa25',
  dockerfile: '#2496ed',
};

export const COMMUNITY_PALETTE: readonly string[] = [
  '#7c9dd9',
  '#d4886e',
  '#6bc99a',
  '#c9a84e',
  '#a389d4',
  '#5cb5b5',
  '#d47894',
  '#8bb85e',
  '#cc7eb8',
  '#5ea8cc',
  '#d9a07a',
  '#69c4d1',
  '#b8b24e',
  '#8e7ec9',
  '#c96e6e',
  '#5cc49e',
  '#cca35e',
  '#7a8ecc',
  '#c4d465',
  '#b56ea8',
];

export function extensionColour(extension: string): string | undefined {
  return Object.hasOwn(EXTENSION_COLOURS, extension) ? EXTENSION_COLOURS[extension] : undefined;
}

export function communityColour(community: number): string {
  const size = COMMUNITY_PALETTE.length;
  return COMMUNITY_PALETTE[((Math.trunc(community) % size) + size) % size] ?? '#7c9dd9';
}

export function nodeFill(node: { extension: string; community: number }): string {
  return extensionColour(node.extension) ?? communityColour(node.community);
}
