import { renderHook, waitFor } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { fakeShell } from '../../native/fakeShell';
import { layoutGraph } from './graphLayout';
import { graphFromAnswer } from './graphModel';

Object.defineProperty(window, 'vyreDesktopShell', { value: true });
const { useGraphLayout } = await import('./useGraphLayout');

const graph = graphFromAnswer({
  nodes: ['a', 'b', 'c'].map((id) => ({ id, label: id })),
  links: [
    { source: 'a', target: 'b' },
    { source: 'b', target: 'c' },
  ],
});
const area = () => ({ width: 800, height: 600 });

describe('the graph layout inside the desktop program', () => {
  it('asks the program for the layout of every node as a disc of the collision radius and takes its positions', async () => {
    const shell = fakeShell(() => ({ json: '{"x":[1,2,3],"y":[4,5,6]}' }));
    const { result } = renderHook(() => useGraphLayout(graph, area));
    await waitFor(() => expect(result.current).not.toBeNull());
    shell.stop();

    expect(shell.seen).toEqual([
      {
        command: 'layout_graph',
        args: {
          radii: [8, 8, 8],
          edges: [
            [0, 1],
            [1, 2],
          ],
          width: 800,
          height: 600,
        },
      },
    ]);
    expect(Array.from(result.current ?? [])).toEqual([1, 4, 2, 5, 3, 6]);
  });

  it('lays the graph out in the page when the program refuses', async () => {
    const shell = fakeShell(() => ({ error: 'invalid args for command `layout_graph`' }));
    const { result } = renderHook(() => useGraphLayout(graph, area));
    await waitFor(() => expect(result.current).not.toBeNull());
    shell.stop();

    expect(result.current).toEqual(layoutGraph({ nodeCount: 3, edges: graph.edges, ...area() }));
  });
});
